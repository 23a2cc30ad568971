/*
 * Draws a round gauge of arcs, ticks with numbers, needles and a hub, by turning values into
 * angles. A meter holds two linked lists, one of scales and one of indicators, and an indicator
 * points to the scale its values are read on. The add and set functions change these nodes and
 * invalidate the object, without drawing. On the main draw event the geometry is worked out afresh
 * and the layers are painted from back to front. A scale has to be added before an indicator can
 * be tied to it, and both stay until the meter is destroyed.
 */
#include "lv_meter.h"

#if LV_USE_METER
#include "lv_widgets_internal.h"
#include "draw/lv_draw.h"
#include "font/lv_txt.h"
#include "draw/lv_img_decoder.h"
#include "misc/lv_math.h"
#include "misc/lv_mem.h"
#include "misc/lv_printf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define MY_CLASS &lv_meter_class

using lv_widgets::as;

namespace {

/* The circle the scales are drawn on: the content box's largest circle, from its top-left. */
struct Dial {
    // The centre used for ticks and line needles; it can lie half a pixel between pixels.
    float cx, cy;
    float r_edge;
    // The whole-pixel centre, for the arc, image and rectangle drawing, which take integer points.
    lv_point_t center;
};

Dial dial_of(lv_obj_t * obj)
{
    lv_area_t a;
    lv_obj_get_content_coords(obj, &a);
    // The shorter side decides, so the circle fits. A 300 x 200 box gives a radius of 100.
    const lv_coord_t r = static_cast<lv_coord_t>(std::min(lv_area_get_width(&a), lv_area_get_height(&a)) / 2);
    Dial d;
    d.center = {static_cast<lv_coord_t>(a.x1 + r), static_cast<lv_coord_t>(a.y1 + r)};
    d.r_edge = r;
    /* Pixel centres: the circle's centre lies between the two middle pixels of an even box. */
    d.cx = static_cast<float>(a.x1) + static_cast<float>(lv_area_get_width(&a)) / 2.0f - 0.5f;
    d.cy = static_cast<float>(a.y1) + static_cast<float>(lv_area_get_height(&a)) / 2.0f - 0.5f;
    // In an oblong box the middle of the longer side is not the circle's centre. For 300 x 200 the
    // circle is centred 100 pixels from the left, not 149.5, so the whole-pixel centre is used.
    if(lv_area_get_width(&a) != lv_area_get_height(&a)) {
        d.cx = static_cast<float>(d.center.x);
        d.cy = static_cast<float>(d.center.y);
    }
    return d;
}

/* Angle in degrees, clockwise from 3 o'clock, of a value on a scale. */
float angle_of(const lv_meter_scale_t * scale, int32_t value)
{
    // With rotation 135, a sweep of 270 and a range of 0 to 100, value 50 gives 135 + 0.5 * 270 =
    // 270, straight up. Values outside the range are not clamped and land beyond the ends. A range
    // with min above max runs backwards, and an empty one puts everything at the rotation angle.
    const int32_t span = scale->max - scale->min;
    const float frac = span == 0 ? 0.0f : static_cast<float>(value - scale->min) / static_cast<float>(span);
    return static_cast<float>(scale->rotation) + frac * static_cast<float>(scale->angle_range);
}

float rad(float deg)
{
    return deg * static_cast<float>(M_PI) / 180.0f;
}

/* A radial stroke from r_in to r_out at angle deg. The stroke routine centres odd widths on
 * pixel centres itself, so the pixel-centre geometry is moved back by that offset. */
void draw_radial(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const Dial & d, float deg, float r_in,
                 float r_out)
{
    const float o = (dsc->width & 1) ? 0.5f : 0.0f;
    // Screen y grows downwards, so adding the sine turns clockwise, as angle_of expects.
    const float c = std::cos(rad(deg)), s = std::sin(rad(deg));
    // In a 200 pixel square at x = 0, cx is 99.5: an even width starts from 100, an odd one from
    // 99.5, which the stroke routine then moves to the pixel centre.
    const float xy[4] = {d.cx + 0.5f - o + c * r_in, d.cy + 0.5f - o + s * r_in, d.cx + 0.5f - o + c * r_out,
                         d.cy + 0.5f - o + s * r_out};
    lv_draw_polyline_subpx(draw_ctx, dsc, xy, 2);
}

template <typename Fn> void for_each_scale(lv_meter_t * meter, Fn && fn)
{
    /* Oldest first, so a later scale lies on top. */
    for(auto * s = static_cast<lv_meter_scale_t *>(_lv_ll_get_tail(&meter->scale_ll)); s != nullptr;
        s = static_cast<lv_meter_scale_t *>(_lv_ll_get_prev(&meter->scale_ll, s))) {
        fn(s);
    }
}

template <typename Fn> void for_each_indicator(lv_meter_t * meter, Fn && fn)
{
    // Tail to head is oldest first, because add_indicator inserts at the head. Later needles and
    // arcs therefore cover earlier ones, and later scale lines override the colour of earlier
    // ones.
    for(auto * i = static_cast<lv_meter_indicator_t *>(_lv_ll_get_tail(&meter->indicator_ll)); i != nullptr;
        i = static_cast<lv_meter_indicator_t *>(_lv_ll_get_prev(&meter->indicator_ll, i))) {
        fn(i);
    }
}

void draw_arcs(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const Dial & d)
{
    lv_draw_arc_dsc_t dsc;
    lv_draw_arc_dsc_init(&dsc);
    lv_obj_init_draw_arc_dsc(obj, LV_PART_ITEMS, &dsc);
    lv_obj_draw_part_dsc_t part = lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_ITEMS, LV_METER_DRAW_PART_ARC);
    // The event gets a pointer to the local descriptor, so a handler of the begin event can
    // restyle the arc before it is drawn. The pointer is valid only while the event runs.
    part.arc_dsc = &dsc;
    for_each_indicator(as<lv_meter_t>(obj), [&](lv_meter_indicator_t * ind) {
        // Returning leaves only this call of the lambda; the walk goes on with the next indicator.
        if(ind->type != LV_METER_INDICATOR_TYPE_ARC) return;
        dsc.color = ind->type_data.arc.color;
        dsc.width = static_cast<lv_coord_t>(ind->type_data.arc.width);
        dsc.img_src = ind->type_data.arc.src;
        dsc.opa = ind->opa;
        const float a1 = angle_of(ind->scale, ind->start_value);
        const float a2 = angle_of(ind->scale, ind->end_value);
        auto norm = [](float a) {
            // C++ keeps the sign in a remainder, so 360 is added and the remainder taken again:
            // -30 becomes 330, and 405 becomes 45.
            return static_cast<uint16_t>(((static_cast<int32_t>(std::lround(a)) % 360) + 360) % 360);
        };
        const int32_t radius = static_cast<int32_t>(d.r_edge) + ind->type_data.arc.r_mod;
        // Equal ends draw nothing, which is also the state of a new arc, whose two values are 0.
        // The radius test comes before the cast to unsigned, where a negative radius would turn
        // into a huge one.
        if(radius <= 0 || a1 == a2) return;
        part.sub_part_ptr = ind;
        part.radius = static_cast<lv_coord_t>(radius);
        lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
        // The smaller angle goes first because arcs are drawn clockwise; the two values may thus
        // come in either order. The test is made before wrapping: 135 to 405 becomes 135 to 45 and
        // still runs over the top.
        lv_draw_arc(draw_ctx, &dsc, &d.center, static_cast<uint16_t>(radius), norm(std::min(a1, a2)),
                    norm(std::max(a1, a2)));
        lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
    });
}

