#include "lv_core_internal.h"

#if LV_USE_FLEX /* lv_conf.h leaves the flex layout out when 0 */
#include "lv_flex.h"

#include "misc/lv_mem_allocator.h"

#include <algorithm>
#include <span>

extern "C" {
// These ids are zero until lv_flex_init fills them in. A layout id of zero means the layout is not
// registered.
uint16_t LV_LAYOUT_FLEX;
lv_style_prop_t LV_STYLE_FLEX_FLOW;
lv_style_prop_t LV_STYLE_FLEX_MAIN_PLACE;
lv_style_prop_t LV_STYLE_FLEX_CROSS_PLACE;
lv_style_prop_t LV_STYLE_FLEX_TRACK_PLACE;
lv_style_prop_t LV_STYLE_FLEX_GROW;
}

namespace {

// The container's flex styles, read once per pass. The main axis runs along a track and the cross
// axis from track to track. The rev member matters only while the children are listed; after that
// the list is already in placing order.
struct Flex {
    bool row;
    bool wrap;
    bool rev;
    lv_flex_align_t main_place;
    lv_flex_align_t cross_place;
    lv_flex_align_t track_place;
};

/* A run of consecutive items, kept as positions in the item list. */
struct Track {
    // Positions in the item list, which must not change once tracks have been cut from it.
    size_t first = 0;
    size_t count = 0;
    // Growing items count as zero here until their share is handed out, then the share is added.
    lv_coord_t main_size = 0; /* sum of the fixed item sizes and gaps */
    lv_coord_t cross_size = 0;
    // Sum of the grow values in the track; zero means no item takes free space.
    uint32_t grow_sum = 0;
};

lv_coord_t main_size(const Flex & f, const lv_obj_t * o)
{
    return f.row ? lv_obj_get_width(o) : lv_obj_get_height(o);
}

lv_coord_t cross_size(const Flex & f, const lv_obj_t * o)
{
    return f.row ? lv_obj_get_height(o) : lv_obj_get_width(o);
}

/* Start offset and extra gap that spread free space according to a placement. */
void place_content(lv_flex_align_t place, lv_coord_t max_size, lv_coord_t content_size, uint32_t item_cnt,
                   lv_coord_t * start_pos, lv_coord_t * gap)
{
    // Spreading needs at least two items, and SPACE_BETWEEN would divide by zero with one. A
    // single item of 40 in a space of 100 is centred instead and starts at 30.
    if(item_cnt <= 1) {
        switch(place) {
            case LV_FLEX_ALIGN_SPACE_BETWEEN:
            case LV_FLEX_ALIGN_SPACE_AROUND:
            case LV_FLEX_ALIGN_SPACE_EVENLY:
                place = LV_FLEX_ALIGN_CENTER;
                break;
            default:
                break;
        }
    }
    // The content size already contains the normal gaps, so the gap worked out below comes on top
    // of them. With content larger than the space this is negative, and CENTER then overhangs on
    // both sides: 140 in 100 starts at -20.
    lv_coord_t free_space = (lv_coord_t)(max_size - content_size);
    // The start offset is added to, not set, so the caller must initialise it. With 60 free and 3
    // items, SPACE_BETWEEN gives a gap of 30 and leaves the start alone, SPACE_AROUND a gap of 20
    // and a start of 10, SPACE_EVENLY 15 for both. Divisions round down, so a few pixels may stay
    // unused at the end.
    switch(place) {
        case LV_FLEX_ALIGN_CENTER:
            *gap = 0;
            *start_pos = (lv_coord_t)(*start_pos + free_space / 2);
            break;
        case LV_FLEX_ALIGN_END:
            *gap = 0;
            *start_pos = (lv_coord_t)(*start_pos + free_space);
            break;
        case LV_FLEX_ALIGN_SPACE_BETWEEN:
            *gap = (lv_coord_t)(free_space / (lv_coord_t)(item_cnt - 1));
            break;
        case LV_FLEX_ALIGN_SPACE_AROUND:
            *gap = (lv_coord_t)(free_space / (lv_coord_t)item_cnt);
            *start_pos = (lv_coord_t)(*start_pos + *gap / 2);
            break;
        case LV_FLEX_ALIGN_SPACE_EVENLY:
            *gap = (lv_coord_t)(free_space / (lv_coord_t)(item_cnt + 1));
            *start_pos = (lv_coord_t)(*start_pos + *gap);
            break;
        default:
            *gap = 0;
            break;
    }
}

// Gives a growing item its share of the track. An unchanged size returns early, which avoids a
// needless redraw and event.
void set_item_main_size(const Flex & f, lv_obj_t * item, lv_coord_t size)
{
    if(main_size(f, item) == size) return;
    // The old area must be marked before the coordinates change and the new one afterwards, or
    // remains of the old size could stay on the screen.
    lv_obj_invalidate(item);
    lv_area_t old;
    lv_obj_get_coords(item, &old);
    if(f.row) {
        // Marks the width as decided by the layout. flex_update looks at this bit to give the item
        // its own size back once it stops growing.
        item->w_layout = 1;
        // Both edges belong to the item, hence the minus one: x1 of 10 and a size of 50 give x2 of
        // 59.
        item->coords.x2 = (lv_coord_t)(item->coords.x1 + size - 1);
    }
    else {
        item->h_layout = 1;
        item->coords.y2 = (lv_coord_t)(item->coords.y1 + size - 1);
    }
    // Sent after the coordinates are updated, so handlers see the new size on the item and the old
    // area in param.
    lv_event_send(item, LV_EVENT_SIZE_CHANGED, &old);
    lv_obj_invalidate(item);
}

// Works with the distance to the target position, because the children hold absolute coordinates
// too and have to travel the same way. An item already in place costs no redraw.
void move_item(lv_obj_t * item, lv_coord_t x, lv_coord_t y)
{
    lv_coord_t dx = (lv_coord_t)(x - item->coords.x1);
    lv_coord_t dy = (lv_coord_t)(y - item->coords.y1);
    if(dx == 0 && dy == 0) return;
    lv_obj_invalidate(item);
    lv_area_move(&item->coords, dx, dy);
    lv_obj_move_children_by(item, dx, dy, false);
    lv_obj_invalidate(item);
}

/* What the container's styles ask of its layout. */
struct FlexSetup {
    Flex f;
    lv_coord_t item_gap;
    lv_coord_t track_gap;
    bool main_content; /* sized by its items along the main axis */
    bool cross_content;
    lv_coord_t max_main;
    lv_coord_t max_cross;
};

FlexSetup read_setup(lv_obj_t * cont)
{
    FlexSetup s;
    Flex & f = s.f;
    lv_flex_flow_t flow = lv_obj_get_style_flex_flow(cont, LV_PART_MAIN);
    f.row = (flow & _LV_FLEX_COLUMN) == 0;
    f.wrap = (flow & _LV_FLEX_WRAP) != 0;
    f.rev = (flow & _LV_FLEX_REVERSE) != 0;
    f.main_place = lv_obj_get_style_flex_main_place(cont, LV_PART_MAIN);
    f.cross_place = lv_obj_get_style_flex_cross_place(cont, LV_PART_MAIN);
    f.track_place = lv_obj_get_style_flex_track_place(cont, LV_PART_MAIN);

    s.item_gap = f.row ? lv_obj_get_style_pad_column(cont, LV_PART_MAIN) : lv_obj_get_style_pad_row(cont, LV_PART_MAIN);
    s.track_gap =
        f.row ? lv_obj_get_style_pad_row(cont, LV_PART_MAIN) : lv_obj_get_style_pad_column(cont, LV_PART_MAIN);

    const lv_coord_t w_set = lv_obj_get_style_width(cont, LV_PART_MAIN);
    const lv_coord_t h_set = lv_obj_get_style_height(cont, LV_PART_MAIN);
    const bool w_content = w_set == LV_SIZE_CONTENT && !cont->w_layout;
    const bool h_content = h_set == LV_SIZE_CONTENT && !cont->h_layout;
    s.main_content = f.row ? w_content : h_content;
    s.cross_content = f.row ? h_content : w_content;
    /* A container sized by its children cannot wrap them. */
    if(s.main_content) f.wrap = false;

    s.max_main = f.row ? lv_obj_get_content_width(cont) : lv_obj_get_content_height(cont);
    s.max_cross = f.row ? lv_obj_get_content_height(cont) : lv_obj_get_content_width(cont);
    return s;
}

/* All memory is taken before the first item changes: refused, the children stay where they are. */
bool collect_items(lv_obj_t * cont, const Flex & f, lv_mem_vector<lv_obj_t *> & items, lv_mem_vector<Track> & tracks)
{
    return lv_mem_try([&] {
        uint32_t cnt = lv_obj_get_child_cnt(cont);
        for(uint32_t i = 0; i < cnt; i++) {
            lv_obj_t * child = cont->spec_attr->children[f.rev ? cnt - 1 - i : i];
            if(lv_obj_is_layout_positioned(child)) items.push_back(child);
        }
        tracks.reserve(items.size()); /* at most one track per item */
    });
}

/* Items go into a track until the next would not fit the main size (when wrapping). */
void break_into_tracks(const FlexSetup & s, const lv_mem_vector<lv_obj_t *> & items, lv_mem_vector<Track> & tracks)
{
    const Flex & f = s.f;
    Track cur;
    for(size_t k = 0; k < items.size(); k++) {
        lv_obj_t * item = items[k];
        uint8_t grow = lv_obj_get_style_flex_grow(item, LV_PART_MAIN);
        if(grow == 0) {
            /* Let a formerly growing item go back to its own size. */
            if(f.row ? item->w_layout : item->h_layout) {
                if(f.row) item->w_layout = 0;
                else item->h_layout = 0;
                lv_obj_refr_size(item);
            }
        }
        lv_coord_t size = grow ? 0 : main_size(f, item);
        lv_coord_t next = cur.main_size + (cur.count == 0 ? 0 : s.item_gap) + size;
        if(f.wrap && cur.count != 0 && next > s.max_main) {
            tracks.push_back(cur); /* reserved: cannot throw */
            cur = Track();
            cur.first = k;
            next = size;
        }
        cur.main_size = next;
        cur.count++;
        cur.grow_sum += grow;
        cur.cross_size = std::max(cur.cross_size, cross_size(f, item));
    }
    if(cur.count != 0) tracks.push_back(cur);
}

/* Growing items share the track's free main size by their grow weights. */
void grow_items(const FlexSetup & s, Track & t, std::span<lv_obj_t * const> members)
{
    if(t.grow_sum == 0) return;
    lv_coord_t free_main = std::max(0, s.max_main - t.main_size);
    lv_coord_t grown_total = 0;
    uint32_t grow_seen = 0;
    for(lv_obj_t * item : members) {
        uint8_t grow = lv_obj_get_style_flex_grow(item, LV_PART_MAIN);
        if(grow == 0) continue;
        grow_seen += grow;
        /* Hand out the rounding remainder so the items fill the track exactly. */
        lv_coord_t upto = static_cast<lv_coord_t>(int64_t{free_main} * grow_seen / t.grow_sum);
        set_item_main_size(s.f, item, upto - grown_total);
        grown_total = upto;
    }
    t.main_size += grown_total;
}

/* Places one track's items along the main axis and inside the track across it. */
void place_track(const FlexSetup & s, const Track & t, std::span<lv_obj_t * const> members, lv_point_t origin,
                 lv_coord_t cross_pos)
{
    const Flex & f = s.f;
    lv_coord_t main_pos = 0;
    lv_coord_t extra_gap = 0;
    if(!s.main_content) place_content(f.main_place, s.max_main, t.main_size, t.count, &main_pos, &extra_gap);

    for(lv_obj_t * item : members) {
        lv_coord_t cs = cross_size(f, item);
        lv_coord_t cross_ofs = 0;
        switch(f.cross_place) {
            case LV_FLEX_ALIGN_CENTER:
                cross_ofs = (t.cross_size - cs) / 2;
                break;
            case LV_FLEX_ALIGN_END:
                cross_ofs = t.cross_size - cs;
                break;
            default:
                break;
        }
        lv_coord_t tx = lv_obj_get_style_translate_x(item, LV_PART_MAIN);
        lv_coord_t ty = lv_obj_get_style_translate_y(item, LV_PART_MAIN);
        if(f.row) move_item(item, origin.x + main_pos + tx, origin.y + cross_pos + cross_ofs + ty);
        else move_item(item, origin.x + cross_pos + cross_ofs + tx, origin.y + main_pos + ty);
        main_pos += main_size(f, item) + s.item_gap + extra_gap;
    }
}

void flex_update(lv_obj_t * cont, void * user_data)
{
    LV_UNUSED(user_data);
    FlexSetup s = read_setup(cont);

    lv_mem_vector<lv_obj_t *> items;
    lv_mem_vector<Track> tracks;
    if(!collect_items(cont, s.f, items, tracks)) return;
    break_into_tracks(s, items, tracks);
    if(tracks.empty()) return;
    auto members = [&items](const Track & t) { return std::span<lv_obj_t * const>(items.data() + t.first, t.count); };

    /* A single track fills the whole cross size of a container that has a size of its own. */
    if(tracks.size() == 1 && !s.f.wrap && !s.cross_content)
        tracks[0].cross_size = std::max(tracks[0].cross_size, s.max_cross);

    lv_coord_t total_cross = s.track_gap * static_cast<lv_coord_t>(tracks.size() - 1);
    for(const Track & t : tracks) total_cross += t.cross_size;

    const lv_coord_t bw = lv_obj_get_style_border_width(cont, LV_PART_MAIN);
    const lv_point_t origin = {
        cont->coords.x1 + lv_obj_get_style_pad_left(cont, LV_PART_MAIN) + bw - lv_obj_get_scroll_x(cont),
        cont->coords.y1 + lv_obj_get_style_pad_top(cont, LV_PART_MAIN) + bw - lv_obj_get_scroll_y(cont)};

    lv_coord_t cross_pos = 0;
    lv_coord_t track_extra_gap = 0;
    if(!s.cross_content)
        place_content(s.f.track_place, s.max_cross, total_cross, static_cast<uint32_t>(tracks.size()), &cross_pos,
                      &track_extra_gap);

    for(Track & t : tracks) {
        grow_items(s, t, members(t));
        place_track(s, t, members(t), origin, cross_pos);
        cross_pos += t.cross_size + s.track_gap + track_extra_gap;
    }

    /* The container may be sized by the children just placed. */
    if(lv_obj_get_style_width(cont, LV_PART_MAIN) == LV_SIZE_CONTENT ||
       lv_obj_get_style_height(cont, LV_PART_MAIN) == LV_SIZE_CONTENT)
        lv_obj_refr_size(cont);
}

// All flex properties, enums included, are stored in the num member, which the getters read back.
void set_style_num(lv_style_t * style, lv_style_prop_t prop, int32_t v)
{
    lv_style_value_t val;
    val.num = v;
    lv_style_set_prop(style, prop, val);
}

void set_obj_num(lv_obj_t * obj, lv_style_prop_t prop, int32_t v, uint32_t selector)
{
    lv_style_value_t val;
    val.num = v;
    lv_obj_set_local_style_prop(obj, prop, val, selector);
}

} // namespace

