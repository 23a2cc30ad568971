/* The PNG image decoder over libpng, for PNG files and PNG bytes in image descriptors. */
#ifndef LV_PNG_H
#define LV_PNG_H

#include "misc/lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the PNG decoder: PNG files and lv_img_dsc_t variables of LV_IMG_CF_RAW(_ALPHA)
 * holding PNG bytes, decoded to LV_IMG_CF_TRUE_COLOR_ALPHA. Repeated calls change nothing. */
void lv_png_init(void);

#ifdef __cplusplus
}
#endif
#endif
