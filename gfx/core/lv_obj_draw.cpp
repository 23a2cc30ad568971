/*
 * Turns an object's styles into draw descriptors and paints its own box, border and scrollbars. In
 * the main pass a descriptor is filled from the styles, handlers may edit it in the draw-part
 * begin event, and the rectangle is drawn minus an area that a descendant will paint over. That
 * area is found by sending cover checks down the tree, which obj_cover_check answers for this
 * class. A border marked as post is skipped in the main pass and painted over the scrollbars in
 * the post pass. The extended draw size tells how far shadow, outline and transform growth reach
 * outside the box.
 */
#include "lv_core_internal.h"
#include "lv_obj_draw.h"
#include "draw/lv_draw_clip_scope.h"

#include <algorithm>
#include <cstring>

namespace {

// Scales one opacity by another. The shift divides by 256, not 255, so a full b would still cost a
// step (255 * 255 >> 8 is 254); the early return for a nearly full b avoids that. With a = 200 and
// b = 128 the result is 25600 >> 8 = 100.
lv_opa_t mix_opa(lv_opa_t a, lv_opa_t b)
{
    if(b >= LV_OPA_MAX) return a;
    return (lv_opa_t)(((uint32_t)a * b) >> 8);
}

// Runs a style colour through the part's colour filter. The colour comes back unchanged when there
// is no filter, no callback or a fully transparent filter opacity.
lv_color_t filtered(lv_obj_t * obj, uint32_t part, lv_color_t c)
{
    const lv_color_filter_dsc_t * f = lv_obj_get_style_color_filter_dsc(obj, part);
    if(f == nullptr || f->filter_cb == nullptr) return c;
    lv_opa_t opa = lv_obj_get_style_color_filter_opa(obj, part);
    if(opa == LV_OPA_TRANSP) return c;
    return f->filter_cb(f, c, opa);
}

/* Scrollbar areas are only meaningful when something can scroll; see lv_obj_get_scrollbar_area. */
void draw_scrollbar(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx)
{
    lv_area_t hor, ver;
    lv_obj_get_scrollbar_area(obj, &hor, &ver);
    // Bars that are not to be shown come back as 0,0,-1,-1, which has size 0, so two empty bars
    // end the work before any style is read.
    if(lv_area_get_size(&hor) <= 0 && lv_area_get_size(&ver) <= 0) return;

    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_SCROLLBAR, &dsc);
    if(dsc.bg_opa <= LV_OPA_MIN && dsc.border_opa <= LV_OPA_MIN && dsc.shadow_opa <= LV_OPA_MIN) return;

    lv_obj_draw_part_dsc_t part;
    lv_obj_draw_dsc_init(&part, draw_ctx);
    part.class_p = &lv_obj_class;
    part.type = LV_OBJ_DRAW_PART_SCROLLBAR;
    // Both bars share this descriptor, so what a handler changes in it for the horizontal bar is
    // still there when the vertical one is drawn.
    part.rect_dsc = &dsc;
    part.part = LV_PART_SCROLLBAR;
    lv_area_t * bars[] = {&hor, &ver};
    for(lv_area_t * bar : bars) {
        if(lv_area_get_size(bar) == 0 || bar->x2 < bar->x1) continue;
        part.draw_area = bar;
        lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
        lv_draw_rect(draw_ctx, &dsc, bar);
        lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    }
}

// Grows the box by the transform width and height on both sides: x from 10 to 109 with a transform
// width of 5 becomes 5 to 114, ten pixels wider. obj->coords itself stays as it is, so layout and
// scrolling do not see the change.
void transformed_coords(lv_obj_t * obj, lv_area_t * coords)
{
    lv_coord_t w = lv_obj_get_style_transform_width(obj, LV_PART_MAIN);
    lv_coord_t h = lv_obj_get_style_transform_height(obj, LV_PART_MAIN);
    lv_area_copy(coords, &obj->coords);
    coords->x1 = (lv_coord_t)(coords->x1 - w);
    coords->x2 = (lv_coord_t)(coords->x2 + w);
    coords->y1 = (lv_coord_t)(coords->y1 - h);
    coords->y2 = (lv_coord_t)(coords->y2 + h);
}

/* The largest part of limit that one descendant of obj paints over whole after obj's own
 * drawing, into best and out. Nested containers each fill the screen with their background, and
 * a covering descendant's pixels replace whatever obj draws there: its box less its rounded
 * corners' columns (or rows), inside every ancestor that clips it, and only when its own cover
 * check says so. Descendants smaller than worth are not looked at. */