extern "C" {

// Once the layout has an id, further calls do nothing, so the properties are not registered twice.
void lv_flex_init(void)
{
    /* A refused registration is tried again by the next lv_init. */
    if(LV_LAYOUT_FLEX != 0) return;
    LV_LAYOUT_FLEX = (uint16_t)lv_layout_register(flex_update, nullptr);
    if(LV_LAYOUT_FLEX == 0) return;
    LV_STYLE_FLEX_FLOW = lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR);
    LV_STYLE_FLEX_MAIN_PLACE = lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR);
    LV_STYLE_FLEX_CROSS_PLACE = lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR);
    LV_STYLE_FLEX_TRACK_PLACE = lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR);
    // The grow value is set on the child but read by the parent's layout, so a change has to
    // refresh the parent as well.
    LV_STYLE_FLEX_GROW = lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR | LV_STYLE_PROP_PARENT_LAYOUT_REFR);
}

// Also switches the object to the flex layout; selector 0 addresses the main part in its default
// state.
void lv_obj_set_flex_flow(lv_obj_t * obj, lv_flex_flow_t flow)
{
    lv_obj_set_style_flex_flow(obj, flow, 0);
    lv_obj_set_style_layout(obj, LV_LAYOUT_FLEX, 0);
}

// Sets all three placements and, like lv_obj_set_flex_flow, turns the layout on.
void lv_obj_set_flex_align(lv_obj_t * obj, lv_flex_align_t main_place, lv_flex_align_t cross_place,
                           lv_flex_align_t track_cross_place)
{
    lv_obj_set_style_flex_main_place(obj, main_place, 0);
    lv_obj_set_style_flex_cross_place(obj, cross_place, 0);
    lv_obj_set_style_flex_track_place(obj, track_cross_place, 0);
    lv_obj_set_style_layout(obj, LV_LAYOUT_FLEX, 0);
}

