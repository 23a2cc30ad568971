#ifndef BENCH_RENDER_BIG_TEXT_SCENE_H
#define BENCH_RENDER_BIG_TEXT_SCENE_H

#include "lvgl.h"

#include <functional>

/* A tool's 10 MB, 200,000-line output in one label inside a black box that scrolls, placed as
 * the front end's result box for a w x h screen. Reports, through report(key, title, ms), the
 * first frame after the text is set, a scroll step and a redraw, each the median of iterations. */
void run_big_text_scenes(lv_disp_t * disp, lv_coord_t w, lv_coord_t h, int iterations, const char * only_scene,
                         const std::function<void(const char *, const char *, double)> & report);

/* The measured step of a scene: callgrind counts only inside it (--toggle-collect). */
extern "C" void bench_measured_step(void (*step)(void *), void * ctx);

#endif
