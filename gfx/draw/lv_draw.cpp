/*
 * Stands between widgets and the renderer: each drawing call drops requests that would show
 * nothing and passes the rest to a function pointer in the draw context. A pointer left null makes
 * that kind of drawing do nothing. The descriptor initialisers belong before those calls: a caller
 * fills a descriptor with defaults, changes the fields it cares about and then draws. No pixels
 * are written and no state is kept here.
 */
#include "lv_draw.h"

#include <cstring>

extern "C" {

void lv_draw_init(void) {}

void lv_draw_wait_for_finish(lv_draw_ctx_t * draw_ctx)
{
    if(draw_ctx != nullptr && draw_ctx->wait_for_finish != nullptr) draw_ctx->wait_for_finish(draw_ctx);
}

void lv_draw_rect_dsc_init(lv_draw_rect_dsc_t * dsc)
{
    // Clearing first makes zero the default for each field not named below, including those added
    // to the struct later.
    std::memset(dsc, 0, sizeof(*dsc));
    dsc->bg_color = lv_color_white();
    // The default gradient runs from white at position 0, left by the memset, to black at 0xFF,
    // the far end.
    dsc->bg_grad.stops[0].color = lv_color_white();
    dsc->bg_grad.stops[1].color = lv_color_black();
    dsc->bg_grad.stops[1].frac = 0xFF;
    dsc->bg_grad.stops_count = 2;
    dsc->border_color = lv_color_black();
    dsc->shadow_color = lv_color_black();
    dsc->bg_img_symbol_font = LV_FONT_DEFAULT;
    dsc->bg_opa = LV_OPA_COVER;
    dsc->bg_img_opa = LV_OPA_COVER;
    dsc->outline_opa = LV_OPA_COVER;
    dsc->border_opa = LV_OPA_COVER;
    dsc->shadow_opa = LV_OPA_COVER;
    dsc->border_side = LV_BORDER_SIDE_FULL;
}

void lv_draw_rect(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords)
{
    if(draw_ctx == nullptr || dsc == nullptr || coords == nullptr) return;
    // Area corners are inclusive, so x1 = 5 and x2 = 4 is a width of 0 and is skipped.
    if(lv_area_get_height(coords) < 1 || lv_area_get_width(coords) < 1) return;
    if(draw_ctx->draw_rect != nullptr) draw_ctx->draw_rect(draw_ctx, dsc, coords);
}

void lv_draw_label_dsc_init(lv_draw_label_dsc_t * dsc)
{
    std::memset(dsc, 0, sizeof(*dsc));
    dsc->opa = LV_OPA_COVER;
    dsc->color = lv_color_black();
    dsc->font = LV_FONT_DEFAULT;
    // A marker is needed because the zero left by the memset would be a real character position.
    dsc->sel_start = LV_DRAW_LABEL_NO_TXT_SEL;
    dsc->sel_end = LV_DRAW_LABEL_NO_TXT_SEL;
    dsc->sel_color = lv_color_black();
    dsc->sel_bg_color = lv_color_make(0x21, 0x96, 0xF3);
    dsc->bidi_dir = LV_BASE_DIR_LTR;
}

// The descriptor and the position go to the renderer unchecked, so callers must pass valid ones.
void lv_draw_letter(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_point_t * pos_p,
                    uint32_t letter)
{
    if(draw_ctx != nullptr && draw_ctx->draw_letter != nullptr) draw_ctx->draw_letter(draw_ctx, dsc, pos_p, letter);
}

void lv_draw_img_dsc_init(lv_draw_img_dsc_t * dsc)
{
    std::memset(dsc, 0, sizeof(*dsc));
    dsc->recolor = lv_color_black();
    dsc->opa = LV_OPA_COVER;
    // This is 1x; the zero left by the memset would be a scale of nothing.
    dsc->zoom = LV_IMG_ZOOM_NONE;
    dsc->antialias = 1;
}

void lv_draw_line_dsc_init(lv_draw_line_dsc_t * dsc)
{
    std::memset(dsc, 0, sizeof(*dsc));
    // lv_draw_line skips a width of 0, so an untouched descriptor still gives a visible line.
    dsc->width = 1;
    dsc->opa = LV_OPA_COVER;
    dsc->color = lv_color_black();
}

void lv_draw_line(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * point1,
                  const lv_point_t * point2)
{
    if(draw_ctx == nullptr || dsc == nullptr || dsc->width == 0 || dsc->opa <= LV_OPA_MIN) return;
    if(draw_ctx->draw_line != nullptr) draw_ctx->draw_line(draw_ctx, dsc, point1, point2);
}

void lv_draw_arc_dsc_init(lv_draw_arc_dsc_t * dsc)
{
    std::memset(dsc, 0, sizeof(*dsc));
    dsc->width = 1;
    dsc->opa = LV_OPA_COVER;
    dsc->color = lv_color_black();
}

void lv_draw_arc(lv_draw_ctx_t * draw_ctx, const lv_draw_arc_dsc_t * dsc, const lv_point_t * center, uint16_t radius,
                 uint16_t start_angle, uint16_t end_angle)
{
    if(draw_ctx == nullptr || dsc == nullptr || dsc->opa <= LV_OPA_MIN || dsc->width == 0) return;
    // Equal angles mean an empty arc. A full circle has to be given as 0 to 360, which differ and
    // so pass.
    if(start_angle == end_angle) return;
    if(draw_ctx->draw_arc != nullptr) draw_ctx->draw_arc(draw_ctx, dsc, center, radius, start_angle, end_angle);
}

void lv_draw_arc_get_area(lv_coord_t x, lv_coord_t y, uint16_t radius, uint16_t start_angle, uint16_t end_angle,
                          lv_coord_t w, bool rounded, lv_area_t * area)
{
    LV_UNUSED(start_angle);
    LV_UNUSED(end_angle);
    LV_UNUSED(w);
    LV_UNUSED(rounded);
    /* The whole circle: a little more than the arc needs, never less. */
    area->x1 = static_cast<lv_coord_t>(x - radius);
    // With y = 50 and radius 10 the rows run from 40 to 59, 20 in all; the -1 below is there
    // because the last row is included.
    area->y1 = static_cast<lv_coord_t>(y - radius);
    area->x2 = static_cast<lv_coord_t>(x + radius - 1);
    area->y2 = static_cast<lv_coord_t>(y + radius - 1);
}

void lv_draw_polygon(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * draw_dsc, const lv_point_t * points,
                     uint16_t point_cnt)
{
    // Fewer than three points enclose no area.
    if(draw_ctx == nullptr || draw_dsc == nullptr || points == nullptr || point_cnt < 3) return;
    if(draw_ctx->draw_polygon != nullptr) draw_ctx->draw_polygon(draw_ctx, draw_dsc, points, point_cnt);
}

void lv_draw_triangle(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * draw_dsc, const lv_point_t points[])
{
    // Shares the polygon's checks and renderer hook; the array must hold at least three points.
    lv_draw_polygon(draw_ctx, draw_dsc, points, 3);
}
}
