#ifndef BENCH_RENDER_OBJECT_SCENES_H
#define BENCH_RENDER_OBJECT_SCENES_H

#include "lvgl.h"

#include <string>

/* Runs the object-level scenes; memcpy_ms measures the frame copy baseline of a resolution. */
void run_object_scenes(int iterations, const std::string & only_res, const std::string & only_scene,
                       double (*memcpy_ms)(lv_coord_t, lv_coord_t, int));

#endif
