/*
 * Implements a picture object on top of lv_obj: it holds a source, its measured size and a
 * transformation. lv_img_set_src classifies and measures the source and stores the fields that
 * size queries, hit tests, cover checks and drawing read later through img_event. When drawing,
 * draw_img lets the base class paint the background, then draw_picture sets the clip and
 * draw_tiles repeats the picture across the inner area. Setters that change the transformation
 * invalidate the old area first, then store the value and invalidate the new area.
 */
#include "lv_img.h"

#if LV_USE_IMG
#include "lv_widgets_internal.h"
#include "draw/lv_draw_clip_scope.h"
#include "misc/lv_mem.h"
#include "core/lv_disp.h"
#include "draw/lv_img_decoder.h"
#include "font/lv_txt.h"

#include <cstdlib>
#include <cstring>

#define MY_CLASS &lv_img_class

using lv_widgets::as;

namespace {

// File paths and symbols are copied by lv_img_set_src and freed by the widget; a variable source
// stays the caller's and has to outlive its use here. Each free of src is guarded by this test, so
// src and src_type must change together.
bool owns_src(const lv_img_t * img)
{
    return img->src_type == LV_IMG_SRC_FILE || img->src_type == LV_IMG_SRC_SYMBOL;
}

// Size of the upright box around the zoomed and rotated picture: 100 by 20 turned a quarter needs
// about 20 by 100.
lv_point_t transformed_size(const lv_img_t * img)
{
    lv_area_t a;
    _lv_img_buf_get_transformed_area(&a, img->w, img->h, (int16_t)img->angle, img->zoom, &img->pivot);
    lv_point_t p = {lv_area_get_width(&a), lv_area_get_height(&a)};
    return p;
}

// Computes from the angle, zoom and pivot stored at the moment, so setters call it before storing
// a new value and again, through transform_changed, after it. The area is relative to the object's
// corner until it is moved.
void invalidate_transformed(lv_obj_t * obj)
{
    lv_img_t * img = as<lv_img_t>(obj);
    lv_area_t a;
    _lv_img_buf_get_transformed_area(&a, lv_obj_get_width(obj), lv_obj_get_height(obj), (int16_t)img->angle, img->zoom,
                                     &img->pivot);
    lv_area_move(&a, obj->coords.x1, obj->coords.y1);
    lv_obj_invalidate_area(obj, &a);
}

/* Transformation changes only the drawn area, not the object's size (see lv_img_set_size_mode). */
void transform_changed(lv_obj_t * obj)
{
    lv_disp_t * disp = lv_obj_get_disp(obj);
    // Refreshing the extra draw size can invalidate the object with its whole margin. With
    // invalidation off meanwhile, just the transformed area is marked; the two calls must stay
    // paired.
    lv_disp_enable_invalidation(disp, false);
    lv_obj_refresh_ext_draw_size(obj);
    lv_disp_enable_invalidation(disp, true);
    invalidate_transformed(obj);
}

void cover_check(lv_obj_t * obj, lv_cover_check_info_t * info)
{
    const lv_img_t * img = as<lv_img_t>(obj);
    if(info->res == LV_COVER_RES_MASKED) return;
    // Whatever may let the background show through rules covering out: no picture, text, another
    // colour format, a transformed outline, or less than full opacity on the object or a parent.
    if(img->src_type == LV_IMG_SRC_UNKNOWN || img->src_type == LV_IMG_SRC_SYMBOL || img->cf != LV_IMG_CF_TRUE_COLOR ||
       img->angle != 0 || img->zoom != LV_IMG_ZOOM_NONE ||
       lv_obj_get_style_img_opa(obj, LV_PART_MAIN) != LV_OPA_COVER ||
       lv_obj_get_style_opa_recursive(obj, LV_PART_MAIN) != LV_OPA_COVER) {
        info->res = LV_COVER_RES_NOT_COVER;
        return;
    }
    lv_area_t a;
    // Areas include both end pixels, hence the minus one: x1 of 10 and a width of 50 give x2 of
    // 59.
    lv_area_set(&a, obj->coords.x1, obj->coords.y1, obj->coords.x1 + img->w - 1, obj->coords.y1 + img->h - 1);
    if(!_lv_area_is_in(info->area, &a, 0) || !_lv_area_is_in(info->area, &obj->coords, 0))
        info->res = LV_COVER_RES_NOT_COVER;
}

/* The padding and border on each side, inside which the picture is drawn. */
struct Insets {
    lv_coord_t left, right, top, bottom;
};

Insets insets_of(const lv_obj_t * obj)
{
    const lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    return {lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + bw, lv_obj_get_style_pad_right(obj, LV_PART_MAIN) + bw,
            lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + bw, lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN) + bw};
}

