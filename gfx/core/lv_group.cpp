/*
 * Keeps a list of objects per group and moves the focus among them, telling the objects through
 * events. The focus is an index into the list, so each change to the list has to keep that index
 * in step. Every member also points back to its group through spec_attr->group_p, which adding,
 * removing and deleting keep matched with the list. Focus changes by stepping or by naming an
 * object meet in focus_index, which sends the events, while key codes go straight to the focused
 * object.
 */
#include "lv_core_internal.h"
#include "misc/lv_mem.h"

#include <cstdlib>
#include <cstring>

namespace {

// Only remembered here, not owned; lv_group_del clears it if that group goes away.
lv_group_t * default_group = nullptr;

void focus_index(lv_group_t * g, uint32_t idx)
{
    lv_obj_t * old = lv_group_get_focused(g);
    lv_obj_t * next = idx < g->obj_cnt ? g->objs[idx] : nullptr;
    if(old == next) return;
    // Set before the events go out, so a handler asking for the focused object already gets the
    // new one.
    g->focus_idx = idx;
    if(old) lv_event_send(old, LV_EVENT_DEFOCUSED, nullptr);
    if(next) {
        lv_event_send(next, LV_EVENT_FOCUSED, nullptr);
        if(g->focus_cb) g->focus_cb(g);
    }
}

// Applies to stepping only; lv_group_focus_obj does not ask.
bool focusable(lv_obj_t * obj)
{
    return !lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN) && !lv_obj_has_state(obj, LV_STATE_DISABLED);
}

void focus_step(lv_group_t * g, int dir)
{
    if(g == nullptr || g->obj_cnt == 0 || g->frozen) return;
    uint32_t start = g->focus_idx < g->obj_cnt ? g->focus_idx : 0;
    uint32_t idx = start;
    // Tries each position at most once, so the search ends even if nothing can take the focus.
    // With 3 members and the focus on 2, stepping forward tries 0, 1 and then 2 again.
    for(uint32_t n = 0; n < g->obj_cnt; n++) {
        if(dir > 0) {
            if(idx + 1 >= g->obj_cnt) {
                // Without wrapping the focus stays where it is at either end.
                if(!g->wrap) return;
                idx = 0;
            }
            else idx++;
        }
        else {
            if(idx == 0) {
                if(!g->wrap) return;
                idx = g->obj_cnt - 1;
            }
            else idx--;
        }
        if(focusable(g->objs[idx])) {
            focus_index(g, idx);
            return;
        }
    }
}

} // namespace