void find_cover(lv_obj_t * obj, const lv_area_t & limit, uint32_t worth, int depth, uint32_t & best, lv_area_t & out)
{
    const uint32_t cnt = lv_obj_get_child_cnt(obj);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = obj->spec_attr->children[i];
        lv_area_t box;
        if(lv_obj_has_flag(child, LV_OBJ_FLAG_HIDDEN) || !_lv_area_intersect(&box, &child->coords, &limit)) continue;
        // A child and what lies below it can cover no more than box, so a box that does not beat
        // the best find so far cannot improve it. On a tie the earlier find stays.
        if(lv_area_get_size(&box) <= std::max(worth, best)) continue;
        const lv_coord_t r = lv_obj_get_style_radius(child, LV_PART_MAIN);
        const lv_area_t & c = child->coords;
        // Two rectangles that avoid the rounded corners: the first drops the corner columns, the
        // second the corner rows. A 100 by 50 child with radius 10 gives 80 by 50 = 4000 pixels
        // and 100 by 30 = 3000, so the second matters only if the first is refused or cut down by
        // limit. A radius over half the width turns the first band inside out, and the
        // intersection then rejects it.
        const lv_area_t bands[2] = {{static_cast<lv_coord_t>(c.x1 + r), c.y1, static_cast<lv_coord_t>(c.x2 - r), c.y2},
                                    {c.x1, static_cast<lv_coord_t>(c.y1 + r), c.x2, static_cast<lv_coord_t>(c.y2 - r)}};
        bool covers = false;
        /* square corners make both bands the box: it is asked about once */
        for(int k = 0; k < (r > 0 ? 2 : 1); k++) {
            lv_area_t a;
            if(!_lv_area_intersect(&a, &bands[k], &limit) || lv_area_get_size(&a) <= std::max(worth, best)) continue;
            lv_cover_check_info_t info;
            // The answer starts as covering because obj_cover_check writes a result only to
            // refuse.
            info.res = LV_COVER_RES_COVER;
            info.area = &a;
            lv_event_send(child, LV_EVENT_COVER_CHECK, &info);
            if(info.res != LV_COVER_RES_COVER) continue;
            // out and best change together, so best always holds the size of the area in out and
            // later candidates have to exceed it.
            out = a;
            best = lv_area_get_size(&a);
            covers = true;
        }
        /* a see-through container may hold the covering one */
        if(!covers && depth > 1) find_cover(child, box, worth, depth - 1, best, out);
    }
}

// Starts the search with the part of obj that lies in the clip. A find must exceed an eighth of
// that part, since splitting the drawing has a cost of its own: for 320 by 240 visible pixels that
// is more than 9600. The depth of 3 reaches children, grandchildren and their children. out is
// written only when the result is true.
bool covered_by_descendant(lv_obj_t * obj, const lv_area_t & clip, lv_area_t & out)
{
    lv_area_t limit;
    if(!_lv_area_intersect(&limit, &clip, &obj->coords)) return false;
    uint32_t best = 0;
    find_cover(obj, limit, lv_area_get_size(&limit) / 8, 3, best, out);
    return best > 0;
}

/* Draws the rectangle everywhere in the clip but the covered area: up to four pieces. */
void draw_rect_around(lv_draw_ctx_t * draw_ctx, const lv_draw_rect_dsc_t * dsc, const lv_area_t * coords,
                      const lv_area_t & covered)
{
    // Copied by value, because the clip of draw_ctx is replaced in the loop while the pieces still
    // have to be cut against the original.
    const lv_area_t clip = *draw_ctx->clip_area;
    // Strips above and below over the full clip width, then left and right of the covered rows.
    // With a clip of 0 to 99 both ways and a covered area of x 20 to 79, y 30 to 69, they are rows
    // 0 to 29, rows 70 to 99, and columns 0 to 19 and 80 to 99 of rows 30 to 69. They must not
    // overlap, or a translucent background would be blended twice there.
    const lv_area_t pieces[4] = {
        {clip.x1, clip.y1, clip.x2, static_cast<lv_coord_t>(covered.y1 - 1)},
        {clip.x1, static_cast<lv_coord_t>(covered.y2 + 1), clip.x2, clip.y2},
        {clip.x1, covered.y1, static_cast<lv_coord_t>(covered.x1 - 1), covered.y2},
        {static_cast<lv_coord_t>(covered.x2 + 1), covered.y1, clip.x2, covered.y2},
    };
    lv_draw_clip_scope clip_scope(draw_ctx);
    for(const lv_area_t & piece : pieces) {
        lv_area_t a;
        // Where the covered area touches the edge of the clip, the strip on that side ends before
        // it starts and is dropped here.
        if(!_lv_area_intersect(&a, &piece, &clip)) continue;
        // Just the clip changes from piece to piece. The rectangle keeps its full coords, so
        // gradient, corners and shadow line up across the pieces.
        clip_scope.set(&a);
        lv_draw_rect(draw_ctx, dsc, coords);
    }
}

} // namespace

