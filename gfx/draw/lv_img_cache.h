/* The cache of opened images, so a picture shown again is not decoded again. */
#ifndef LV_IMG_CACHE_H
#define LV_IMG_CACHE_H

#include "lv_img_decoder.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_IMG_CACHE_AGING 1
#define LV_IMG_CACHE_LIFE_GAIN 1
#define LV_IMG_CACHE_LIFE_LIMIT 1000
/* Bytes of pixels the cache keeps decoded beyond what the current frame draws. A full-screen
 * photo at the largest panels is 8 MB: keeping every picture once seen (16 decoded photos) would
 * cost more than the display itself, so pictures not drawn lately are let go past this and decoded
 * again if they come back. What one frame draws is always kept, however large. */
#define LV_IMG_CACHE_DECODED_BUDGET (4U * 1024U * 1024U)

typedef struct {
    lv_img_decoder_dsc_t dec_dsc;
    /* Grows with use and with how long the image took to open; the lowest is replaced first. */
    int32_t life;
    /* Pixel bytes the decoder holds for it (0 when they are the source's own). */
    uint32_t decoded_size;
    /* When it was last drawn: the refresh, and the order among all opens. */
    uint32_t used_in_frame;
    uint32_t used_at;
} _lv_img_cache_entry_t;

/* Returns the open image for src (decoding it only if it is not cached yet), or NULL if it
 * cannot be opened. The entry stays valid until the cache replaces or invalidates it. */
_lv_img_cache_entry_t * _lv_img_cache_open(const void * src, lv_color_t color, int32_t frame_id);

/* A new frame begins: what was drawn before it may be let go to keep within the budget. */
void _lv_img_cache_frame_begin(void);

/* Closes every cached image and keeps room for new_slot_num (at least one). */
void lv_img_cache_set_size(uint16_t new_slot_num);

/* Closes the cached images of src (a path is compared by text), or all of them for NULL. */
void lv_img_cache_invalidate_src(const void * src);

/* True when these pixels are a picture the cache decoded and holds: it says when they go. */
bool _lv_img_cache_holds_pixels(const void * pixels);

#ifdef __cplusplus
}
#endif
#endif
