#ifndef LV_DRAW_IMG_SOURCE_H
#define LV_DRAW_IMG_SOURCE_H

/* Internal: the pixels of an image source, read directly from a descriptor or through the
 * decoders and their cache. */

#include "lv_draw.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    const uint8_t * data; /* w x h pixels of cf */
    lv_img_cf_t cf;
    lv_coord_t w;
    lv_coord_t h;
    bool owned; /* data was gathered for this draw and is freed on release */
} lv_draw_img_pixels;

bool lv_draw_img_resolve(const void * src, const lv_draw_img_dsc_t * dsc, lv_img_src_t type, lv_draw_img_pixels * out);
void lv_draw_img_release(lv_draw_img_pixels * px);

#ifdef __cplusplus
}
#endif
#endif
