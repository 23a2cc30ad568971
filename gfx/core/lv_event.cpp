/*
 * Delivers events to an object's callbacks and its class, and gives handlers typed access to the
 * event's parameter. lv_event_send puts the event on its stack and links it into event_head;
 * event_send_core then runs the preprocess callbacks, the class handler and the ordinary
 * callbacks, and climbs to the parent if the event bubbles. When an object is deleted meanwhile,
 * _lv_event_mark_deleted flags the events in that list, and delivery ends with LV_RES_INV, which
 * tells the sender not to touch the object again.
 */
#include "lv_core_internal.h"
#include "misc/lv_mem.h"
#include "lv_obj_draw.h"

#include <cstdlib>
#include <cstring>

namespace {

/* Events being delivered, innermost first, so deleting an object can mark them. */
lv_event_t * event_head = nullptr;
uint32_t last_registered_id = _LV_EVENT_LAST;

// The listed codes concern one object's drawing, size, style, children or lifetime, so they stay
// there even with the bubble flag set. For other codes the flag is read from the object reached so
// far, so each ancestor decides about the next step up.
bool event_is_bubbled(const lv_event_t * e)
{
    if(e->stop_bubbling) return false;
    switch(e->code) {
        case LV_EVENT_HIT_TEST:
        case LV_EVENT_COVER_CHECK:
        case LV_EVENT_REFR_EXT_DRAW_SIZE:
        case LV_EVENT_DRAW_MAIN_BEGIN:
        case LV_EVENT_DRAW_MAIN:
        case LV_EVENT_DRAW_MAIN_END:
        case LV_EVENT_DRAW_POST_BEGIN:
        case LV_EVENT_DRAW_POST:
        case LV_EVENT_DRAW_POST_END:
        case LV_EVENT_DRAW_PART_BEGIN:
        case LV_EVENT_DRAW_PART_END:
        case LV_EVENT_REFRESH:
        case LV_EVENT_DELETE:
        case LV_EVENT_CHILD_CREATED:
        case LV_EVENT_CHILD_DELETED:
        case LV_EVENT_CHILD_CHANGED:
        case LV_EVENT_SIZE_CHANGED:
        case LV_EVENT_STYLE_CHANGED:
        case LV_EVENT_GET_SELF_SIZE:
            return false;
        default:
            break;
    }
    return lv_obj_has_flag(e->current_target, LV_OBJ_FLAG_EVENT_BUBBLE);
}

struct _lv_event_dsc_t * get_dsc(lv_obj_t * obj, uint32_t id)
{
    if(obj->spec_attr == nullptr || id >= obj->spec_attr->event_dsc_cnt) return nullptr;
    return &obj->spec_attr->event_dsc[id];
}

// Called twice per object: first for the callbacks registered with LV_EVENT_PREPROCESS, then for
// the rest. Within a pass they run in the order they were added.
lv_res_t call_user_callbacks(lv_event_t * e, bool preprocess)
{
    uint32_t i = 0;
    struct _lv_event_dsc_t * dsc = get_dsc(e->current_target, 0);
    while(dsc) {
        bool pre = (dsc->filter & LV_EVENT_PREPROCESS) != 0;
        // The flag is taken off before comparing, so a filter of LV_EVENT_CLICKED |
        // LV_EVENT_PREPROCESS still matches LV_EVENT_CLICKED.
        uint32_t filter = dsc->filter & ~LV_EVENT_PREPROCESS;
        if(dsc->cb && pre == preprocess && (filter == LV_EVENT_ALL || filter == (uint32_t)e->code)) {
            e->user_data = dsc->user_data;
            dsc->cb(e);
            // Checked before the object is used again, since its memory may be gone; the event
            // itself lives on the sender's stack and can still be read.
            if(e->deleted) return LV_RES_INV;
            // The object still exists, hence OK; event_send_core reads the flag itself and then
            // neither continues nor bubbles.
            if(e->stop_processing) return LV_RES_OK;
        }
        i++;
        // Fetched again by index, because a callback that adds another one can make the array
        // move.
        dsc = get_dsc(e->current_target, i);
    }
    return LV_RES_OK;
}

lv_res_t event_send_core(lv_event_t * e)
{
    lv_res_t res = call_user_callbacks(e, true);
    if(res != LV_RES_OK || e->stop_processing) return res;

    /* The class's own behaviour belongs to the object itself, not to ancestors the event bubbles to. */
    if(e->current_target == e->target) {
        res = lv_obj_event_base(nullptr, e);
        if(res != LV_RES_OK) return res;
    }

    res = call_user_callbacks(e, false);
    if(res != LV_RES_OK || e->stop_processing) return res;

    if(e->current_target->parent && event_is_bubbled(e)) {
        // Only current_target climbs; target keeps naming the object the event was sent to. The
        // same event is passed on, so its stop and deleted flags hold for the ancestors too.
        e->current_target = e->current_target->parent;
        res = event_send_core(e);
        if(res != LV_RES_OK) return LV_RES_INV;
    }
    return LV_RES_OK;
}

} // namespace

