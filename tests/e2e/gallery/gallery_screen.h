/* A gallery of every widget the programs use, in its default look, on the two pages of a tab
 * view. Each choice a finger makes is printed on standard output, one line each, so a test can
 * follow what the widgets report; the screen positions a test taps are printed once at start. */
#ifndef GALLERY_SCREEN_H
#define GALLERY_SCREEN_H

#include "lvgl.h"

void gallery_screen(lv_obj_t * scr);

#endif
