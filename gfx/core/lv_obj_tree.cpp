/*
 * Keeps the tree of objects: it deletes, moves, reorders, walks and looks up objects through their
 * parent pointer and the parent's children array, and those two must agree. Immediate, delayed and
 * animation-end deletes go through lv_obj_del, which wraps obj_del_core with redraw and parent
 * events, while lv_obj_clean calls obj_del_core on the children directly. An object without a
 * parent is a screen or layer, tracked by its display instead of a children array. Code that
 * changes the tree sends its events after the links are consistent again.
 */
#include "lv_core_internal.h"
#include "misc/lv_mem.h"
#include "misc/lv_style_epoch.h"
#include "misc/lv_timer.h"
#include "misc/lv_anim.h"

#include <cstdlib>
#include <cstring>

namespace {

// Declared early because cancel_delayed_delete recognises its timers by comparing against this
// callback's address.
void del_timer_cb(lv_timer_t * t);

/* A delayed delete of an object that is already gone must not fire. */
void cancel_delayed_delete(lv_obj_t * obj)
{
    lv_timer_t * t = lv_timer_get_next(nullptr);
    // The successor is fetched before a possible delete, since t can't be followed once it is
    // freed. The loop runs to the end of the list, so several pending deletes of one object are
    // all dropped.
    while(t) {
        lv_timer_t * next = lv_timer_get_next(t);
        if(t->timer_cb == del_timer_cb && t->user_data == obj) lv_timer_del(t);
        t = next;
    }
}

// Frees a whole subtree, children before their parent. It leaves redraw and parent events to the
// callers, so nested deletes don't repeat them for each descendant.
void obj_del_core(lv_obj_t * obj)
{
    // LV_RES_INV means the object was deleted by a handler of this event, so obj must not be
    // touched again.
    if(lv_event_send(obj, LV_EVENT_DELETE, nullptr) == LV_RES_INV) return;

    // Child 0 is fetched afresh each time because deleting a child closes the gap in the array.
    // With children A, B, C the loop sees A, then B, then C, all at index 0.
    lv_obj_t * child = lv_obj_get_child(obj, 0);
    while(child) {
        obj_del_core(child);
        child = lv_obj_get_child(obj, 0);
    }

    // Outside references to the object are dropped while its memory is still valid.
    lv_group_remove_obj(obj);
    lv_core::indev_forget_obj(obj);
    cancel_delayed_delete(obj);

    // Both are read before the destructor runs. The display is looked up only for a parentless
    // object, and that lookup needs the object still listed in the display.
    lv_obj_t * parent = obj->parent;
    lv_disp_t * disp = parent == nullptr ? lv_obj_get_disp(obj) : nullptr;
    _lv_obj_destruct(obj);

    if(parent == nullptr) {
        if(disp) {
            for(uint32_t i = 0; i < disp->screen_cnt; i++) {
                if(disp->screens[i] != obj) continue;
                // Closes the gap: with 4 screens and i = 1, the 2 entries after it move down one
                // place. For the last entry the byte count is 0.
                std::memmove(&disp->screens[i], &disp->screens[i + 1], (disp->screen_cnt - i - 1) * sizeof(lv_obj_t *));
                disp->screen_cnt--;
                break;
            }
            // The display can refer to the object in several roles at once, so each pointer is
            // tested on its own instead of stopping at the first match.
            if(disp->act_scr == obj) disp->act_scr = nullptr;
            if(disp->prev_scr == obj) disp->prev_scr = nullptr;
            if(disp->scr_to_load == obj) disp->scr_to_load = nullptr;
            if(disp->top_layer == obj) disp->top_layer = nullptr;
            if(disp->sys_layer == obj) disp->sys_layer = nullptr;
        }
    }
    else {
        lv_core::remove_child(parent, obj);
    }
    lv_style_epoch::advance();
    lv_mem_free(obj);
}

void del_timer_cb(lv_timer_t * t)
{
    // The object is read out before the timer is freed. Deleting the timer first also means
    // cancel_delayed_delete won't find it again during lv_obj_del.
    lv_obj_t * obj = static_cast<lv_obj_t *>(t->user_data);
    lv_timer_del(t);
    lv_obj_del(obj);
}

// Visits an object before its children. LV_OBJ_TREE_WALK_SKIP_CHILDREN skips only the subtree of
// that object, and its siblings are still visited. A null object starts a walk over the screens of
// each display.
lv_obj_tree_walk_res_t walk_core(lv_obj_t * obj, lv_obj_tree_walk_cb_t cb, void * user_data)
{
    lv_obj_tree_walk_res_t res = LV_OBJ_TREE_WALK_NEXT;
    if(obj == nullptr) {
        lv_disp_t * disp = lv_disp_get_next(nullptr);
        while(disp) {
            for(uint32_t i = 0; i < disp->screen_cnt; i++) walk_core(disp->screens[i], cb, user_data);
            disp = lv_disp_get_next(disp);
        }
        return LV_OBJ_TREE_WALK_END;
    }
    res = cb(obj, user_data);
    if(res == LV_OBJ_TREE_WALK_END) return LV_OBJ_TREE_WALK_END;
    if(res != LV_OBJ_TREE_WALK_SKIP_CHILDREN) {
        // The count is read again on each pass, so the bound follows children added or removed by
        // the callback.
        for(uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) {
            if(walk_core(obj->spec_attr->children[i], cb, user_data) == LV_OBJ_TREE_WALK_END)
                return LV_OBJ_TREE_WALK_END;
        }
    }
    return LV_OBJ_TREE_WALK_NEXT;
}

} // namespace

