/* The display window every program brings up once: the framebuffer display with one full-screen
 * draw buffer and the evdev pointer with its cursor. */
#ifndef FBDEV_WINDOW_H
#define FBDEV_WINDOW_H

#include <stdbool.h>
#include <stdint.h>
#include "lvgl.h"

typedef struct fbdev_window {
    int16_t hor_res;
    int16_t ver_res;
    bool quit;
    lv_color_t * draw_mem;
    /* The library keeps pointers to these three while the display and input device exist. */
    lv_disp_draw_buf_t draw_buf;
    lv_disp_drv_t disp_drv;
    lv_disp_t * disp;
    lv_indev_drv_t indev_drv;
    lv_indev_t * indev;
} fbdev_window;

fbdev_window * create_fbdev_window(void);
/* input_device: an evdev device that replaces the default one, or NULL for the default. */
fbdev_window * create_fbdev_window_with_input(const char * input_device);

void destroy_fbdev_window(fbdev_window * window);

/* lv_timer_handler() and a 5 ms sleep, until window->quit is set. */
void fbdev_window_main_loop(fbdev_window * window);

#endif
