/*
 * Collects the changed areas of a display and redraws them into a draw buffer that the driver
 * flushes to the screen. _lv_inv_area records areas, and refresh_display, reached from the timer
 * or lv_refr_now, updates layouts, merges areas and renders them in parts that fit the buffer.
 * Each part is drawn from the back: background, the previous and active screens, then the top and
 * system layers. The areas and the rendering_in_progress flag live in the display, while disp_refr
 * names the display being refreshed.
 */
#include "lv_core_internal.h"
#include "draw/lv_draw_clip_scope.h"
#include "draw/lv_draw.h"
#include "draw/lv_draw_rect.h"
#include "draw/lv_img_cache.h"

#include <algorithm>
#include <cstring>

namespace {

lv_disp_t * disp_refr = nullptr;

// Merges overlapping areas in place. An absorbed area is only flagged in inv_area_joined, so
// indices stay stable and later loops must skip flagged entries.
void join_areas(lv_disp_t * disp)
{
    lv_area_t joined;
    for(uint32_t in = 0; in < disp->inv_p; in++) {
        if(disp->inv_area_joined[in]) continue;
        for(uint32_t from = 0; from < disp->inv_p; from++) {
            if(disp->inv_area_joined[from] || in == from) continue;
            // Two 10x10 areas overlapping by 5 columns join to 15x10 = 150 pixels, less than 200,
            // so they merge. If they share just one corner pixel, the join is 19x19 = 361 and they
            // stay apart.
            if(!_lv_area_is_on(&disp->inv_areas[in], &disp->inv_areas[from])) continue;
            _lv_area_join(&joined, &disp->inv_areas[in], &disp->inv_areas[from]);
            /* Merge only when it draws fewer pixels than the two apart. */
            if(lv_area_get_size(&joined) <
               lv_area_get_size(&disp->inv_areas[in]) + lv_area_get_size(&disp->inv_areas[from])) {
                lv_area_copy(&disp->inv_areas[in], &joined);
                disp->inv_area_joined[from] = 1;
            }
        }
    }
}

/* The deepest object that alone covers the area, so nothing below it must be drawn. */
lv_obj_t * get_top_obj(const lv_area_t * area, lv_obj_t * obj)
{
    // The object must contain the whole area. A child reaching outside this object isn't
    // considered for the part that lies outside.
    if(!_lv_area_is_in(area, &obj->coords, 0)) return nullptr;
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return nullptr;

    lv_cover_check_info_t info;
    // Starts as covering; a handler of the event lowers the result if the object is transparent,
    // rounded or masked.
    info.res = LV_COVER_RES_COVER;
    info.area = area;
    lv_event_send(obj, LV_EVENT_COVER_CHECK, &info);
    // A mask on this object affects its children too, so none of them may be taken as a cover
    // either.
    if(info.res == LV_COVER_RES_MASKED) return nullptr;

    lv_obj_t * found = nullptr;
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    // Later children are drawn on top, so the search runs from the last one and stops at the first
    // cover found.
    for(int32_t i = (int32_t)cnt - 1; i >= 0; i--) {
        found = get_top_obj(area, obj->spec_attr->children[i]);
        if(found) break;
    }
    if(found == nullptr && info.res == LV_COVER_RES_COVER) found = obj;
    return found;
}

void refr_obj(lv_draw_ctx_t * draw_ctx, lv_obj_t * obj)
{
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return;
    lv_obj_redraw(draw_ctx, obj);
}

// Draws top_obj with its subtree, then climbs to the root and adds what lies above it. The main
// drawing of the ancestors is skipped because top_obj hides it, but their post-draw events are
// still sent.
void refr_obj_and_children(lv_draw_ctx_t * draw_ctx, lv_obj_t * top_obj)
{
    if(top_obj == nullptr) return;
    refr_obj(draw_ctx, top_obj);

    /* Younger siblings of every ancestor are drawn over top_obj. */
    lv_obj_t * border_p = top_obj;
    for(lv_obj_t * parent = lv_obj_get_parent(top_obj); parent; parent = lv_obj_get_parent(parent)) {
        bool go = false;
        uint32_t cnt = lv_obj_get_child_cnt(parent);
        for(uint32_t i = 0; i < cnt; i++) {
            lv_obj_t * child = parent->spec_attr->children[i];
            if(!go) {
                // border_p is the branch already drawn. With children A, B, C and border_p = B, A
                // is skipped and only C is drawn.
                if(child == border_p) go = true;
            }
            else {
                refr_obj(draw_ctx, child);
            }
        }
        lv_event_send(parent, LV_EVENT_DRAW_POST_BEGIN, draw_ctx);
        lv_event_send(parent, LV_EVENT_DRAW_POST, draw_ctx);
        lv_event_send(parent, LV_EVENT_DRAW_POST_END, draw_ctx);
        border_p = parent;
    }
}

// Blocks until flushing is cleared, which the driver must do when its transfer ends. wait_cb, if
// set, runs on each turn and can yield the CPU.
void wait_flush(lv_disp_t * disp)
{
    lv_disp_draw_buf_t * db = disp->driver->draw_buf;
    while(db->flushing) {
        if(disp->driver->wait_cb) disp->driver->wait_cb(disp->driver);
    }
}

// Hands the finished part to the driver. With two buffers the next part can be drawn while this
// one is sent; with one buffer, refr_area_part waits before it draws again.
void flush(lv_disp_t * disp, lv_draw_ctx_t * draw_ctx)
{
    lv_disp_draw_buf_t * db = disp->driver->draw_buf;
    // The draw unit may still be writing pixels, so it must finish before the buffer is handed
    // over.
    if(draw_ctx->wait_for_finish) draw_ctx->wait_for_finish(draw_ctx);
    // The other buffer may still be in transfer, and only one flush can be tracked by the single
    // flag.
    if(db->buf1 && db->buf2) wait_flush(disp);
    db->flushing = 1;
    // Set only for the last part of the last area, so the driver can tell when the frame is
    // complete.
    db->flushing_last = (db->last_area && db->last_part) ? 1 : 0;
    if(disp->driver->flush_cb) {
        // The offset is applied to a copy, since buf_area is also the coordinate base for drawing.
        // With offset_x = 2, columns 0 to 9 are sent as 2 to 11.
        lv_area_t a = *draw_ctx->buf_area;
        a.x1 = (lv_coord_t)(a.x1 + disp->driver->offset_x);
        a.x2 = (lv_coord_t)(a.x2 + disp->driver->offset_x);
        a.y1 = (lv_coord_t)(a.y1 + disp->driver->offset_y);
        a.y2 = (lv_coord_t)(a.y2 + disp->driver->offset_y);
        disp->driver->flush_cb(disp->driver, &a, static_cast<lv_color_t *>(draw_ctx->buf));
    }
    else {
        // Nobody else would clear the flag without a flush callback, and the next wait_flush would
        // never end.
        db->flushing = 0;
    }
    if(db->buf1 && db->buf2) db->buf_act = db->buf_act == db->buf1 ? db->buf2 : db->buf1;
}

void refr_area_part(lv_disp_t * disp, lv_draw_ctx_t * draw_ctx)
{
    lv_disp_draw_buf_t * db = disp->driver->draw_buf;
    // With a single buffer, drawing now would overwrite pixels still being sent.
    if(db->buf1 && !db->buf2) wait_flush(disp);
    draw_ctx->buf = db->buf_act;
    if(draw_ctx->init_buf) draw_ctx->init_buf(draw_ctx);

    lv_obj_t * top_act = get_top_obj(draw_ctx->buf_area, lv_disp_get_scr_act(disp));
    lv_obj_t * top_prev = disp->prev_scr ? get_top_obj(draw_ctx->buf_area, disp->prev_scr) : nullptr;
    // The background is needed only if neither screen covers the part by itself.
    if(top_act == nullptr && top_prev == nullptr) {
        lv_draw_rect_dsc_t dsc;
        lv_draw_rect_dsc_init(&dsc);
        dsc.bg_color = disp->bg_color;
        dsc.bg_opa = disp->bg_opa;
        dsc.bg_img_src = disp->bg_img;
        dsc.bg_img_opa = LV_OPA_COVER;
        dsc.border_width = 0;
        if(draw_ctx->draw_bg) draw_ctx->draw_bg(draw_ctx, &dsc, draw_ctx->buf_area);
        else lv_draw_rect(draw_ctx, &dsc, draw_ctx->buf_area);
    }
    // The screen drawn second ends up in front, so this flag picks which one is on top during a
    // screen change. Without a covering object, drawing starts at the screen itself.
    if(disp->draw_prev_over_act) {
        refr_obj_and_children(draw_ctx, top_act ? top_act : disp->act_scr);
        if(disp->prev_scr) refr_obj_and_children(draw_ctx, top_prev ? top_prev : disp->prev_scr);
    }
    else {
        if(disp->prev_scr) refr_obj_and_children(draw_ctx, top_prev ? top_prev : disp->prev_scr);
        refr_obj_and_children(draw_ctx, top_act ? top_act : disp->act_scr);
    }
    // Layers come last so they stay above both screens; a missing layer is skipped by the null
    // check in refr_obj_and_children.
    refr_obj_and_children(draw_ctx, disp->top_layer);
    refr_obj_and_children(draw_ctx, disp->sys_layer);
    flush(disp, draw_ctx);
}

void refr_area(lv_disp_t * disp, const lv_area_t * area)
{
    lv_draw_ctx_t * draw_ctx = disp->driver->draw_ctx;
    lv_disp_draw_buf_t * db = disp->driver->draw_buf;

    // In this mode the given area is ignored and the whole display is drawn as one part.
    if(disp->driver->full_refresh) {
        lv_area_t full;
        lv_area_set(&full, 0, 0, (lv_coord_t)(lv_disp_get_hor_res(disp) - 1),
                    (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
        draw_ctx->buf_area = &full;
        draw_ctx->clip_area = &full;
        db->last_part = 1;
        refr_area_part(disp, draw_ctx);
        return;
    }

    lv_coord_t w = lv_area_get_width(area);
    lv_coord_t h = lv_area_get_height(area);
    lv_coord_t y2 = std::min<lv_coord_t>(area->y2, (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
    // db->size counts pixels. A buffer of 4800 pixels and an area 240 wide give 20 rows, so an
    // area 50 high is drawn as rows 0-19, 20-39 and 40-49. A buffer smaller than one row gives 0
    // and nothing is drawn.
    int32_t max_row = std::min<int32_t>((int32_t)(db->size / (uint32_t)w), h);
    if(max_row <= 0) return;

    lv_area_t sub;
    for(int32_t row = area->y1; row <= y2; row += max_row) {
        sub.x1 = area->x1;
        sub.x2 = area->x2;
        sub.y1 = (lv_coord_t)row;
        sub.y2 = (lv_coord_t)std::min<int32_t>(row + max_row - 1, y2);
        draw_ctx->buf_area = &sub;
        draw_ctx->clip_area = &sub;
        db->last_part = sub.y2 == y2 ? 1 : 0;
        refr_area_part(disp, draw_ctx);
    }
}

void refr_invalid_areas(lv_disp_t * disp)
{
    if(disp->inv_p == 0) return;
    // The last area that will really be drawn is found first, since entries at the end may have
    // been merged away. Otherwise the final flush might never be marked as last.
    int32_t last_i = -1;
    for(int32_t i = (int32_t)disp->inv_p - 1; i >= 0; i--) {
        if(disp->inv_area_joined[i] == 0) {
            last_i = i;
            break;
        }
    }
    if(disp->driver->render_start_cb) disp->driver->render_start_cb(disp->driver);
    _lv_img_cache_frame_begin();
    disp->driver->draw_buf->last_area = 0;
    disp->driver->draw_buf->last_part = 0;
    // While this is set, _lv_inv_area ignores requests and refresh_display returns at once, so the
    // area list can't change under the loop.
    disp->rendering_in_progress = 1;
    for(int32_t i = 0; i < (int32_t)disp->inv_p; i++) {
        if(disp->inv_area_joined[i]) continue;
        disp->driver->draw_buf->last_area = i == last_i ? 1 : 0;
        disp->driver->draw_buf->last_part = 0;
        refr_area(disp, &disp->inv_areas[i]);
        // The first area already redrew the whole display.
        if(disp->driver->full_refresh) break;
    }
    disp->rendering_in_progress = 0;
}

void refresh_display(lv_disp_t * disp)
{
    /* A redraw asked for from inside a redraw (e.g. by a draw event) would reuse the buffer being drawn. */
    if(disp->rendering_in_progress) return;
    disp_refr = disp;
    // Layouts are settled before areas are merged, so areas invalidated by moved objects still
    // count for this refresh.
    if(disp->act_scr) lv_obj_update_layout(disp->act_scr);
    if(disp->prev_scr) lv_obj_update_layout(disp->prev_scr);
    if(disp->top_layer) lv_obj_update_layout(disp->top_layer);
    if(disp->sys_layer) lv_obj_update_layout(disp->sys_layer);

    // Without an active screen the pending areas are dropped, not kept for later.
    if(disp->act_scr == nullptr) {
        disp->inv_p = 0;
        disp_refr = nullptr;
        return;
    }
    join_areas(disp);
    uint32_t start = lv_tick_get();
    // Counted after merging, so absorbed areas aren't reported twice. The figure is the size of
    // the areas, not the number of pixels drawn by overlapping objects.
    uint32_t px = 0;
    for(uint32_t i = 0; i < disp->inv_p; i++) {
        if(!disp->inv_area_joined[i]) px += lv_area_get_size(&disp->inv_areas[i]);
    }
    refr_invalid_areas(disp);
    if(px && disp->driver->monitor_cb) disp->driver->monitor_cb(disp->driver, lv_tick_elaps(start), px);
    // The joined flags must be cleared with the areas, or a new area in a reused slot could be
    // taken as merged.
    if(disp->inv_p != 0) {
        std::memset(disp->inv_areas, 0, sizeof(disp->inv_areas));
        std::memset(disp->inv_area_joined, 0, sizeof(disp->inv_area_joined));
        disp->inv_p = 0;
    }
    disp_refr = nullptr;
}

} // namespace

extern "C" {

void _lv_refr_init(void)
{
    disp_refr = nullptr;
}

void lv_refr_now(lv_disp_t * disp)
{
    // Animations are brought up to date first, so the redraw shows their current values.
    lv_anim_refr_now();
    if(disp) {
        refresh_display(disp);
        return;
    }
    for(lv_disp_t * d = lv_disp_get_next(nullptr); d; d = lv_disp_get_next(d)) refresh_display(d);
}

// Draws one object in the order main, children, post, with the clip area narrowed for each stage.
// The hidden flag is checked by refr_obj, not here.
void lv_obj_redraw(lv_draw_ctx_t * draw_ctx, lv_obj_t * obj)
{
    lv_draw_clip_scope clip_scope(draw_ctx);
    // The incoming clip is kept as the base for both intersections below; using the narrowed one
    // would cut children by the object's own drawing area.
    const lv_area_t * clip_ori = clip_scope.saved();
    lv_area_t ext;
    lv_obj_get_coords(obj, &ext);
    lv_coord_t ext_size = _lv_obj_get_ext_draw_size(obj);
    // Shadows and outlines can reach past the coordinates, so the object's own drawing gets a
    // larger area. Children are normally clipped to the plain coordinates instead.
    lv_area_increase(&ext, ext_size, ext_size);

    lv_area_t clip_obj;
    bool visible = _lv_area_intersect(&clip_obj, clip_ori, &ext);
    bool overflow = lv_obj_has_flag(obj, LV_OBJ_FLAG_OVERFLOW_VISIBLE);
    // An object out of view can still have visible children if overflow is allowed, so only then
    // does the work go on.
    if(!visible && !overflow) return;

    if(visible) {
        clip_scope.set(&clip_obj);
        lv_event_send(obj, LV_EVENT_DRAW_MAIN_BEGIN, draw_ctx);
        lv_event_send(obj, LV_EVENT_DRAW_MAIN, draw_ctx);
        lv_event_send(obj, LV_EVENT_DRAW_MAIN_END, draw_ctx);
    }

    lv_area_t clip_children;
    bool refr_children = true;
    if(overflow) clip_children = *clip_ori;
    else refr_children = _lv_area_intersect(&clip_children, clip_ori, &obj->coords);

    if(refr_children) {
        clip_scope.set(&clip_children);
        uint32_t cnt = lv_obj_get_child_cnt(obj);
        for(uint32_t i = 0; i < cnt; i++) refr_obj(draw_ctx, obj->spec_attr->children[i]);
    }

    if(visible) {
        // The children stage changed the clip, and post drawing such as a scrollbar needs the
        // object's own one back.
        clip_scope.set(&clip_obj);
        lv_event_send(obj, LV_EVENT_DRAW_POST_BEGIN, draw_ctx);
        lv_event_send(obj, LV_EVENT_DRAW_POST, draw_ctx);
        lv_event_send(obj, LV_EVENT_DRAW_POST_END, draw_ctx);
    }
}

// Adds an area to the display's list and wakes the refresh timer. A null display means the default
// one, and a null area discards everything pending.
void _lv_inv_area(lv_disp_t * disp, const lv_area_t * area_p)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp == nullptr) return;
    if(!lv_disp_is_invalidation_enabled(disp)) return;
    if(disp->rendering_in_progress) return;
    if(area_p == nullptr) {
        disp->inv_p = 0;
        return;
    }

    lv_area_t scr_area;
    lv_area_set(&scr_area, 0, 0, (lv_coord_t)(lv_disp_get_hor_res(disp) - 1),
                (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
    lv_area_t com;
    // Areas wholly off the display are dropped, and others are cut to it: x from -5 to 10 becomes
    // 0 to 10.
    if(!_lv_area_intersect(&com, area_p, &scr_area)) return;

    if(disp->driver->full_refresh) {
        disp->inv_areas[0] = scr_area;
        disp->inv_p = 1;
        if(disp->refr_timer) lv_timer_resume(disp->refr_timer);
        return;
    }
    // The driver may widen the area here, for example to whole bytes, so the containment test
    // below must use the rounded result.
    if(disp->driver->rounder_cb) disp->driver->rounder_cb(disp->driver, &com);

    for(uint32_t i = 0; i < disp->inv_p; i++) {
        if(_lv_area_is_in(&com, &disp->inv_areas[i], 0)) return;
    }
    if(disp->inv_p < LV_INV_BUF_SIZE) {
        lv_area_copy(&disp->inv_areas[disp->inv_p], &com);
    }
    else {
        /* Too many small areas: one redraw of everything is cheaper to track. */
        disp->inv_p = 0;
        // inv_p is 0 at this point, so the shared lines below clear flag 0 and leave a list of
        // exactly one area.
        lv_area_copy(&disp->inv_areas[0], &scr_area);
    }
    disp->inv_area_joined[disp->inv_p] = 0;
    disp->inv_p++;
    if(disp->refr_timer) lv_timer_resume(disp->refr_timer);
}

lv_disp_t * _lv_refr_get_disp_refreshing(void)
{
    return disp_refr;
}

void _lv_refr_set_disp_refreshing(lv_disp_t * disp)
{
    disp_refr = disp;
}

void _lv_disp_refr_timer(lv_timer_t * timer)
{
    // Without a timer the default display is refreshed, so this can also be called directly.
    lv_disp_t * disp = timer ? static_cast<lv_disp_t *>(timer->user_data) : lv_disp_get_default();
    if(disp == nullptr) return;
    refresh_display(disp);
}

} // extern "C"