extern "C" {

lv_res_t lv_event_send(lv_obj_t * obj, lv_event_code_t event_code, void * param)
{
    if(obj == nullptr) return LV_RES_OK;
    lv_event_t e;
    std::memset(&e, 0, sizeof(e));
    e.target = obj;
    e.current_target = obj;
    e.code = event_code;
    e.param = param;
    // A handler that sends another event puts it in front of this one, so the list mirrors the
    // nesting of calls. It has to be unlinked before returning, as `e` ends with this function.
    e.prev = event_head;
    event_head = &e;
    lv_res_t res = event_send_core(&e);
    event_head = e.prev;
    return res;
}

// A null class starts at the object's own class; a class handler passes its own class to continue
// with the one below it. Classes without a handler are skipped, and reaching the end of the chain
// counts as success.
lv_res_t lv_obj_event_base(const lv_obj_class_t * class_p, lv_event_t * e)
{
    const lv_obj_class_t * base = class_p == nullptr ? e->current_target->class_p : class_p->base_class;
    while(base && base->event_cb == nullptr) base = base->base_class;
    if(base == nullptr) return LV_RES_OK;
    base->event_cb(base, e);
    return e->deleted ? LV_RES_INV : LV_RES_OK;
}

lv_obj_t * lv_event_get_target(lv_event_t * e)
{
    return e->target;
}

lv_obj_t * lv_event_get_current_target(lv_event_t * e)
{
    return e->current_target;
}

lv_event_code_t lv_event_get_code(lv_event_t * e)
{
    return (lv_event_code_t)(e->code & ~LV_EVENT_PREPROCESS);
}

void * lv_event_get_param(lv_event_t * e)
{
    return e->param;
}

// Set anew before each callback, so a callback reads the value it was registered with.
void * lv_event_get_user_data(lv_event_t * e)
{
    return e->user_data;
}

void lv_event_stop_bubbling(lv_event_t * e)
{
    e->stop_bubbling = 1;
}

void lv_event_stop_processing(lv_event_t * e)
{
    e->stop_processing = 1;
}

// Ids count up from _LV_EVENT_LAST + 1 and are not given back.
uint32_t lv_event_register_id(void)
{
    return ++last_registered_id;
}

// Goes through the whole list, since outer events may concern the same object as the innermost.
// Both pointers are compared because they differ once an event has bubbled.
void _lv_event_mark_deleted(lv_obj_t * obj)
{
    for(lv_event_t * e = event_head; e; e = e->prev) {
        if(e->current_target == obj || e->target == obj) e->deleted = 1;
    }
}

// Registering the same callback twice makes it run twice. The returned pointer leads into the
// object's array, so it holds only until the next callback is added to or removed from that
// object.
struct _lv_event_dsc_t * lv_obj_add_event_cb(lv_obj_t * obj, lv_event_cb_t event_cb, lv_event_code_t filter,
                                             void * user_data)
{
    lv_obj_allocate_spec_attr(obj);
    _lv_obj_spec_attr_t * a = obj->spec_attr;
    if(a == nullptr) return nullptr;
    // An object takes at most 63 callbacks; a further one is refused with null, as when memory
    // runs out.
    if(a->event_dsc_cnt >= 63) return nullptr;
    // Kept apart from event_dsc until it is known to have worked, so a failed call leaves the
    // existing callbacks in place.
    auto * grown = static_cast<struct _lv_event_dsc_t *>(
        lv_mem_realloc(a->event_dsc, (a->event_dsc_cnt + 1) * sizeof(struct _lv_event_dsc_t)));
    if(grown == nullptr) return nullptr;
    a->event_dsc = grown;
    struct _lv_event_dsc_t * d = &a->event_dsc[a->event_dsc_cnt];
    d->cb = event_cb;
    d->filter = filter;
    d->user_data = user_data;
    a->event_dsc_cnt++;
    return d;
}

static bool remove_at(lv_obj_t * obj, uint32_t i)
{
    _lv_obj_spec_attr_t * a = obj->spec_attr;
    // Closes the gap and keeps the order: removing index 1 of 3 moves one entry down. The array is
    // not shrunk.
    std::memmove(&a->event_dsc[i], &a->event_dsc[i + 1], (a->event_dsc_cnt - i - 1) * sizeof(struct _lv_event_dsc_t));
    a->event_dsc_cnt--;
    return true;
}

// Removes one entry per call, the first that matches; null matches whatever comes first, so
// repeated calls with null empty the list.
bool lv_obj_remove_event_cb(lv_obj_t * obj, lv_event_cb_t event_cb)
{
    if(obj->spec_attr == nullptr) return false;
    for(uint32_t i = 0; i < obj->spec_attr->event_dsc_cnt; i++) {
        if(event_cb == nullptr || obj->spec_attr->event_dsc[i].cb == event_cb) return remove_at(obj, i);
    }
    return false;
}

// Null works as a wildcard for the callback only; null user data matches just entries registered
// with null.
bool lv_obj_remove_event_cb_with_user_data(lv_obj_t * obj, lv_event_cb_t event_cb, const void * user_data)
{
    if(obj->spec_attr == nullptr) return false;
    for(uint32_t i = 0; i < obj->spec_attr->event_dsc_cnt; i++) {
        struct _lv_event_dsc_t * d = &obj->spec_attr->event_dsc[i];
        if((event_cb == nullptr || d->cb == event_cb) && d->user_data == user_data) return remove_at(obj, i);
    }
    return false;
}

bool lv_obj_remove_event_dsc(lv_obj_t * obj, struct _lv_event_dsc_t * event_dsc)
{
    if(obj->spec_attr == nullptr) return false;
    for(uint32_t i = 0; i < obj->spec_attr->event_dsc_cnt; i++) {
        if(&obj->spec_attr->event_dsc[i] == event_dsc) return remove_at(obj, i);
    }
    return false;
}

// Null can mean either that the callback is not registered or that it was registered with null.
void * lv_obj_get_event_user_data(lv_obj_t * obj, lv_event_cb_t event_cb)
{
    if(obj->spec_attr == nullptr) return nullptr;
    for(uint32_t i = 0; i < obj->spec_attr->event_dsc_cnt; i++) {
        if(obj->spec_attr->event_dsc[i].cb == event_cb) return obj->spec_attr->event_dsc[i].user_data;
    }
    return nullptr;
}

lv_indev_t * lv_event_get_indev(lv_event_t * e)
{
    switch(e->code) {
        case LV_EVENT_PRESSED:
        case LV_EVENT_PRESSING:
        case LV_EVENT_PRESS_LOST:
        case LV_EVENT_SHORT_CLICKED:
        case LV_EVENT_LONG_PRESSED:
        case LV_EVENT_LONG_PRESSED_REPEAT:
        case LV_EVENT_CLICKED:
        case LV_EVENT_RELEASED:
        case LV_EVENT_SCROLL_BEGIN:
        case LV_EVENT_SCROLL_END:
        case LV_EVENT_SCROLL:
        case LV_EVENT_GESTURE:
        case LV_EVENT_KEY:
        case LV_EVENT_FOCUSED:
        case LV_EVENT_DEFOCUSED:
        case LV_EVENT_LEAVE:
            return static_cast<lv_indev_t *>(e->param);
        default:
            return nullptr;
    }
}

lv_obj_draw_part_dsc_t * lv_event_get_draw_part_dsc(lv_event_t * e)
{
    if(e->code == LV_EVENT_DRAW_PART_BEGIN || e->code == LV_EVENT_DRAW_PART_END)
        return static_cast<lv_obj_draw_part_dsc_t *>(e->param);
    return nullptr;
}

lv_draw_ctx_t * lv_event_get_draw_ctx(lv_event_t * e)
{
    switch(e->code) {
        case LV_EVENT_DRAW_MAIN:
        case LV_EVENT_DRAW_MAIN_BEGIN:
        case LV_EVENT_DRAW_MAIN_END:
        case LV_EVENT_DRAW_POST:
        case LV_EVENT_DRAW_POST_BEGIN:
        case LV_EVENT_DRAW_POST_END:
            return static_cast<lv_draw_ctx_t *>(e->param);
        default:
            return nullptr;
    }
}

const lv_area_t * lv_event_get_old_size(lv_event_t * e)
{
    return e->code == LV_EVENT_SIZE_CHANGED ? static_cast<const lv_area_t *>(e->param) : nullptr;
}

uint32_t lv_event_get_key(lv_event_t * e)
{
    if(e->code != LV_EVENT_KEY || e->param == nullptr) return 0;
    return *static_cast<uint32_t *>(e->param);
}

lv_anim_t * lv_event_get_scroll_anim(lv_event_t * e)
{
    return e->code == LV_EVENT_SCROLL_BEGIN ? static_cast<lv_anim_t *>(e->param) : nullptr;
}

// Several handlers may ask for room, and the largest request wins: with 5 stored, 3 changes
// nothing and 8 raises it to 8.
void lv_event_set_ext_draw_size(lv_event_t * e, lv_coord_t size)
{
    if(e->code != LV_EVENT_REFR_EXT_DRAW_SIZE) return;
    lv_coord_t * cur = static_cast<lv_coord_t *>(e->param);
    if(*cur < size) *cur = size;
}

lv_point_t * lv_event_get_self_size_info(lv_event_t * e)
{
    return e->code == LV_EVENT_GET_SELF_SIZE ? static_cast<lv_point_t *>(e->param) : nullptr;
}

lv_hit_test_info_t * lv_event_get_hit_test_info(lv_event_t * e)
{
    return e->code == LV_EVENT_HIT_TEST ? static_cast<lv_hit_test_info_t *>(e->param) : nullptr;
}

const lv_area_t * lv_event_get_cover_area(lv_event_t * e)
{
    if(e->code != LV_EVENT_COVER_CHECK) return nullptr;
    return static_cast<lv_cover_check_info_t *>(e->param)->area;
}

void lv_event_set_cover_res(lv_event_t * e, lv_cover_res_t res)
{
    if(e->code != LV_EVENT_COVER_CHECK) return;
    auto * info = static_cast<lv_cover_check_info_t *>(e->param);
    // A result can only be raised, so a handler running later cannot take back a higher one set
    // before it.
    if(res > info->res) info->res = res;
}

} // extern "C"