extern "C" {

lv_group_t * lv_group_create(void)
{
    // Zeroed memory gives an empty list with no callback; only wrapping starts switched on.
    auto * g = static_cast<lv_group_t *>(lv_mem_alloc_zeroed(sizeof(lv_group_t)));
    if(g == nullptr) return nullptr;
    g->wrap = 1;
    g->focus_idx = 0;
    return g;
}

// The members live on. Their back pointers, the input devices and the default group must let go of
// the group before its memory is freed.
void lv_group_del(lv_group_t * group)
{
    if(group == nullptr) return;
    for(uint32_t i = 0; i < group->obj_cnt; i++) {
        if(group->objs[i]->spec_attr) group->objs[i]->spec_attr->group_p = nullptr;
    }
    for(lv_indev_t * indev = lv_indev_get_next(nullptr); indev; indev = lv_indev_get_next(indev)) {
        if(indev->group == group) indev->group = nullptr;
    }
    if(default_group == group) default_group = nullptr;
    lv_mem_free(group->objs);
    lv_mem_free(group);
}

void lv_group_set_default(lv_group_t * group)
{
    default_group = group;
}

lv_group_t * lv_group_get_default(void)
{
    return default_group;
}

void lv_group_add_obj(lv_group_t * group, lv_obj_t * obj)
{
    if(group == nullptr || obj == nullptr) return;
    if(lv_obj_get_group(obj) == group) return;
    // An object belongs to one group at a time.
    if(lv_obj_get_group(obj)) lv_group_remove_obj(obj);
    lv_obj_allocate_spec_attr(obj);
    if(obj->spec_attr == nullptr) return;
    // Kept in a separate pointer, because a failed realloc leaves the old array in place and it
    // must not be lost.
    auto ** grown = static_cast<lv_obj_t **>(lv_mem_realloc(group->objs, (group->obj_cnt + 1) * sizeof(lv_obj_t *)));
    if(grown == nullptr) return;
    group->objs = grown;
    group->objs[group->obj_cnt++] = obj;
    obj->spec_attr->group_p = group;
    if(group->obj_cnt == 1) {
        /* The first member takes the focus at once. */
        group->focus_idx = 0;
        lv_event_send(obj, LV_EVENT_FOCUSED, nullptr);
        if(group->focus_cb) group->focus_cb(group);
    }
}

void lv_group_swap_obj(lv_obj_t * obj1, lv_obj_t * obj2)
{
    lv_group_t * g1 = lv_obj_get_group(obj1);
    lv_group_t * g2 = lv_obj_get_group(obj2);
    if(g1 != g2 || g1 == nullptr) return;
    for(uint32_t i = 0; i < g1->obj_cnt; i++) {
        // The else matters: a second plain test would turn the entry just written back again.
        if(g1->objs[i] == obj1) g1->objs[i] = obj2;
        else if(g1->objs[i] == obj2) g1->objs[i] = obj1;
    }
}

void lv_group_remove_obj(lv_obj_t * obj)
{
    lv_group_t * g = lv_obj_get_group(obj);
    if(g == nullptr) return;
    bool was_focused = lv_group_get_focused(g) == obj;
    for(uint32_t i = 0; i < g->obj_cnt; i++) {
        if(g->objs[i] != obj) continue;
        std::memmove(&g->objs[i], &g->objs[i + 1], (g->obj_cnt - i - 1) * sizeof(lv_obj_t *));
        g->obj_cnt--;
        // Keeps the index on the same object if an earlier one goes: focus 2 becomes 1 when entry
        // 0 is removed. If the focused entry itself goes, its successor moves into the index, or
        // the new last one if there is none.
        if(g->focus_idx > i || g->focus_idx >= g->obj_cnt) g->focus_idx = g->focus_idx > 0 ? g->focus_idx - 1 : 0;
        break;
    }
    // Cleared before the event below, so handlers already see the object outside the group.
    obj->spec_attr->group_p = nullptr;
    if(was_focused && g->obj_cnt > 0) {
        lv_obj_t * next = g->objs[g->focus_idx];
        lv_event_send(next, LV_EVENT_FOCUSED, nullptr);
    }
}

void lv_group_remove_all_objs(lv_group_t * group)
{
    while(group->obj_cnt > 0) lv_group_remove_obj(group->objs[0]);
}

void lv_group_focus_obj(lv_obj_t * obj)
{
    lv_group_t * g = lv_obj_get_group(obj);
    if(g == nullptr || g->frozen) return;
    for(uint32_t i = 0; i < g->obj_cnt; i++) {
        if(g->objs[i] == obj) {
            focus_index(g, i);
            return;
        }
    }
}

void lv_group_focus_next(lv_group_t * group)
{
    focus_step(group, 1);
}

void lv_group_focus_prev(lv_group_t * group)
{
    focus_step(group, -1);
}

void lv_group_focus_freeze(lv_group_t * group, bool en)
{
    // Holds back stepping and lv_group_focus_obj; adding and removing members can still change the
    // focus.
    group->frozen = en ? 1 : 0;
}

lv_res_t lv_group_send_data(lv_group_t * group, uint32_t c)
{
    // A key without a focused object, or with a disabled one, is dropped and still reported as
    // LV_RES_OK.
    lv_obj_t * act = lv_group_get_focused(group);
    if(act == nullptr) return LV_RES_OK;
    if(lv_obj_has_state(act, LV_STATE_DISABLED)) return LV_RES_OK;
    return lv_event_send(act, LV_EVENT_KEY, &c);
}

void lv_group_set_focus_cb(lv_group_t * group, lv_group_focus_cb_t focus_cb)
{
    group->focus_cb = focus_cb;
}

void lv_group_set_editing(lv_group_t * group, bool edit)
{
    group->editing = edit ? 1 : 0;
    lv_obj_t * f = lv_group_get_focused(group);
    if(f) {
        if(edit) lv_obj_add_state(f, LV_STATE_EDITED);
        else lv_obj_clear_state(f, LV_STATE_EDITED);
    }
}

void lv_group_set_wrap(lv_group_t * group, bool en)
{
    group->wrap = en ? 1 : 0;
}

// The one place that checks the index. A null or empty group gives null, which the callers above
// rely on.
lv_obj_t * lv_group_get_focused(const lv_group_t * group)
{
    if(group == nullptr || group->obj_cnt == 0 || group->focus_idx >= group->obj_cnt) return nullptr;
    return group->objs[group->focus_idx];
}

bool lv_group_get_editing(const lv_group_t * group)
{
    return group && group->editing;
}

uint32_t lv_group_get_obj_count(lv_group_t * group)
{
    return group ? group->obj_cnt : 0;
}

} // extern "C"
