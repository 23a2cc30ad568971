/* The whole showcase on the active display: the menu and its four pages, fitted to the given size. */
#pragma once

#include "lvgl.h"

void create_showcase(lv_coord_t width, lv_coord_t height);