namespace lv_core {

// Paints the object's background layer before its children. The begin event comes before the
// drawing so that handlers can still change dsc and coords through the part descriptor; the end
// event follows whichever way the rectangle was drawn.
void obj_draw_main(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    /* A border drawn after the children is left out here. */
    if(lv_obj_get_style_border_post(obj, LV_PART_MAIN)) dsc.border_post = 1;
    // Reads border_post on entry to decide about the border, so the flag has to be set before this
    // call.
    lv_obj_init_draw_rect_dsc(obj, LV_PART_MAIN, &dsc);
    lv_area_t coords;
    transformed_coords(obj, &coords);

    lv_obj_draw_part_dsc_t part;
    lv_obj_draw_dsc_init(&part, draw_ctx);
    part.class_p = &lv_obj_class;
    part.type = LV_OBJ_DRAW_PART_RECTANGLE;
    part.rect_dsc = &dsc;
    part.draw_area = &coords;
    part.part = LV_PART_MAIN;
    lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
    lv_area_t covered;
    if(covered_by_descendant(obj, *draw_ctx->clip_area, covered)) draw_rect_around(draw_ctx, &dsc, &coords, covered);
    else lv_draw_rect(draw_ctx, &dsc, &coords);
    lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
}

// Paints what belongs on top of the children: the scrollbars first, then a post border, which
// therefore lies over them.
void obj_draw_post(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    draw_scrollbar(obj, draw_ctx);

    if(lv_obj_get_style_border_post(obj, LV_PART_MAIN)) {
        lv_draw_rect_dsc_t dsc;
        lv_draw_rect_dsc_init(&dsc);
        lv_obj_init_draw_rect_dsc(obj, LV_PART_MAIN, &dsc);
        // The descriptor was filled with the whole main style, and the main pass has already
        // painted the rest. Clearing these opacities leaves the border alone; otherwise the
        // background would hide the children.
        dsc.bg_opa = LV_OPA_TRANSP;
        dsc.bg_img_opa = LV_OPA_TRANSP;
        dsc.outline_opa = LV_OPA_TRANSP;
        dsc.shadow_opa = LV_OPA_TRANSP;
        dsc.border_post = 0;
        lv_area_t coords;
        transformed_coords(obj, &coords);
        lv_draw_rect(draw_ctx, &dsc, &coords);
    }
}

// Answers whether this object paints over an area completely. A wrong yes leaves pixels undrawn,
// because find_cover relies on it to skip the drawing underneath, so a doubtful case has to be
// refused. When no condition refuses, the result is left as the sender set it.
void obj_cover_check(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    const lv_area_t * area = lv_event_get_cover_area(e);
    lv_coord_t r = lv_obj_get_style_radius(obj, LV_PART_MAIN);
    /* Square corners clip nothing away, so such an object still covers (a menu is one). */
    if(r > 0 && lv_obj_get_style_clip_corner(obj, LV_PART_MAIN)) {
        lv_event_set_cover_res(e, LV_COVER_RES_MASKED);
        return;
    }
    lv_area_t coords;
    transformed_coords(obj, &coords);
    // The area must fit inside the transformed box with its rounded corners taken into account.
    // Translucency or another blend mode lets what lies below show through, and a rotation moves
    // the pixels away from coords.
    if(!_lv_area_is_in(area, &coords, r) || lv_obj_get_style_bg_opa(obj, LV_PART_MAIN) < LV_OPA_MAX ||
       lv_obj_get_style_blend_mode(obj, LV_PART_MAIN) != LV_BLEND_MODE_NORMAL ||
       lv_obj_get_style_opa_recursive(obj, LV_PART_MAIN) < LV_OPA_MAX ||
       lv_obj_get_style_bg_grad_dir(obj, LV_PART_MAIN) != LV_GRAD_DIR_NONE ||
       lv_obj_get_style_transform_angle(obj, LV_PART_MAIN) != 0) {
        lv_event_set_cover_res(e, LV_COVER_RES_NOT_COVER);
    }
}

} // namespace lv_core