namespace lv_core {

// Appends child to the parent's array and returns false if memory runs out. It doesn't set
// child->parent; the caller does that.
bool add_child(lv_obj_t * parent, lv_obj_t * child)
{
    lv_obj_allocate_spec_attr(parent);
    _lv_obj_spec_attr_t * a = parent->spec_attr;
    if(a == nullptr) return false;
    // The result goes into a separate pointer because a failed realloc leaves the old block valid.
    // The old array and its count therefore stay usable on failure.
    auto ** grown = static_cast<lv_obj_t **>(lv_mem_realloc(a->children, sizeof(lv_obj_t *) * (a->child_cnt + 1)));
    if(grown == nullptr) return false;
    a->children = grown;
    a->children[a->child_cnt++] = child;
    return true;
}

void remove_child(lv_obj_t * parent, lv_obj_t * child)
{
    _lv_obj_spec_attr_t * a = parent->spec_attr;
    if(a == nullptr) return;
    for(uint32_t i = 0; i < a->child_cnt; i++) {
        if(a->children[i] != child) continue;
        // Order is kept, since position decides drawing order: removing index 1 of 5 moves 3
        // pointers down. The block isn't shrunk here; the next add_child resizes it.
        std::memmove(&a->children[i], &a->children[i + 1], (a->child_cnt - i - 1) * sizeof(lv_obj_t *));
        a->child_cnt--;
        // An empty list is stored as a null pointer, which the realloc in add_child treats as a
        // fresh allocation.
        if(a->child_cnt == 0) {
            lv_mem_free(a->children);
            a->children = nullptr;
        }
        return;
    }
}

} // namespace lv_core

extern "C" {

void lv_obj_del(lv_obj_t * obj)
{
    if(obj == nullptr) return;
    // Done while the object still has its coordinates, as its area can't be found after the
    // delete.
    lv_obj_invalidate(obj);
    // Saved now because obj is freed by the time the parent is told.
    lv_obj_t * parent = obj->parent;
    if(parent) lv_obj_scrollbar_invalidate(parent);

    obj_del_core(obj);

    if(parent) {
        lv_obj_readjust_scroll(parent, LV_ANIM_OFF);
        lv_obj_scrollbar_invalidate(parent);
        lv_event_send(parent, LV_EVENT_CHILD_CHANGED, nullptr);
        lv_event_send(parent, LV_EVENT_CHILD_DELETED, nullptr);
    }
}

// Deletes the children but keeps the object itself. Since no content remains to scroll over, the
// scroll offset goes back to 0.
void lv_obj_clean(lv_obj_t * obj)
{
    lv_obj_invalidate(obj);
    lv_obj_t * child = lv_obj_get_child(obj, 0);
    while(child) {
        obj_del_core(child);
        child = lv_obj_get_child(obj, 0);
    }
    if(obj->spec_attr) {
        obj->spec_attr->scroll.x = 0;
        obj->spec_attr->scroll.y = 0;
    }
    lv_event_send(obj, LV_EVENT_CHILD_CHANGED, nullptr);
}

// The pending delete lives in a timer whose user data is the object. If the object is deleted
// sooner by another route, obj_del_core removes the timer.
void lv_obj_del_delayed(lv_obj_t * obj, uint32_t delay_ms)
{
    lv_timer_t * t = lv_timer_create(del_timer_cb, delay_ms, obj);
    if(t) lv_timer_set_repeat_count(t, 1);
}

void lv_obj_del_anim_ready_cb(lv_anim_t * a)
{
    lv_obj_del(static_cast<lv_obj_t *>(a->var));
}

// A delay of 0 still goes through the timer, so the object outlives the current call. This suits
// an event handler that wants to delete its own object.
void lv_obj_del_async(lv_obj_t * obj)
{
    lv_obj_del_delayed(obj, 0);
}

void lv_obj_set_parent(lv_obj_t * obj, lv_obj_t * parent)
{
    // Screens can't be moved under a parent, and an object can't become a screen this way; both
    // calls do nothing.
    if(obj->parent == nullptr || parent == nullptr || obj->parent == parent) return;
    // Marks the old place for redraw before the move; the call at the end marks the new one.
    lv_obj_invalidate(obj);
    // Allocated before the child is detached, so running out of memory here leaves the tree
    // unchanged.
    lv_obj_allocate_spec_attr(parent);
    if(parent->spec_attr == nullptr) return;
    lv_obj_t * old_parent = obj->parent;
    lv_core::remove_child(old_parent, obj);
    if(!lv_core::add_child(parent, obj)) {
        // obj->parent has not been changed yet, so relinking restores the old relation, though the
        // object is now last among its siblings.
        lv_core::add_child(old_parent, obj);
        return;
    }
    lv_style_epoch::advance();
    obj->parent = parent;
    lv_obj_readjust_scroll(old_parent, LV_ANIM_OFF);
    lv_event_send(old_parent, LV_EVENT_CHILD_CHANGED, obj);
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
    lv_obj_mark_layout_as_dirty(obj);
    lv_obj_invalidate(obj);
}

void lv_obj_swap(lv_obj_t * obj1, lv_obj_t * obj2)
{
    lv_obj_t * p1 = obj1->parent;
    lv_obj_t * p2 = obj2->parent;
    if(p1 == nullptr || p2 == nullptr) return;
    // Both indices are taken before either slot is written. With a shared parent, a lookup after
    // the first write would find obj2 in the wrong slot.
    uint32_t i1 = lv_obj_get_index(obj1);
    uint32_t i2 = lv_obj_get_index(obj2);
    p1->spec_attr->children[i1] = obj2;
    p2->spec_attr->children[i2] = obj1;
    lv_style_epoch::advance();
    obj1->parent = p2;
    obj2->parent = p1;
    lv_event_send(p1, LV_EVENT_CHILD_CHANGED, obj2);
    if(p1 != p2) lv_event_send(p2, LV_EVENT_CHILD_CHANGED, obj1);
    lv_obj_mark_layout_as_dirty(obj1);
    lv_obj_mark_layout_as_dirty(obj2);
    lv_obj_invalidate(p1);
    if(p1 != p2) lv_obj_invalidate(p2);
}

// Negative indices count from the end: with 4 children, -1 becomes 3 and -5 becomes -1, which is
// rejected. An index past the last child is also ignored.
void lv_obj_move_to_index(lv_obj_t * obj, int32_t index)
{
    lv_obj_t * parent = obj->parent;
    if(parent == nullptr) return;
    int32_t cnt = (int32_t)lv_obj_get_child_cnt(parent);
    if(index < 0) index += cnt;
    if(index < 0 || index >= cnt) return;
    int32_t old = (int32_t)lv_obj_get_index(obj);
    if(old == index) return;
    lv_obj_t ** ch = parent->spec_attr->children;
    if(index < old) {
        // Moving from 3 to 1 shifts the entries at 1 and 2 up by one; moving from 1 to 3 shifts
        // those at 2 and 3 down. Either way the slot at index is then free for obj.
        std::memmove(&ch[index + 1], &ch[index], (size_t)(old - index) * sizeof(lv_obj_t *));
    }
    else {
        std::memmove(&ch[old], &ch[old + 1], (size_t)(index - old) * sizeof(lv_obj_t *));
    }
    ch[index] = obj;
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, nullptr);
    lv_obj_invalidate(parent);
}

