#include "lv_draw_img_source.h"

extern "C" {

bool lv_draw_img_resolve(const void * src, const lv_draw_img_dsc_t * dsc, lv_img_src_t type,
                         lv_draw_img_pixels * out)
{
    LV_UNUSED(dsc);
    if(type != LV_IMG_SRC_VARIABLE) return false;
    const auto * img = static_cast<const lv_img_dsc_t *>(src);
    if(img->data == nullptr || img->header.w == 0 || img->header.h == 0) return false;
    const uint32_t need = lv_img_buf_get_img_size(static_cast<lv_coord_t>(img->header.w),
                                                  static_cast<lv_coord_t>(img->header.h), img->header.cf);
    if(need == 0 || img->data_size < need) return false;
    out->data = img->data;
    out->cf = img->header.cf;
    out->w = static_cast<lv_coord_t>(img->header.w);
    out->h = static_cast<lv_coord_t>(img->header.h);
    return true;
}

void lv_draw_img_release(lv_draw_img_pixels * px)
{
    LV_UNUSED(px);
}

}
