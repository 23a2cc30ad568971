#include "lv_draw_img_source.h"
#include "lv_img_cache.h"
#include "lv_draw_sw_internal.h"
#include "misc/lv_mem.h"

namespace {

bool drawable_directly(lv_img_cf_t cf)
{
    switch(cf) {
        case LV_IMG_CF_TRUE_COLOR:
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
        case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
        case LV_IMG_CF_ALPHA_1BIT:
        case LV_IMG_CF_ALPHA_2BIT:
        case LV_IMG_CF_ALPHA_4BIT:
        case LV_IMG_CF_ALPHA_8BIT:
            return true;
        // Anything else, such as indexed or raw data, needs a decoder first.
        default:
            return false;
    }
}

bool from_descriptor(const lv_img_dsc_t * img, lv_draw_img_pixels * out)
{
    if(img->data == nullptr || img->header.w == 0 || img->header.h == 0) return false;
    const uint32_t need = lv_img_buf_get_img_size(static_cast<lv_coord_t>(img->header.w),
                                                  static_cast<lv_coord_t>(img->header.h), img->header.cf);
    // Descriptors can be written by hand, so data shorter than the size and format call for is
    // refused before the renderer reads past its end. A need of 0 means that no size could be
    // worked out.
    if(need == 0 || img->data_size < need) return false;
    out->data = img->data;
    out->cf = img->header.cf;
    out->w = static_cast<lv_coord_t>(img->header.w);
    out->h = static_cast<lv_coord_t>(img->header.h);
    out->owned = false;
    return true;
}

/* Decoders that hand out lines only: gather them into one image for this draw. */
bool from_lines(lv_img_decoder_dsc_t * dec, lv_draw_img_pixels * out)
{
    const lv_coord_t w = static_cast<lv_coord_t>(dec->header.w);
    const lv_coord_t h = static_cast<lv_coord_t>(dec->header.h);
    const lv_img_cf_t cf = dec->header.cf;
    // The buffer below assumes four bytes a pixel, which leaves just the true-colour formats.
    if(cf != LV_IMG_CF_TRUE_COLOR && cf != LV_IMG_CF_TRUE_COLOR_ALPHA && cf != LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED)
        return false;
    auto * buf = static_cast<uint8_t *>(lv_mem_alloc(static_cast<size_t>(w) * h * 4));
    if(buf == nullptr) return false;
    for(lv_coord_t y = 0; y < h; y++) {
        if(lv_img_decoder_read_line(dec, 0, y, w, buf + static_cast<size_t>(y) * w * 4) != LV_RES_OK) {
            lv_mem_free(buf);
            return false;
        }
    }
    out->data = buf;
    out->cf = cf;
    out->w = w;
    out->h = h;
    out->owned = true;
    return true;
}

} // namespace

extern "C" {

bool lv_draw_img_resolve(const void * src, const lv_draw_img_dsc_t * dsc, lv_img_src_t type, lv_draw_img_pixels * out)
{
    if(type == LV_IMG_SRC_VARIABLE) {
        const auto * img = static_cast<const lv_img_dsc_t *>(src);
        // The answer is final: a faulty descriptor in a drawable format is not tried with a
        // decoder.
        if(drawable_directly(img->header.cf)) return from_descriptor(img, out);
    }
    else if(type != LV_IMG_SRC_FILE) {
        return false;
    }
    _lv_img_cache_entry_t * entry = _lv_img_cache_open(src, dsc->recolor, dsc->frame_id);
    if(entry == nullptr) return false;
    lv_img_decoder_dsc_t * dec = &entry->dec_dsc;
    if(dec->header.w == 0 || dec->header.h == 0) return false;
    // An opened image without a pixel buffer can only be read line by line.
    if(dec->img_data == nullptr) return from_lines(dec, out);
    if(!drawable_directly(dec->header.cf)) return false;
    out->data = dec->img_data;
    out->cf = dec->header.cf;
    out->w = static_cast<lv_coord_t>(dec->header.w);
    out->h = static_cast<lv_coord_t>(dec->header.h);
    // The pixels stay with the cache entry, so the release must leave them alone.
    out->owned = false;
    return true;
}

void lv_draw_img_release(lv_draw_img_pixels * px)
{
    if(px->owned) {
        /* the next buffer may come at the same address */
        lv_sw_img_forget(px->data);
        lv_mem_free(const_cast<uint8_t *>(px->data));
    }
    px->data = nullptr;
    px->owned = false;
}
}