/* Where the background goes: the object, or in virtual size mode the area the transformed object
 * covers. */
lv_area_t background_area(const lv_obj_t * obj, const Insets & in)
{
    const lv_img_t * img = as<lv_img_t>(obj);
    lv_area_t bg_coords;
    if(img->obj_size_mode == LV_IMG_SIZE_MODE_REAL) {
        lv_obj_get_coords(obj, &bg_coords);
        return bg_coords;
    }
    // The pivot is stored from the picture's corner, but here the whole object is transformed. A
    // pivot x of 50 with a left inset of 10 lies 60 from the object's corner.
    lv_point_t bg_pivot = {img->pivot.x + in.left, img->pivot.y + in.top};
    _lv_img_buf_get_transformed_area(&bg_coords, lv_obj_get_width(obj), lv_obj_get_height(obj),
                                     static_cast<int16_t>(img->angle), img->zoom, &bg_pivot);
    lv_area_move(&bg_coords, obj->coords.x1, obj->coords.y1);
    return bg_coords;
}

/* The area the picture's tiles start from: the object inside its insets, moved back by half of
 * what the zoom takes off in real size mode. */
lv_area_t picture_area(const lv_obj_t * obj, const Insets & in, lv_point_t final_size)
{
    const lv_img_t * img = as<lv_img_t>(obj);
    lv_area_t area = obj->coords;
    if(img->obj_size_mode == LV_IMG_SIZE_MODE_REAL) {
        // Tiles are placed at the picture's own size and transformed about the pivot. With w 100,
        // a centred pivot and a transformed width of 50, the picture would cover 25 to 75; dx is
        // (50 + 1) / 2 = 25, which brings it to the object's edge.
        const lv_coord_t dx = ((img->w - final_size.x) + 1) / 2;
        const lv_coord_t dy = ((img->h - final_size.y) + 1) / 2;
        lv_area_move(&area, -dx, -dy);
    }
    area.x1 += in.left;
    area.y1 += in.top;
    area.x2 -= in.right;
    area.y2 -= in.bottom;
    return area;
}

/* An object larger than the image shows it tiled, from the image's offset. */
void draw_tiles(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const lv_draw_img_dsc_t * dsc, const lv_area_t & max_area,
                lv_point_t final_size)
{
    const lv_img_t * img = as<lv_img_t>(obj);
    // A step of zero would keep the loops below from advancing, so the picture's own size stands
    // in for it.
    lv_coord_t step_x = final_size.x > 0 ? final_size.x : img->w;
    lv_coord_t step_y = final_size.y > 0 ? final_size.y : img->h;
    if(img->zoom == LV_IMG_ZOOM_NONE && img->angle == 0) {
        step_x = img->w;
        step_y = img->h;
    }
    // The remainder is taken again because the offset may have been stored before a source of
    // another size was set. draw_img has already returned if w or h is 0, so the division is
    // defined.
    const lv_coord_t offset_x = img->offset.x % img->w;
    const lv_coord_t offset_y = img->offset.y % img->h;
    lv_area_t c;
    c.y1 = max_area.y1 + offset_y;
    // A positive offset would leave a gap before the first tile, so the tiles start one picture
    // earlier: with h 40 and an offset of 10 the first begins at -30 and, untransformed, the next
    // at 10.
    if(c.y1 > max_area.y1) c.y1 -= img->h;
    c.y2 = c.y1 + img->h - 1;
    for(; c.y1 < max_area.y2; c.y1 += step_y, c.y2 += step_y) {
        c.x1 = max_area.x1 + offset_x;
        if(c.x1 > max_area.x1) c.x1 -= img->w;
        c.x2 = c.x1 + img->w - 1;
        for(; c.x1 < max_area.x2; c.x1 += step_x, c.x2 += step_x) lv_draw_img(draw_ctx, dsc, &c, img->src);
    }
}