// Leaves the object's own layout alone, since the value concerns its place in the parent. A value
// of 0 stops the growing, and an item of 2 gets twice the share of an item of 1.
void lv_obj_set_flex_grow(lv_obj_t * obj, uint8_t grow)
{
    lv_obj_set_style_flex_grow(obj, grow, 0);
    // A screen has no parent to lay out again.
    if(obj->parent) lv_obj_mark_layout_as_dirty(obj->parent);
}

// The lv_style_set_ functions only store the property in a style; the layout itself has to be
// selected separately. Called before lv_flex_init they would use an id of zero.
void lv_style_set_flex_flow(lv_style_t * style, lv_flex_flow_t value)
{
    set_style_num(style, LV_STYLE_FLEX_FLOW, value);
}
void lv_style_set_flex_main_place(lv_style_t * style, lv_flex_align_t value)
{
    set_style_num(style, LV_STYLE_FLEX_MAIN_PLACE, value);
}
void lv_style_set_flex_cross_place(lv_style_t * style, lv_flex_align_t value)
{
    set_style_num(style, LV_STYLE_FLEX_CROSS_PLACE, value);
}
void lv_style_set_flex_track_place(lv_style_t * style, lv_flex_align_t value)
{
    set_style_num(style, LV_STYLE_FLEX_TRACK_PLACE, value);
}
void lv_style_set_flex_grow(lv_style_t * style, uint8_t value)
{
    set_style_num(style, LV_STYLE_FLEX_GROW, value);
}

