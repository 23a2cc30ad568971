#include "lv_draw.h"
#include "lv_draw_img_source.h"

namespace {

/* What upstream shows for a source that cannot be read: a white box saying so. */
void show_error(lv_draw_ctx_t * ctx, const lv_area_t * coords)
{
    lv_draw_rect_dsc_t r;
    lv_draw_rect_dsc_init(&r);
    r.bg_color = lv_color_white();
    lv_draw_rect(ctx, &r, coords);
    lv_draw_label_dsc_t l;
    lv_draw_label_dsc_init(&l);
    lv_draw_label(ctx, &l, coords, "No\ndata", nullptr);
}

} // namespace

extern "C" {

void lv_draw_img(lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * dsc, const lv_area_t * coords, const void * src)
{
    if(draw_ctx == nullptr || dsc == nullptr || coords == nullptr || src == nullptr) return;
    if(dsc->opa <= LV_OPA_MIN) return;

    if(draw_ctx->draw_img != nullptr && draw_ctx->draw_img(draw_ctx, dsc, coords, src) == LV_RES_OK) return;

    const lv_img_src_t type = lv_img_src_get_type(src);
    if(type == LV_IMG_SRC_SYMBOL) {
        lv_draw_label_dsc_t l;
        lv_draw_label_dsc_init(&l);
        l.color = dsc->recolor;
        l.opa = dsc->opa;
        lv_draw_label(draw_ctx, &l, coords, static_cast<const char *>(src), nullptr);
        return;
    }
    if(type == LV_IMG_SRC_UNKNOWN) return;

    lv_draw_img_pixels px{};
    if(!lv_draw_img_resolve(src, dsc, type, &px)) {
        show_error(draw_ctx, coords);
        return;
    }
    /* The pixels are read as an image of coords' size: take it from the image, never more. */
    lv_area_t img_area = *coords;
    img_area.x2 = static_cast<lv_coord_t>(img_area.x1 + px.w - 1);
    img_area.y2 = static_cast<lv_coord_t>(img_area.y1 + px.h - 1);
    if(draw_ctx->draw_img_decoded != nullptr) draw_ctx->draw_img_decoded(draw_ctx, dsc, &img_area, px.data, px.cf);
    lv_draw_img_release(&px);
}
}
