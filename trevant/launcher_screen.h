#ifndef TREVANT_LAUNCHER_SCREEN_H
#define TREVANT_LAUNCHER_SCREEN_H

#include "launcher_config.h"
#include "lvgl.h"

#define LAUNCHER_LOGO_SRC "L:/usr/share/trevant/images/orvane_logomark_white.png"

/* Builds the launcher panel with one button per entry; always returns 0. The resolution is
 * accepted for the common screen-builder shape but the layout is fixed. */
int32_t launcher_screen(int16_t hor_res, int16_t ver_res, int32_t count, launcher_entry * entries);

/* Replaces the process with the entry's program; returns only when that fails. */
void launcher_btn_event_cb(lv_event_t * event);

/* Zoom that shows the longer side of a w x h picture `wide_side` pixels long when it is wider
 * than tall, else its height `tall_side` pixels long (256 = 100 %). A picture with no size
 * (its file could not be read) keeps 256. */
uint16_t launcher_zoom_for(uint16_t w, uint16_t h, uint16_t wide_side, uint16_t tall_side);

#endif
