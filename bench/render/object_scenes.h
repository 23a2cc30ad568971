#ifndef BENCH_RENDER_OBJECT_SCENES_H
#define BENCH_RENDER_OBJECT_SCENES_H

#include "lvgl.h"

#include <string>

/* Builds the screens from objects on a display of each resolution and prints their redraw times. */
void run_object_scenes(int iterations, const std::string & only_res, const std::string & only_scene);

#endif
