/*
 * Paints a rounded rectangle's plain or gradient background through the active draw masks. One
 * scratch row holds a coverage byte per visible column: the shape writes it, lv_draw_mask_apply
 * reduces it, and blending reads it. If the row cannot be had, the function returns before
 * touching a pixel.
 */
#include "lv_draw_mask.h"
#include "lv_draw_sw_raster.h"

namespace lv_sw {

/* Row by row: the rectangle's own coverage, multiplied by every mask, then blended. Only the
 * masked shapes (indicators, small knobs) take this path, so it favours simplicity. */
void draw_background_masked(const Target & t, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    lv_area_t a;
    if(!clip_to(t, *coords, a)) return;
    // Shape and gradient sizes come from the unclipped rectangle, so corners and colours stay in
    // place when the clip cuts part of it off.
    const RoundRect rr(coords->x1, coords->y1, coords->x2, coords->y2, dsc->radius);
    const int32_t w = lv_area_get_width(coords);
    const int32_t h = lv_area_get_height(coords);
    const int32_t len = a.x2 - a.x1 + 1;
    Scratch<lv_opa_t> scratch;
    lv_opa_t * const mask = scratch.take(static_cast<size_t>(len));
    if(mask == nullptr) return;
    const lv_grad_dir_t dir =
        dsc->bg_grad.stops_count >= 2 ? dsc->bg_grad.dir : static_cast<lv_grad_dir_t>(LV_GRAD_DIR_NONE);
    for(int32_t y = a.y1; y <= a.y2; y++) {
        int32_t lo, hi;
        rr.full_span(y, lo, hi);
        for(int32_t i = 0; i < len; i++) {
            const int32_t x = a.x1 + i;
            mask[i] = (x >= lo && x <= hi) ? 255 : rr.coverage(x, y);
        }
        // The masks get the row's screen position and edit the coverage in place. A transparent
        // result means nothing of the row shows, so it is skipped whatever the buffer holds.
        if(lv_draw_mask_apply(mask, static_cast<lv_coord_t>(a.x1), static_cast<lv_coord_t>(y),
                              static_cast<lv_coord_t>(len)) == LV_DRAW_MASK_RES_TRANSP)
            continue;
        const Row row = t.screen_row(y);
        if(dir == LV_GRAD_DIR_HOR) {
            for(int32_t i = 0; i < len; i++) {
                if(mask[i] == 0) continue;
                const lv_color_t c = gradient_color(dsc->bg_grad, a.x1 + i - coords->x1, w);
                blend_px(row[a.x1 + i], c,
                         mask[i] == 255 ? dsc->bg_opa : div255(static_cast<uint32_t>(mask[i]) * dsc->bg_opa));
            }
            continue;
        }
        const lv_color_t c = dir == LV_GRAD_DIR_VER ? gradient_color(dsc->bg_grad, y - coords->y1, h) : dsc->bg_color;
        fill_span_mask(row + a.x1, len, c, dsc->bg_opa, mask);
    }
}

} // namespace lv_sw