extern "C" {

// Fills a rectangle descriptor from the styles of a part. Details of a group, such as its colours,
// are read just when its width or opacity makes it visible, so other fields keep what the caller
// had, and the descriptor must be initialised beforehand. border_post is an input: when set, the
// border is made transparent for this pass.
void lv_obj_init_draw_rect_dsc(lv_obj_t * obj, uint32_t part, lv_draw_rect_dsc_t * draw_dsc)
{
    // Includes the opacity inherited from the parents, and is mixed into the opacity of each group
    // below.
    lv_opa_t opa = lv_obj_get_style_opa_recursive(obj, part);
    bool border_post = draw_dsc->border_post;

    draw_dsc->radius = lv_obj_get_style_radius(obj, part);
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);

    draw_dsc->bg_opa = mix_opa(lv_obj_get_style_bg_opa(obj, part), opa);
    if(draw_dsc->bg_opa > LV_OPA_MIN) {
        draw_dsc->bg_color = filtered(obj, part, lv_obj_get_style_bg_color(obj, part));
        const lv_grad_dsc_t * grad = lv_obj_get_style_bg_grad(obj, part);
        // A full gradient descriptor in the style wins over the simple two-colour properties. It
        // is copied, so a handler that edits the draw descriptor leaves the style's own gradient
        // alone.
        if(grad && grad->dir != LV_GRAD_DIR_NONE) {
            std::memcpy(&draw_dsc->bg_grad, grad, sizeof(*grad));
        }
        else {
            draw_dsc->bg_grad.dir = lv_obj_get_style_bg_grad_dir(obj, part);
            if(draw_dsc->bg_grad.dir != LV_GRAD_DIR_NONE) {
                // Builds a gradient from the two simple colours: the background colour up to the
                // main stop, then a blend to the gradient colour at its stop. Positions run from 0
                // to 255, so stops 0 and 255 stretch the blend over the whole box.
                draw_dsc->bg_grad.stops_count = 2;
                draw_dsc->bg_grad.stops[0].color = draw_dsc->bg_color;
                draw_dsc->bg_grad.stops[0].frac = (uint8_t)lv_obj_get_style_bg_main_stop(obj, part);
                draw_dsc->bg_grad.stops[1].color = filtered(obj, part, lv_obj_get_style_bg_grad_color(obj, part));
                draw_dsc->bg_grad.stops[1].frac = (uint8_t)lv_obj_get_style_bg_grad_stop(obj, part);
            }
        }
    }

    draw_dsc->border_width = lv_obj_get_style_border_width(obj, part);
    if(draw_dsc->border_width) {
        if(border_post) {
            draw_dsc->border_opa = LV_OPA_TRANSP;
        }
        else {
            draw_dsc->border_opa = mix_opa(lv_obj_get_style_border_opa(obj, part), opa);
            if(draw_dsc->border_opa > LV_OPA_MIN) {
                draw_dsc->border_side = lv_obj_get_style_border_side(obj, part);
                draw_dsc->border_color = filtered(obj, part, lv_obj_get_style_border_color(obj, part));
            }
        }
    }

    draw_dsc->outline_width = lv_obj_get_style_outline_width(obj, part);
    if(draw_dsc->outline_width) {
        draw_dsc->outline_opa = mix_opa(lv_obj_get_style_outline_opa(obj, part), opa);
        if(draw_dsc->outline_opa > LV_OPA_MIN) {
            draw_dsc->outline_pad = lv_obj_get_style_outline_pad(obj, part);
            draw_dsc->outline_color = filtered(obj, part, lv_obj_get_style_outline_color(obj, part));
        }
    }

    const void * bg_img = lv_obj_get_style_bg_img_src(obj, part);
    if(bg_img) {
        draw_dsc->bg_img_src = bg_img;
        draw_dsc->bg_img_opa = mix_opa(lv_obj_get_style_bg_img_opa(obj, part), opa);
        draw_dsc->bg_img_recolor = lv_obj_get_style_bg_img_recolor(obj, part);
        draw_dsc->bg_img_recolor_opa = lv_obj_get_style_bg_img_recolor_opa(obj, part);
        draw_dsc->bg_img_tiled = lv_obj_get_style_bg_img_tiled(obj, part);
        // The source may be a symbol instead of a picture; it is then drawn as text and needs a
        // font.
        draw_dsc->bg_img_symbol_font = lv_obj_get_style_text_font(obj, part);
    }

    draw_dsc->shadow_width = lv_obj_get_style_shadow_width(obj, part);
    if(draw_dsc->shadow_width) {
        draw_dsc->shadow_opa = mix_opa(lv_obj_get_style_shadow_opa(obj, part), opa);
        if(draw_dsc->shadow_opa > LV_OPA_MIN) {
            draw_dsc->shadow_ofs_x = lv_obj_get_style_shadow_ofs_x(obj, part);
            draw_dsc->shadow_ofs_y = lv_obj_get_style_shadow_ofs_y(obj, part);
            draw_dsc->shadow_spread = lv_obj_get_style_shadow_spread(obj, part);
            draw_dsc->shadow_color = filtered(obj, part, lv_obj_get_style_shadow_color(obj, part));
        }
    }
}