/* A tick's colour and width, changed by the scale-line indicators whose range holds it. */
void apply_scale_lines(lv_meter_t * meter, const lv_meter_scale_t * scale, int32_t value, lv_draw_line_dsc_t & dsc)
{
    // Where ranges overlap, the newest indicator sets colour and opacity, while the width changes
    // add up.
    for_each_indicator(meter, [&](lv_meter_indicator_t * ind) {
        if(ind->type != LV_METER_INDICATOR_TYPE_SCALE_LINES || ind->scale != scale) return;
        // Both ends belong to the range. A start above the end matches no tick.
        if(value < ind->start_value || value > ind->end_value) return;
        const auto & sl = ind->type_data.scale_lines;
        // The gradient runs over the indicator's own range when local, else over the whole scale.
        // For a range of 60 to 100 on a scale of 0 to 100, the tick at 80 gets a mix of 128 when
        // local, but 51 otherwise.
        const int32_t lo = sl.local_grad ? ind->start_value : scale->min;
        const int32_t hi = sl.local_grad ? ind->end_value : scale->max;
        // 255 is the pure start colour and 0 the pure end colour. A range of a single value takes
        // the start colour.
        const int32_t mix = hi == lo ? 255 : lv_map(value, lo, hi, 255, 0);
        dsc.color = lv_color_mix(sl.color_start, sl.color_end, static_cast<uint8_t>(std::clamp<int32_t>(mix, 0, 255)));
        // A negative change can thin a tick down to 0, and the caller then skips its line.
        dsc.width = static_cast<lv_coord_t>(std::max(0, dsc.width + sl.width_mod));
        dsc.opa = ind->opa;
    });
}