void draw_picture(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const Insets & in, const lv_area_t & bg_coords)
{
    const lv_img_t * img = as<lv_img_t>(obj);
    const lv_point_t final_size = transformed_size(img);
    const lv_area_t max_area = picture_area(obj, in, final_size);

    lv_draw_img_dsc_t dsc;
    lv_draw_img_dsc_init(&dsc);
    lv_obj_init_draw_img_dsc(obj, LV_PART_MAIN, &dsc);
    if(dsc.opa <= LV_OPA_MIN) return;
    dsc.zoom = img->zoom;
    dsc.angle = static_cast<int16_t>(img->angle);
    dsc.pivot = img->pivot;
    dsc.antialias = img->antialias;

    // The clip follows the background area less the insets, so in virtual size mode a transformed
    // picture may reach outside the object, while tiles are still cut at the padding.
    lv_area_t img_clip = {bg_coords.x1 + in.left, bg_coords.y1 + in.top, bg_coords.x2 - in.right,
                          bg_coords.y2 - in.bottom};
    if(!_lv_area_intersect(&img_clip, draw_ctx->clip_area, &img_clip)) return;
    lv_draw_clip_scope clip_scope(draw_ctx, &img_clip);
    draw_tiles(obj, draw_ctx, &dsc, max_area, final_size);
}

void draw_img(lv_event_t * e)
{
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    lv_img_t * img = as<lv_img_t>(obj);

    if(code == LV_EVENT_COVER_CHECK) {
        cover_check(obj, static_cast<lv_cover_check_info_t *>(lv_event_get_param(e)));
        return;
    }
    if(code != LV_EVENT_DRAW_MAIN) {
        lv_obj_event_base(MY_CLASS, e);
        return;
    }

    const Insets in = insets_of(obj);
    const lv_area_t bg_coords = background_area(obj, in);
    /* The background follows the transformed image. */
    const lv_area_t ori = obj->coords;
    // The base handler paints from obj->coords, so the transformed area stands there for that one
    // call. The real coordinates return before the result is tested, so the early return cannot
    // leave the object displaced.
    obj->coords = bg_coords;
    lv_res_t res = lv_obj_event_base(MY_CLASS, e);
    obj->coords = ori;
    if(res != LV_RES_OK) return;

    // An empty picture must stop here, since draw_tiles divides by w and h. A source that could
    // not be decoded has size 0 and ends here too.
    if(img->h == 0 || img->w == 0 || img->zoom == 0) return;
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    if(img->src_type == LV_IMG_SRC_FILE || img->src_type == LV_IMG_SRC_VARIABLE) {
        draw_picture(obj, draw_ctx, in, bg_coords);
    }
    else if(img->src_type == LV_IMG_SRC_SYMBOL) {
        // A symbol is drawn as text over the object's full coordinates; zoom, angle, offset and
        // insets are not applied to it.
        lv_draw_label_dsc_t dsc;
        lv_draw_label_dsc_init(&dsc);
        lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, &dsc);
        lv_draw_label(draw_ctx, &dsc, &obj->coords, static_cast<const char *>(img->src), nullptr);
    }
}

void img_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_img_t * img = as<lv_img_t>(obj);
    img->src = nullptr;
    img->src_type = LV_IMG_SRC_UNKNOWN;
    img->cf = LV_IMG_CF_UNKNOWN;
    img->w = lv_obj_get_width(obj);
    img->h = lv_obj_get_height(obj);
    img->angle = 0;
    img->zoom = LV_IMG_ZOOM_NONE;
    img->antialias = 1;
    img->offset.x = 0;
    img->offset.y = 0;
    img->pivot.x = 0;
    img->pivot.y = 0;
    img->obj_size_mode = LV_IMG_SIZE_MODE_VIRTUAL;
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    // Asks for LV_EVENT_HIT_TEST, so that img_event can decide hits by the transformed area.
    lv_obj_add_flag(obj, LV_OBJ_FLAG_ADV_HITTEST);
}

void img_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_img_t * img = as<lv_img_t>(obj);
    if(owns_src(img)) lv_mem_free(const_cast<void *>(img->src));
    img->src = nullptr;
    img->src_type = LV_IMG_SRC_UNKNOWN;
}