// Fills a label descriptor. The part's own opacity is tested first, which saves the walk through
// the parents for hidden text. On either early return just opa is valid, so callers must check it
// before using the rest.
void lv_obj_init_draw_label_dsc(lv_obj_t * obj, uint32_t part, lv_draw_label_dsc_t * draw_dsc)
{
    draw_dsc->opa = lv_obj_get_style_text_opa(obj, part);
    if(draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->opa = mix_opa(draw_dsc->opa, lv_obj_get_style_opa_recursive(obj, part));
    if(draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->color = filtered(obj, part, lv_obj_get_style_text_color(obj, part));
    draw_dsc->letter_space = lv_obj_get_style_text_letter_space(obj, part);
    draw_dsc->line_space = lv_obj_get_style_text_line_space(obj, part);
    draw_dsc->decor = lv_obj_get_style_text_decor(obj, part);
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);
    draw_dsc->font = lv_obj_get_style_text_font(obj, part);
    draw_dsc->align = lv_obj_get_style_text_align(obj, part);
}

void lv_obj_init_draw_img_dsc(lv_obj_t * obj, uint32_t part, lv_draw_img_dsc_t * draw_dsc)
{
    draw_dsc->opa = mix_opa(lv_obj_get_style_img_opa(obj, part), lv_obj_get_style_opa_recursive(obj, part));
    if(draw_dsc->opa <= LV_OPA_MIN) return;
    // Rotation and zoom are reset here, so a caller that transforms the image has to set them
    // after this call. The pivot is relative to the object's corner: a 120 by 80 object gets (60,
    // 40).
    draw_dsc->angle = 0;
    draw_dsc->zoom = LV_IMG_ZOOM_NONE;
    draw_dsc->pivot.x = (lv_coord_t)(lv_area_get_width(&obj->coords) / 2);
    draw_dsc->pivot.y = (lv_coord_t)(lv_area_get_height(&obj->coords) / 2);
    draw_dsc->recolor_opa = lv_obj_get_style_img_recolor_opa(obj, part);
    if(draw_dsc->recolor_opa > 0) draw_dsc->recolor = filtered(obj, part, lv_obj_get_style_img_recolor(obj, part));
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);
}

void lv_obj_init_draw_line_dsc(lv_obj_t * obj, uint32_t part, lv_draw_line_dsc_t * draw_dsc)
{
    draw_dsc->width = lv_obj_get_style_line_width(obj, part);
    // With zero width opa is not written, so a caller has to test the width as well as the
    // opacity. The arc version below behaves the same way.
    if(draw_dsc->width == 0) return;
    draw_dsc->opa = mix_opa(lv_obj_get_style_line_opa(obj, part), lv_obj_get_style_opa_recursive(obj, part));
    if(draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->color = filtered(obj, part, lv_obj_get_style_line_color(obj, part));
    draw_dsc->dash_width = lv_obj_get_style_line_dash_width(obj, part);
    if(draw_dsc->dash_width) draw_dsc->dash_gap = lv_obj_get_style_line_dash_gap(obj, part);
    draw_dsc->round_start = lv_obj_get_style_line_rounded(obj, part);
    draw_dsc->round_end = draw_dsc->round_start;
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);
}

