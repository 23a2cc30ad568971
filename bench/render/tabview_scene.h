#ifndef BENCH_RENDER_TABVIEW_SCENE_H
#define BENCH_RENDER_TABVIEW_SCENE_H

#include "lvgl.h"

/* A settings screen: a tab view whose first page holds labels, buttons, switches, a dropdown and
 * a 4 x 4 button matrix. */
void build_tabview_scene(lv_obj_t * scr);

#endif