void draw_ticks_and_labels(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const Dial & d)
{
    lv_meter_t * meter = as<lv_meter_t>(obj);
    lv_draw_line_dsc_t base_line;
    lv_draw_line_dsc_init(&base_line);
    lv_obj_init_draw_line_dsc(obj, LV_PART_TICKS, &base_line);
    lv_draw_label_dsc_t label_dsc;
    lv_draw_label_dsc_init(&label_dsc);
    lv_obj_init_draw_label_dsc(obj, LV_PART_TICKS, &label_dsc);
    const lv_opa_t tick_opa = base_line.opa;

    lv_obj_draw_part_dsc_t part = lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_TICKS, LV_METER_DRAW_PART_TICK);

    for_each_scale(meter, [&](lv_meter_scale_t * scale) {
        if(scale->tick_cnt == 0) return;
        const float r_out = d.r_edge + static_cast<float>(scale->r_mod);
        for(uint32_t i = 0; i < scale->tick_cnt; i++) {
            // The zero test guards the remainder and means no major ticks. Otherwise tick 0 is
            // major, and only major ticks can carry a label.
            const bool major = scale->tick_major_nth != 0 && i % scale->tick_major_nth == 0;
            // A single tick sits at the minimum; the test also avoids a division by zero in the
            // angle below.
            const int32_t value = scale->tick_cnt > 1
                                      ? lv_map(static_cast<int32_t>(i), 0, scale->tick_cnt - 1, scale->min, scale->max)
                                      : scale->min;
            // The angle comes from the index, not from the rounded value, so ticks stay evenly
            // spaced. With 4 ticks over 0 to 100 and 270 degrees, tick 1 has value 33 but lies
            // exactly 90 degrees along, not 89.1.
            const float deg = static_cast<float>(scale->rotation) +
                              (scale->tick_cnt > 1 ? static_cast<float>(i) * static_cast<float>(scale->angle_range) /
                                                         static_cast<float>(scale->tick_cnt - 1)
                                                   : 0.0f);
            // A fresh copy for each tick, so that changes by scale lines or an event handler do
            // not carry over to the next one.
            lv_draw_line_dsc_t line = base_line;
            line.opa = tick_opa;
            line.color = major ? scale->tick_major_color : scale->tick_color;
            line.width = static_cast<lv_coord_t>(major ? scale->tick_major_width : scale->tick_width);
            apply_scale_lines(meter, scale, value, line);
            const float len = static_cast<float>(major ? scale->tick_major_length : scale->tick_length);
            const float r_in = r_out - len;

            // The longest 32-bit value, -2147483648, needs 12 bytes with its terminator. The rest
            // is room for a handler that writes its own text here, within text_length.
            char text[16];
            bool labelled = major && label_dsc.opa > LV_OPA_MIN;
            if(labelled) lv_snprintf(text, sizeof text, "%" PRId32, value);
            part.id = i;
            part.value = value;
            part.line_dsc = &line;
            part.label_dsc = labelled ? &label_dsc : nullptr;
            part.text = labelled ? text : nullptr;
            part.text_length = sizeof text;
            part.sub_part_ptr = scale;
            lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
            // Tested after the begin event, so a handler can hide the line by its width or
            // opacity. The label is drawn regardless.
            if(line.width > 0 && len > 0 && line.opa > LV_OPA_MIN) draw_radial(draw_ctx, &line, d, deg, r_in, r_out);
            if(labelled) {
                // The gap is measured from the tick's inner end to the middle of the text, not to
                // its edge. With an edge of 100, a length of 15 and a gap of 10, the text is
                // centred at radius 75. A negative gap moves it outwards.
                const float r_text = r_in - static_cast<float>(scale->label_gap);
                lv_point_t size;
                // Measured after the begin event, so text replaced by a handler is still centred.
                lv_txt_get_size(&size, text, label_dsc.font, label_dsc.letter_space, label_dsc.line_space, LV_COORD_MAX,
                                LV_TEXT_FLAG_NONE);
                const float lx = d.cx + 0.5f + std::cos(rad(deg)) * r_text;
                const float ly = d.cy + 0.5f + std::sin(rad(deg)) * r_text;
                const auto x1 = static_cast<lv_coord_t>(std::lround(lx - static_cast<float>(size.x) / 2.0f));
                const auto y1 = static_cast<lv_coord_t>(std::lround(ly - static_cast<float>(size.y) / 2.0f));
                // Area corners are inclusive, hence the -1.
                const lv_area_t a = {x1, y1, static_cast<lv_coord_t>(x1 + size.x - 1),
                                     static_cast<lv_coord_t>(y1 + size.y - 1)};
                lv_draw_label(draw_ctx, &label_dsc, &a, text, nullptr);
            }
            lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
        }
    });
}