void img_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    lv_event_code_t code = lv_event_get_code(e);
    /* Drawing events reach the base class from inside draw_img. */
    if(code != LV_EVENT_DRAW_MAIN && code != LV_EVENT_COVER_CHECK) {
        if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    }

    lv_obj_t * obj = lv_event_get_target(e);
    lv_img_t * img = as<lv_img_t>(obj);
    if(code == LV_EVENT_STYLE_CHANGED) {
        // A symbol's size depends on font and spacing, so it is measured again. Handing back the
        // stored pointer skips the copy, but resets the pivot to the centre.
        if(img->src_type == LV_IMG_SRC_SYMBOL) lv_img_set_src(obj, img->src);
        else lv_obj_refresh_ext_draw_size(obj);
    }
    else if(code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        if(img->angle || img->zoom != LV_IMG_ZOOM_NONE) {
            lv_coord_t * s = static_cast<lv_coord_t *>(lv_event_get_param(e));
            lv_coord_t w = lv_obj_get_width(obj);
            lv_coord_t h = lv_obj_get_height(obj);
            lv_area_t a;
            _lv_img_buf_get_transformed_area(&a, w, h, (int16_t)img->angle, img->zoom, &img->pivot);
            // The largest overhang wins, and a bigger value already present is kept. For w 100 and
            // a transformed span of -50 to 149 the left side asks for 50 and the right for 49, so
            // pad becomes at least 50.
            lv_coord_t pad = *s;
            if(-a.x1 > pad) pad = (lv_coord_t)-a.x1;
            if(-a.y1 > pad) pad = (lv_coord_t)-a.y1;
            if(a.x2 - w > pad) pad = (lv_coord_t)(a.x2 - w);
            if(a.y2 - h > pad) pad = (lv_coord_t)(a.y2 - h);
            *s = pad;
        }
    }
    else if(code == LV_EVENT_HIT_TEST) {
        lv_hit_test_info_t * info = lv_event_get_hit_test_info(e);
        lv_area_t a;
        // An untransformed picture uses the click area with any extra click margin. A transformed
        // one uses its upright box, so the empty corners beside a rotated picture count as hits.
        if(img->angle == 0 && img->zoom == LV_IMG_ZOOM_NONE) {
            lv_obj_get_click_area(obj, &a);
        }
        else {
            _lv_img_buf_get_transformed_area(&a, lv_obj_get_width(obj), lv_obj_get_height(obj), (int16_t)img->angle,
                                             img->zoom, &img->pivot);
            lv_area_move(&a, obj->coords.x1, obj->coords.y1);
        }
        info->res = _lv_area_is_point_on(&a, info->point, 0);
    }
    else if(code == LV_EVENT_GET_SELF_SIZE) {
        lv_point_t * p = lv_event_get_self_size_info(e);
        if(img->obj_size_mode == LV_IMG_SIZE_MODE_REAL) {
            lv_point_t s = transformed_size(img);
            p->x = s.x;
            p->y = s.y;
        }
        else {
            p->x = img->w;
            p->y = img->h;
        }
    }
    else if(code == LV_EVENT_DRAW_MAIN || code == LV_EVENT_COVER_CHECK) {
        draw_img(e);
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_img_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = img_constructor,
    .destructor_cb = img_destructor,
    .user_data = nullptr,
    .event_cb = img_event,
    .width_def = LV_SIZE_CONTENT,
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_img_t),
};

lv_obj_t * lv_img_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

// Null or an unrecognised source empties the widget. Zoom, angle and offset carry over to a new
// picture, but the pivot moves to its centre, so a custom pivot has to be set after the source.
void lv_img_set_src(lv_obj_t * obj, const void * src)
{
    lv_img_t * img = as<lv_img_t>(obj);
    lv_obj_invalidate(obj);

    lv_img_src_t src_type = src ? lv_img_src_get_type(src) : (lv_img_src_t)LV_IMG_SRC_UNKNOWN;
    if(src_type == LV_IMG_SRC_UNKNOWN) {
        if(owns_src(img)) lv_mem_free(const_cast<void *>(img->src));
        img->src = nullptr;
        img->src_type = LV_IMG_SRC_UNKNOWN;
        img->w = 0;
        img->h = 0;
        lv_obj_refresh_self_size(obj);
        return;
    }

    lv_img_header_t header;
    std::memset(&header, 0, sizeof(header));
    // A decoder failure is not reported: the cleared header gives the source size 0, which keeps
    // it from being drawn.
    if(src_type != LV_IMG_SRC_SYMBOL && lv_img_decoder_get_info(src, &header) != LV_RES_OK) {
        std::memset(&header, 0, sizeof(header));
    }

    if(src_type == LV_IMG_SRC_VARIABLE) {
        if(owns_src(img)) lv_mem_free(const_cast<void *>(img->src));
        img->src = src;
    }
    else if(img->src != src) {
        const char * text = static_cast<const char *>(src);
        size_t len = std::strlen(text) + 1;
        // Copying before the old string is freed means a failed allocation keeps the previous
        // picture, and src may point into the old string.
        char * copy = static_cast<char *>(lv_mem_alloc(len));
        if(copy == nullptr) return;
        std::memcpy(copy, text, len);
        if(owns_src(img)) lv_mem_free(const_cast<void *>(img->src));
        img->src = copy;
    }

    if(src_type == LV_IMG_SRC_SYMBOL) {
        const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
        lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
        lv_coord_t line_space = lv_obj_get_style_text_line_space(obj, LV_PART_MAIN);
        lv_point_t size = {0, 0};
        if(font)
            lv_txt_get_size(&size, static_cast<const char *>(img->src), font, letter_space, line_space, LV_COORD_MAX,
                            LV_TEXT_FLAG_NONE);
        header.w = (uint32_t)size.x;
        header.h = (uint32_t)size.y;
    }

    // Stored after the frees above, where owns_src still has to see the old type.
    img->src_type = src_type;
    img->w = (lv_coord_t)header.w;
    img->h = (lv_coord_t)header.h;
    img->cf = header.cf;
    // Integer halves: a 101 by 40 picture turns about (50, 20).
    img->pivot.x = (lv_coord_t)(header.w / 2);
    img->pivot.y = (lv_coord_t)(header.h / 2);

    lv_obj_refresh_self_size(obj);
    if(img->angle || img->zoom != LV_IMG_ZOOM_NONE) lv_obj_refresh_ext_draw_size(obj);
    lv_obj_invalidate(obj);
}