void lv_obj_init_draw_arc_dsc(lv_obj_t * obj, uint32_t part, lv_draw_arc_dsc_t * draw_dsc)
{
    draw_dsc->width = lv_obj_get_style_arc_width(obj, part);
    if(draw_dsc->width == 0) return;
    draw_dsc->opa = mix_opa(lv_obj_get_style_arc_opa(obj, part), lv_obj_get_style_opa_recursive(obj, part));
    if(draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->color = filtered(obj, part, lv_obj_get_style_arc_color(obj, part));
    draw_dsc->img_src = lv_obj_get_style_arc_img_src(obj, part);
    draw_dsc->rounded = lv_obj_get_style_arc_rounded(obj, part);
    draw_dsc->blend_mode = lv_obj_get_style_blend_mode(obj, part);
}

// Gives how far drawing reaches outside the box, as one value for the four sides. Shadow and
// outline start from the same edge, so the larger counts; a transform moves that edge, so its
// growth is added. Shadow width 20, spread 2 and offsets 3 and -5 give 11 + 2 + 5 = 18, an outline
// of pad 2 and width 3 gives 5, and a transform width of 4 makes the result 18 + 4 = 22.
lv_coord_t lv_obj_calculate_ext_draw_size(lv_obj_t * obj, uint32_t part)
{
    lv_coord_t s = 0;
    lv_coord_t sh_width = lv_obj_get_style_shadow_width(obj, part);
    if(sh_width) {
        lv_opa_t sh_opa = lv_obj_get_style_shadow_opa(obj, part);
        if(sh_opa > LV_OPA_MIN) {
            sh_width = (lv_coord_t)(sh_width / 2 + 1);
            sh_width = (lv_coord_t)(sh_width + lv_obj_get_style_shadow_spread(obj, part));
            lv_coord_t ofs = std::max(std::abs(lv_obj_get_style_shadow_ofs_x(obj, part)),
                                      std::abs(lv_obj_get_style_shadow_ofs_y(obj, part)));
            s = std::max<lv_coord_t>(s, (lv_coord_t)(sh_width + ofs));
        }
    }
    lv_coord_t outline_width = lv_obj_get_style_outline_width(obj, part);
    if(outline_width && lv_obj_get_style_outline_opa(obj, part) > LV_OPA_MIN) {
        lv_coord_t pad = lv_obj_get_style_outline_pad(obj, part);
        s = std::max<lv_coord_t>(s, (lv_coord_t)(pad + outline_width));
    }
    lv_coord_t w = lv_obj_get_style_transform_width(obj, part);
    lv_coord_t h = lv_obj_get_style_transform_height(obj, part);
    lv_coord_t wh = std::max(w, h);
    // A negative transform shrinks the box but does not reduce the result.
    if(wh > 0) s = (lv_coord_t)(s + wh);
    return s;
}

void lv_obj_draw_dsc_init(lv_obj_draw_part_dsc_t * dsc, lv_draw_ctx_t * draw_ctx)
{
    // Zeroed so that a handler finds null in the pointers that a part does not fill in.
    std::memset(dsc, 0, sizeof(*dsc));
    dsc->draw_ctx = draw_ctx;
}

// Part type numbers are counted per class, so the same number can mean different parts; the class
// has to match too.
bool lv_obj_draw_part_check_type(lv_obj_draw_part_dsc_t * dsc, const lv_obj_class_t * class_p, uint32_t type)
{
    return dsc->class_p == class_p && dsc->type == type;
}

void lv_obj_refresh_ext_draw_size(lv_obj_t * obj)
{
    lv_coord_t s = 0;
    // Handlers report the room they need by writing to s through the event parameter.
    lv_event_send(obj, LV_EVENT_REFR_EXT_DRAW_SIZE, &s);
    if(s == _lv_obj_get_ext_draw_size(obj)) return;
    // Invalidated with the old size and again with the new one: the first call clears a shadow or
    // outline that shrinks, the second shows one that grew.
    lv_obj_invalidate(obj);
    if(s != 0 || obj->spec_attr) {
        lv_obj_allocate_spec_attr(obj);
        if(obj->spec_attr) obj->spec_attr->ext_draw_size = s;
    }
    lv_obj_invalidate(obj);
}

lv_coord_t _lv_obj_get_ext_draw_size(const lv_obj_t * obj)
{
    return obj->spec_attr ? obj->spec_attr->ext_draw_size : 0;
}

} // extern "C"