void draw_needles(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const Dial & d)
{
    lv_draw_line_dsc_t line;
    lv_draw_line_dsc_init(&line);
    lv_obj_init_draw_line_dsc(obj, LV_PART_ITEMS, &line);
    lv_draw_img_dsc_t img;
    lv_draw_img_dsc_init(&img);
    lv_obj_init_draw_img_dsc(obj, LV_PART_ITEMS, &img);
    lv_obj_draw_part_dsc_t part = lv_widgets::draw_part_dsc(draw_ctx, MY_CLASS, LV_PART_ITEMS, 0);
    for_each_indicator(as<lv_meter_t>(obj), [&](lv_meter_indicator_t * ind) {
        // Needles follow the end value only; changing the start value does not move them.
        const float deg = angle_of(ind->scale, ind->end_value);
        part.sub_part_ptr = ind;
        if(ind->type == LV_METER_INDICATOR_TYPE_NEEDLE_LINE) {
            line.color = ind->type_data.needle_line.color;
            line.width = static_cast<lv_coord_t>(ind->type_data.needle_line.width);
            line.opa = ind->opa;
            const float r = d.r_edge + static_cast<float>(ind->type_data.needle_line.r_mod);
            part.type = LV_METER_DRAW_PART_NEEDLE_LINE;
            part.line_dsc = &line;
            lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
            // Line needles start at the very centre, and the hub is painted over their inner ends.
            // A negative r_mod shortens the needle from the edge.
            if(line.width > 0 && r > 0) draw_radial(draw_ctx, &line, d, deg, 0.0f, r);
            lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
        }
        else if(ind->type == LV_METER_INDICATOR_TYPE_NEEDLE_IMG && ind->type_data.needle_img.src != nullptr) {
            lv_img_header_t header;
            // An image whose header can't be read is skipped without draw events, and the other
            // indicators are still drawn.
            if(lv_img_decoder_get_info(ind->type_data.needle_img.src, &header) != LV_RES_OK) return;
            const lv_point_t pv = ind->type_data.needle_img.pivot;
            // Places the image so that its pivot falls on the dial's centre. With the centre at
            // 100,100, a pivot of 10,5 and an 80 x 11 image, the area is 90,95 to 169,105. The
            // image turns around that point, so its unrotated picture should point to 3 o'clock.
            const lv_area_t a = {static_cast<lv_coord_t>(d.center.x - pv.x), static_cast<lv_coord_t>(d.center.y - pv.y),
                                 static_cast<lv_coord_t>(d.center.x - pv.x + header.w - 1),
                                 static_cast<lv_coord_t>(d.center.y - pv.y + header.h - 1)};
            img.pivot = pv;
            // Image angles are in tenths of a degree, wrapped to 0 to 3599: 405 degrees becomes
            // 4050 and then 450.
            img.angle = static_cast<int16_t>(((static_cast<int32_t>(std::lround(deg * 10.0f)) % 3600) + 3600) % 3600);
            img.opa = ind->opa;
            part.type = LV_METER_DRAW_PART_NEEDLE_IMG;
            part.img_dsc = &img;
            lv_event_send(obj, LV_EVENT_DRAW_PART_BEGIN, &part);
            lv_draw_img(draw_ctx, &img, &a, ind->type_data.needle_img.src);
            lv_event_send(obj, LV_EVENT_DRAW_PART_END, &part);
        }
    });
}

/* The hub over the needles, sized and styled by the indicator part; with that part's styles
 * removed it is transparent, so nothing shows. */
