/* The default theme, light or dark: styles for the screen, boxes and every widget that is built. */
#ifndef LV_THEME_DEFAULT_H
#define LV_THEME_DEFAULT_H

#include "core/lv_theme.h"
#include "core/lv_hal_disp.h"

#ifdef __cplusplus
extern "C" {
#endif

lv_theme_t * lv_theme_default_init(lv_disp_t * disp, lv_color_t color_primary, lv_color_t color_secondary, bool dark,
                                   const lv_font_t * font);
lv_theme_t * lv_theme_default_get(void);
bool lv_theme_default_is_inited(void);
/* Releases the theme's styles; lv_deinit calls it. */
void lv_theme_default_deinit(void);

#ifdef __cplusplus
}
#endif
#endif