void lv_img_set_offset_x(lv_obj_t * obj, lv_coord_t x)
{
    lv_img_t * img = as<lv_img_t>(obj);
    // The remainder keeps its sign: for w 100, 250 is stored as 50 and -30 stays -30. Without a
    // width the value is stored as given and reduced in draw_tiles.
    if(img->w > 0) x = (lv_coord_t)(x % img->w);
    img->offset.x = x;
    lv_obj_invalidate(obj);
}

void lv_img_set_offset_y(lv_obj_t * obj, lv_coord_t y)
{
    lv_img_t * img = as<lv_img_t>(obj);
    if(img->h > 0) y = (lv_coord_t)(y % img->h);
    img->offset.y = y;
    lv_obj_invalidate(obj);
}

// A full turn is 3600, and the angle is brought into 0 to 3599 before it is compared: 3650 becomes
// 50, -100 becomes 3500, and setting 3600 over 0 causes no redraw.
void lv_img_set_angle(lv_obj_t * obj, int16_t angle)
{
    while(angle >= 3600) angle = (int16_t)(angle - 3600);
    while(angle < 0) angle = (int16_t)(angle + 3600);
    lv_img_t * img = as<lv_img_t>(obj);
    if(angle == (int16_t)img->angle) return;
    invalidate_transformed(obj);
    img->angle = (uint16_t)angle;
    transform_changed(obj);
}

void lv_img_set_pivot(lv_obj_t * obj, lv_coord_t x, lv_coord_t y)
{
    lv_img_t * img = as<lv_img_t>(obj);
    if(img->pivot.x == x && img->pivot.y == y) return;
    invalidate_transformed(obj);
    img->pivot.x = x;
    img->pivot.y = y;
    transform_changed(obj);
}

void lv_img_set_zoom(lv_obj_t * obj, uint16_t zoom)
{
    lv_img_t * img = as<lv_img_t>(obj);
    if(zoom == img->zoom) return;
    // A zoom of 0 would make draw_img give up, so the smallest factor stored is 1.
    if(zoom == 0) zoom = 1;
    invalidate_transformed(obj);
    img->zoom = zoom;
    transform_changed(obj);
}

void lv_img_set_antialias(lv_obj_t * obj, bool antialias)
{
    lv_img_t * img = as<lv_img_t>(obj);
    if((img->antialias != 0) == antialias) return;
    img->antialias = antialias ? 1 : 0;
    lv_obj_invalidate(obj);
}

void lv_img_set_size_mode(lv_obj_t * obj, lv_img_size_mode_t mode)
{
    lv_img_t * img = as<lv_img_t>(obj);
    if(mode == img->obj_size_mode) return;
    img->obj_size_mode = mode;
    lv_obj_invalidate(obj);
}

// For a file or symbol this is the widget's own copy, not the pointer passed in, and it lasts
// until the source is replaced or the object deleted.
const void * lv_img_get_src(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->src;
}

lv_coord_t lv_img_get_offset_x(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->offset.x;
}

lv_coord_t lv_img_get_offset_y(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->offset.y;
}

uint16_t lv_img_get_angle(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->angle;
}

void lv_img_get_pivot(lv_obj_t * obj, lv_point_t * pivot)
{
    *pivot = as<lv_img_t>(obj)->pivot;
}

uint16_t lv_img_get_zoom(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->zoom;
}

bool lv_img_get_antialias(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->antialias;
}

lv_img_size_mode_t lv_img_get_size_mode(lv_obj_t * obj)
{
    return as<lv_img_t>(obj)->obj_size_mode;
}

} // extern "C"

#endif /* LV_USE_IMG */