void draw_hub(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, const Dial & d)
{
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &dsc);
    // Half sizes on both sides of the centre pixel give an odd total: 15 gives 7 + 1 + 7 = 15, and
    // 16 gives 17.
    const lv_coord_t w = static_cast<lv_coord_t>(lv_obj_get_style_width(obj, LV_PART_INDICATOR) / 2);
    const lv_coord_t h = static_cast<lv_coord_t>(lv_obj_get_style_height(obj, LV_PART_INDICATOR) / 2);
    const lv_area_t a = {static_cast<lv_coord_t>(d.center.x - w), static_cast<lv_coord_t>(d.center.y - h),
                         static_cast<lv_coord_t>(d.center.x + w), static_cast<lv_coord_t>(d.center.y + h)};
    lv_draw_rect(draw_ctx, &dsc, &a);
}

void meter_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_meter_t * meter = as<lv_meter_t>(obj);
    // The lists need their node sizes before the first add call, which allocates by them.
    _lv_ll_init(&meter->scale_ll, sizeof(lv_meter_scale_t));
    _lv_ll_init(&meter->indicator_ll, sizeof(lv_meter_indicator_t));
}

void meter_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_meter_t * meter = as<lv_meter_t>(obj);
    // Frees the nodes, so scale and indicator pointers held by the application are invalid from
    // here on. Image sources are not freed; they belong to the caller.
    _lv_ll_clear(&meter->indicator_ll);
    _lv_ll_clear(&meter->scale_ll);
}

void meter_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // The base class goes first: it paints the background under the dial. If it doesn't return
    // LV_RES_OK, the object may be gone and must not be touched.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    if(lv_event_get_code(e) != LV_EVENT_DRAW_MAIN) return;
    lv_obj_t * obj = lv_event_get_target(e);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    const Dial d = dial_of(obj);
    // The order is the stacking order: arcs lie under ticks, ticks under needles, and the hub
    // covers the needles' roots.
    draw_arcs(obj, draw_ctx, d);
    draw_ticks_and_labels(obj, draw_ctx, d);
    draw_needles(obj, draw_ctx, d);
    draw_hub(obj, draw_ctx, d);
}

lv_meter_indicator_t * add_indicator(lv_obj_t * obj, lv_meter_scale_t * scale, lv_meter_indicator_type_t type)
{
    auto * ind = static_cast<lv_meter_indicator_t *>(_lv_ll_ins_head(&as<lv_meter_t>(obj)->indicator_ll));
    if(ind == nullptr) return nullptr;
    // List nodes are not cleared when allocated. Zeroing sets both values to 0 and leaves an arc's
    // image source null until it is set.
    std::memset(ind, 0, sizeof(*ind));
    ind->scale = scale;
    ind->type = type;
    ind->opa = LV_OPA_COVER;
    // This only marks the area for a later redraw, so the adders can still fill in their fields
    // after this returns.
    lv_obj_invalidate(obj);
    return ind;
}

} // namespace

extern "C" {

const lv_obj_class_t lv_meter_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = meter_constructor,
    .destructor_cb = meter_destructor,
    .user_data = nullptr,
    .event_cb = meter_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_DPI_DEF * 2,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_meter_t),
};

lv_obj_t * lv_meter_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

// Returns null when no memory is left. The list owns the scale; the caller keeps the pointer for
// the setters and for adding indicators.
lv_meter_scale_t * lv_meter_add_scale(lv_obj_t * obj)
{
    auto * scale = static_cast<lv_meter_scale_t *>(_lv_ll_ins_head(&as<lv_meter_t>(obj)->scale_ll));
    if(scale == nullptr) return nullptr;
    std::memset(scale, 0, sizeof(*scale));
    scale->angle_range = 270;
    // 135 degrees, which centres the open 90 degree gap at the bottom: the scale runs from lower
    // left over the top to 405, that is 45, at lower right.
    scale->rotation = 90 + (360 - 270) / 2;
    scale->min = 0;
    scale->max = 100;
    // Six ticks over 0 to 100 fall on 0, 20, 40, 60, 80 and 100. The major step stays 0, so a new
    // scale has no labels until major ticks are set.
    scale->tick_cnt = 6;
    scale->tick_length = 8;
    scale->tick_width = 2;
    scale->label_gap = 2;
    lv_obj_invalidate(obj);
    return scale;
}

void lv_meter_set_scale_ticks(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t cnt, uint16_t width, uint16_t len,
                              lv_color_t color)
{
    // A count of 0 hides the scale's labels too, since they are drawn with the ticks.
    scale->tick_cnt = cnt;
    scale->tick_width = width;
    scale->tick_length = len;
    scale->tick_color = color;
    lv_obj_invalidate(obj);
}