// Writes a local style property for the given selector and, unlike lv_obj_set_flex_flow, does not
// choose the layout.
void lv_obj_set_style_flex_flow(lv_obj_t * obj, lv_flex_flow_t value, uint32_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_FLOW, value, selector);
}
void lv_obj_set_style_flex_main_place(lv_obj_t * obj, lv_flex_align_t value, uint32_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_MAIN_PLACE, value, selector);
}
void lv_obj_set_style_flex_cross_place(lv_obj_t * obj, lv_flex_align_t value, uint32_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_CROSS_PLACE, value, selector);
}
void lv_obj_set_style_flex_track_place(lv_obj_t * obj, lv_flex_align_t value, uint32_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_TRACK_PLACE, value, selector);
}
void lv_obj_set_style_flex_grow(lv_obj_t * obj, uint8_t value, uint32_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_GROW, value, selector);
}

// The getters resolve the property for the given part and cast the stored number back to its type.
lv_flex_flow_t lv_obj_get_style_flex_flow(const lv_obj_t * obj, uint32_t part)
{
    return (lv_flex_flow_t)lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_FLOW).num;
}
lv_flex_align_t lv_obj_get_style_flex_main_place(const lv_obj_t * obj, uint32_t part)
{
    return (lv_flex_align_t)lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_MAIN_PLACE).num;
}
lv_flex_align_t lv_obj_get_style_flex_cross_place(const lv_obj_t * obj, uint32_t part)
{
    return (lv_flex_align_t)lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_CROSS_PLACE).num;
}
lv_flex_align_t lv_obj_get_style_flex_track_place(const lv_obj_t * obj, uint32_t part)
{
    return (lv_flex_align_t)lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_TRACK_PLACE).num;
}
uint8_t lv_obj_get_style_flex_grow(const lv_obj_t * obj, uint32_t part)
{
    return (uint8_t)lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_GROW).num;
}

} // extern "C"

#endif /* LV_USE_FLEX */
