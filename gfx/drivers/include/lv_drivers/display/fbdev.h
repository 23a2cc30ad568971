/* Framebuffer display driver: a Linux framebuffer device, a headless file or a desktop window,
 * chosen by the environment (FRAMEBUFFER, FRAMEBUFFER_SIZE). */
#ifndef FBDEV_H
#define FBDEV_H

#include <stdint.h>
#include "lvgl.h"

#ifdef __cplusplus
extern "C" {
#endif

void fbdev_init(void);
void fbdev_exit(void);
/* Copies the finished area to the display and tells the library it may reuse the buffer. */
void fbdev_flush(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * color_p);
/* Any of the three may be NULL. */
void fbdev_get_sizes(uint32_t * width, uint32_t * height, uint32_t * dpi);

#ifdef __cplusplus
}
#endif

#endif