void lv_meter_set_scale_major_ticks(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t nth, uint16_t width,
                                    uint16_t len, lv_color_t color, int16_t label_gap)
{
    // Counted from tick 0: with 11 ticks and a step of 5, ticks 0, 5 and 10 are major. The last
    // tick is major only when the count less one is a multiple of the step.
    scale->tick_major_nth = nth;
    scale->tick_major_width = width;
    scale->tick_major_length = len;
    scale->tick_major_color = color;
    scale->label_gap = label_gap;
    lv_obj_invalidate(obj);
}

void lv_meter_set_scale_range(lv_obj_t * obj, lv_meter_scale_t * scale, int32_t min, int32_t max, uint32_t angle_range,
                              uint32_t rotation)
{
    // Indicators keep their values and move to new angles at the next draw, since angles are not
    // stored.
    scale->min = min;
    scale->max = max;
    scale->angle_range = static_cast<uint16_t>(angle_range);
    scale->rotation = static_cast<int16_t>(rotation);
    lv_obj_invalidate(obj);
}

lv_meter_indicator_t * lv_meter_add_needle_line(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t width,
                                                lv_color_t color, int16_t r_mod)
{
    lv_meter_indicator_t * ind = add_indicator(obj, scale, LV_METER_INDICATOR_TYPE_NEEDLE_LINE);
    if(ind == nullptr) return nullptr;
    ind->type_data.needle_line.width = width;
    ind->type_data.needle_line.color = color;
    ind->type_data.needle_line.r_mod = r_mod;
    return ind;
}

lv_meter_indicator_t * lv_meter_add_needle_img(lv_obj_t * obj, lv_meter_scale_t * scale, const void * src,
                                               lv_coord_t pivot_x, lv_coord_t pivot_y)
{
    lv_meter_indicator_t * ind = add_indicator(obj, scale, LV_METER_INDICATOR_TYPE_NEEDLE_IMG);
    if(ind == nullptr) return nullptr;
    // Only the pointer is kept, so the source has to outlive the indicator's use.
    ind->type_data.needle_img.src = src;
    ind->type_data.needle_img.pivot = {pivot_x, pivot_y};
    return ind;
}

lv_meter_indicator_t * lv_meter_add_arc(lv_obj_t * obj, lv_meter_scale_t * scale, uint16_t width, lv_color_t color,
                                        int16_t r_mod)
{
    lv_meter_indicator_t * ind = add_indicator(obj, scale, LV_METER_INDICATOR_TYPE_ARC);
    if(ind == nullptr) return nullptr;
    ind->type_data.arc.width = width;
    ind->type_data.arc.color = color;
    ind->type_data.arc.r_mod = r_mod;
    return ind;
}

// This indicator draws nothing itself; it restyles the ticks whose values lie in its range, major
// ones included.
lv_meter_indicator_t * lv_meter_add_scale_lines(lv_obj_t * obj, lv_meter_scale_t * scale, lv_color_t color_start,
                                                lv_color_t color_end, bool local, int16_t width_mod)
{
    lv_meter_indicator_t * ind = add_indicator(obj, scale, LV_METER_INDICATOR_TYPE_SCALE_LINES);
    if(ind == nullptr) return nullptr;
    ind->type_data.scale_lines.color_start = color_start;
    ind->type_data.scale_lines.color_end = color_end;
    ind->type_data.scale_lines.local_grad = local ? 1 : 0;
    ind->type_data.scale_lines.width_mod = width_mod;
    return ind;
}

void lv_meter_set_indicator_value(lv_obj_t * obj, lv_meter_indicator_t * indic, int32_t value)
{
    /* Both ends: a needle points at the value; ranges set their ends one by one. */
    indic->start_value = value;
    indic->end_value = value;
    lv_obj_invalidate(obj);
}

void lv_meter_set_indicator_start_value(lv_obj_t * obj, lv_meter_indicator_t * indic, int32_t value)
{
    // The start is 0 until set. On a scale of 20 to 120 an arc given only an end value would begin
    // below the scale's first tick.
    indic->start_value = value;
    lv_obj_invalidate(obj);
}

void lv_meter_set_indicator_end_value(lv_obj_t * obj, lv_meter_indicator_t * indic, int32_t value)
{
    // Moves a needle, or one end of an arc or scale-line range, and leaves the start as it was.
    indic->end_value = value;
    lv_obj_invalidate(obj);
}

} // extern "C"

#endif /* LV_USE_METER */
