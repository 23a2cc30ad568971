#ifndef ORVANE_TEST_CHART_SCENE_H
#define ORVANE_TEST_CHART_SCENE_H

#include "lvgl.h"

/* A wide line chart of 1001 points above a meter of 151 ticks, an arc and two sliders, laid
 * out for a w x h screen; zoom is the chart's zoom in both directions (256: none). */
void build_chart_scene(lv_obj_t * scr, lv_coord_t w, lv_coord_t h, uint16_t zoom);

#endif