lv_obj_t * lv_obj_get_screen(const lv_obj_t * obj)
{
    const lv_obj_t * act = obj;
    while(act->parent) act = act->parent;
    return const_cast<lv_obj_t *>(act);
}

// Finds the root of the object, then the display that lists it as a layer or screen. A root that
// no display lists gets the default display, so the result doesn't prove membership.
lv_disp_t * lv_obj_get_disp(const lv_obj_t * obj)
{
    const lv_obj_t * scr = obj->parent ? lv_obj_get_screen(obj) : obj;
    for(lv_disp_t * d = lv_disp_get_next(nullptr); d; d = lv_disp_get_next(d)) {
        if(scr == d->top_layer || scr == d->sys_layer) return d;
        for(uint32_t i = 0; i < d->screen_cnt; i++) {
            if(d->screens[i] == scr) return d;
        }
    }
    return lv_disp_get_default();
}

lv_obj_t * lv_obj_get_parent(const lv_obj_t * obj)
{
    return obj ? obj->parent : nullptr;
}

lv_obj_t * lv_obj_get_child(const lv_obj_t * obj, int32_t id)
{
    if(obj->spec_attr == nullptr) return nullptr;
    int32_t cnt = (int32_t)obj->spec_attr->child_cnt;
    // With 3 children, -1 gives index 2 and -4 gives -1, which returns null.
    int32_t idx = id < 0 ? cnt + id : id;
    if(idx < 0 || idx >= cnt) return nullptr;
    return obj->spec_attr->children[idx];
}

uint32_t lv_obj_get_child_cnt(const lv_obj_t * obj)
{
    return obj->spec_attr ? obj->spec_attr->child_cnt : 0;
}

uint32_t lv_obj_get_index(const lv_obj_t * obj)
{
    lv_obj_t * parent = obj->parent;
    // 0xFFFFFFFF stands for "no index", both for a parentless object and for one its parent
    // doesn't list. Cast to int32_t it is -1.
    if(parent == nullptr) return 0xFFFFFFFF;
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(parent); i++) {
        if(parent->spec_attr->children[i] == obj) return i;
    }
    return 0xFFFFFFFF;
}

void lv_obj_tree_walk(lv_obj_t * start_obj, lv_obj_tree_walk_cb_t cb, void * user_data)
{
    walk_core(start_obj, cb, user_data);
}

} // extern "C"
