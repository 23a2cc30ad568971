/* The JPEG image decoder over libjpeg-turbo, for JPEG files and JPEG bytes in image descriptors. */
#ifndef LV_SJPG_H
#define LV_SJPG_H

#include "misc/lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the JPEG decoder: JPEG files and lv_img_dsc_t variables of LV_IMG_CF_RAW holding
 * JPEG bytes, decoded to opaque LV_IMG_CF_TRUE_COLOR. Repeated calls change nothing. */
void lv_split_jpeg_init(void);

#ifdef __cplusplus
}
#endif
#endif
