/*
 * Turns the readings of pointer and keypad devices into object events such as pressed, clicked,
 * long-pressed and gesture. A timer callback reads a device, stores its state and passes the data
 * to the pointer or keypad path, which picks the target object and sends the events. Meanwhile
 * indev_act and indev_obj_act tell event handlers which device and object are being served.
 * Handlers may delete objects or reset the device, so processing checks reset_query after events
 * and stops early; the timer callback then wipes the device's state.
 */
#include "lv_core_internal.h"
#include "lv_indev_press_watch.h"
#include "misc/lv_mem_allocator.h"
#include "misc/lv_timer.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pairs an object with the callback to run when a press lands outside it. Equality covers both
// fields, so a watch whose callback was replaced no longer matches its old copy.
struct PressWatch {
    lv_obj_t * obj;
    lv_core::press_outside_cb_t cb;
    bool operator==(const PressWatch & o) const { return obj == o.obj && cb == o.cb; }
};

lv_mem_vector<PressWatch> & press_watches()
{
    return lv_mem_immortal<lv_mem_vector<PressWatch>>();
}

// Walks up the parent chain starting at obj itself, so an object counts as inside itself. A null
// obj gives false.
bool is_inside(const lv_obj_t * obj, const lv_obj_t * ancestor)
{
    for(; obj; obj = lv_obj_get_parent(obj)) {
        if(obj == ancestor) return true;
    }
    return false;
}

/* A callback may end its own watch or others' (closing a list, deleting objects), so each watch
 * is looked up again before it is called. */
void tell_press_outside(lv_obj_t * pressed)
{
    auto & watches = press_watches();
    if(watches.empty()) return;
    // The loop runs over a copy because callbacks can add or remove watches, which would
    // invalidate iterators into the live list. If the copy cannot be allocated, nobody is told
    // about this press.
    lv_mem_vector<PressWatch> now;
    try {
        now = watches;
    }
    catch(const std::bad_alloc &) {
        return;
    }
    for(const PressWatch & w : now) {
        // Looks in the live list, not the copy: a watch removed or given another callback earlier
        // in this round is skipped.
        if(std::find(watches.begin(), watches.end(), w) == watches.end()) continue;
        if(!is_inside(pressed, w.obj)) w.cb(w.obj, pressed);
    }
}

lv_indev_t * indev_act = nullptr;
lv_obj_t * indev_obj_act = nullptr;

// Tells the caller whether to stop because an event handler asked for a reset. It also clears
// indev_obj_act, so lv_indev_get_obj_act does not hand out an object that may be gone. The query
// itself stays set for the read callback to act on.
bool reset_check(_lv_indev_proc_t * proc)
{
    if(proc->reset_query) indev_obj_act = nullptr;
    return proc->reset_query;
}

// Carries out a requested reset and clears the query. It leaves wait_until_release alone, so a
// device told to wait for a release keeps waiting across a reset.
void reset_proc(lv_indev_t * indev)
{
    _lv_indev_proc_t & p = indev->proc;
    p.types.pointer.act_obj = nullptr;
    p.types.pointer.last_obj = nullptr;
    p.types.pointer.scroll_obj = nullptr;
    p.types.pointer.last_pressed = nullptr;
    p.long_pr_sent = 0;
    p.pr_timestamp = 0;
    p.longpr_rep_timestamp = 0;
    p.types.pointer.scroll_sum.x = 0;
    p.types.pointer.scroll_sum.y = 0;
    p.types.pointer.scroll_dir = LV_DIR_NONE;
    p.types.pointer.scroll_throw_vect.x = 0;
    p.types.pointer.scroll_throw_vect.y = 0;
    p.types.pointer.gesture_sum.x = 0;
    p.types.pointer.gesture_sum.y = 0;
    p.reset_query = 0;
}

void click_focus(_lv_indev_proc_t * proc)
{
    lv_obj_t * obj = indev_obj_act;
    if(obj == nullptr || !lv_obj_has_flag(obj, LV_OBJ_FLAG_CLICK_FOCUSABLE)) return;
    // Pressing the object that was pressed last changes no focus, so no repeated focus events are
    // sent.
    if(proc->types.pointer.last_pressed == obj) return;
    lv_group_t * g = lv_obj_get_group(obj);
    // An object in a group leaves focusing to the group. Without one, the defocus and focus events
    // are sent here by hand, the old object first.
    if(g) {
        lv_group_focus_obj(obj);
    }
    else if(proc->types.pointer.last_pressed != obj) {
        if(proc->types.pointer.last_pressed) {
            lv_event_send(proc->types.pointer.last_pressed, LV_EVENT_DEFOCUSED, indev_act);
            if(reset_check(proc)) return;
        }
        lv_event_send(obj, LV_EVENT_FOCUSED, indev_act);
        if(reset_check(proc)) return;
    }
    proc->types.pointer.last_pressed = obj;
}

// Searches from the front layer to the back: system layer, top layer, active screen. The first hit
// wins, so a popup on the top layer hides the screen beneath it from presses.
lv_obj_t * search_all(lv_disp_t * disp, lv_point_t * p)
{
    lv_obj_t * found = lv_indev_search_obj(lv_disp_get_layer_sys(disp), p);
    if(found == nullptr) found = lv_indev_search_obj(lv_disp_get_layer_top(disp), p);
    if(found == nullptr) found = lv_indev_search_obj(lv_disp_get_scr_act(disp), p);
    return found;
}

/* A quick swipe that did not scroll anything is a gesture of the first ancestor that keeps them. */
void gesture(_lv_indev_proc_t * proc)
{
    // One gesture at most is reported per press: gesture_sent is cleared when a new object is
    // pressed.
    if(proc->types.pointer.scroll_obj || proc->types.pointer.gesture_sent) return;
    lv_obj_t * obj = proc->types.pointer.act_obj;
    while(obj && lv_obj_has_flag(obj, LV_OBJ_FLAG_GESTURE_BUBBLE)) obj = lv_obj_get_parent(obj);
    if(obj == nullptr) return;

    lv_point_t & sum = proc->types.pointer.gesture_sum;
    const lv_point_t & v = proc->types.pointer.vect;
    lv_coord_t min_v = indev_act->driver->gesture_min_velocity;
    // A read that is slow on both axes restarts the sum, so a long slow drag never adds up to a
    // swipe.
    if(std::abs(v.x) < min_v && std::abs(v.y) < min_v) {
        sum.x = 0;
        sum.y = 0;
        return;
    }
    sum.x = (lv_coord_t)(sum.x + v.x);
    sum.y = (lv_coord_t)(sum.y + v.y);
    lv_coord_t limit = indev_act->driver->gesture_limit;
    // With a limit of 50 and a minimum velocity of 3, reads of (20, 2), (20, 1) and (20, 3) sum to
    // (20, 2), (40, 3) and (60, 6). The third passes the limit and gives LV_DIR_RIGHT. When both
    // sums are equal in size, the vertical direction is chosen.
    if(std::abs(sum.x) <= limit && std::abs(sum.y) <= limit) return;
    proc->types.pointer.gesture_sent = 1;
    if(std::abs(sum.x) > std::abs(sum.y)) proc->types.pointer.gesture_dir = sum.x > 0 ? LV_DIR_RIGHT : LV_DIR_LEFT;
    else proc->types.pointer.gesture_dir = sum.y > 0 ? LV_DIR_BOTTOM : LV_DIR_TOP;
    lv_event_send(obj, LV_EVENT_GESTURE, indev_act);
}

// Runs on every read while the pointer is down: finds the target, handles a change of target, then
// sends the pressing, scroll, gesture and long-press steps in that order.
void proc_press(_lv_indev_proc_t * proc)
{
    indev_obj_act = proc->types.pointer.act_obj;
    if(proc->wait_until_release) return;
    lv_disp_t * disp = indev_act->driver->disp;
    bool new_obj_searched = false;

    // A target already found is kept while scrolling or when it has LV_OBJ_FLAG_PRESS_LOCK.
    // Otherwise it is searched again on each read, so sliding onto a neighbour ends the press on
    // the old object and starts one on the new.
    if(indev_obj_act == nullptr) {
        indev_obj_act = search_all(disp, &proc->types.pointer.act_point);
        new_obj_searched = true;
    }
    else if(proc->types.pointer.scroll_obj == nullptr && !lv_obj_has_flag(indev_obj_act, LV_OBJ_FLAG_PRESS_LOCK)) {
        indev_obj_act = search_all(disp, &proc->types.pointer.act_point);
        new_obj_searched = true;
    }

    /* A throw still running on the previous object stops when something new is pressed. */
    if(new_obj_searched && proc->types.pointer.last_obj) {
        proc->types.pointer.scroll_throw_vect.x = 0;
        proc->types.pointer.scroll_throw_vect.y = 0;
        lv_core::indev_scroll_throw_handler(proc);
        if(reset_check(proc)) return;
    }

    if(indev_obj_act != proc->types.pointer.act_obj) {
        // Makes the movement for this read zero, so the jump to the place of a new press is not
        // taken for a drag.
        proc->types.pointer.last_point = proc->types.pointer.act_point;
        if(proc->types.pointer.act_obj) {
            lv_obj_t * last = proc->types.pointer.act_obj;
            lv_event_send(last, LV_EVENT_PRESS_LOST, indev_act);
            if(reset_check(proc)) return;
        }
        proc->types.pointer.act_obj = indev_obj_act;
        proc->types.pointer.last_obj = indev_obj_act;
        if(indev_obj_act) {
            // Everything measured per press starts over before LV_EVENT_PRESSED goes out, so a
            // handler asking for the vector or gesture direction does not see values from the
            // previous press.
            proc->pr_timestamp = lv_tick_get();
            proc->long_pr_sent = 0;
            proc->types.pointer.scroll_sum.x = 0;
            proc->types.pointer.scroll_sum.y = 0;
            proc->types.pointer.scroll_dir = LV_DIR_NONE;
            proc->types.pointer.gesture_dir = LV_DIR_NONE;
            proc->types.pointer.gesture_sent = 0;
            proc->types.pointer.gesture_sum.x = 0;
            proc->types.pointer.gesture_sum.y = 0;
            proc->types.pointer.vect.x = 0;
            proc->types.pointer.vect.y = 0;
            lv_event_send(indev_obj_act, LV_EVENT_PRESSED, indev_act);
            if(reset_check(proc)) return;
            // The handler may have called lv_indev_wait_release; the rest of this press is then
            // ignored.
            if(indev_act->proc.wait_until_release) return;
            click_focus(proc);
            if(reset_check(proc)) return;
            // Comes after the object's own pressed and focus events, so watchers act once the new
            // target has reacted.
            tell_press_outside(indev_obj_act);
            if(reset_check(proc)) return;
        }
    }

    proc->types.pointer.vect.x = (lv_coord_t)(proc->types.pointer.act_point.x - proc->types.pointer.last_point.x);
    proc->types.pointer.vect.y = (lv_coord_t)(proc->types.pointer.act_point.y - proc->types.pointer.last_point.y);
    /* Low-pass filter: a throw follows the recent movement, not one jittery sample. */
    proc->types.pointer.scroll_throw_vect.x =
        (lv_coord_t)((proc->types.pointer.scroll_throw_vect.x + proc->types.pointer.vect.x) / 2);
    // Each read halves the distance to the current movement. From rest, a steady 8 pixels per read
    // gives 4, 6, 7 and then stays at 7, because integer division drops the remainder.
    proc->types.pointer.scroll_throw_vect.y =
        (lv_coord_t)((proc->types.pointer.scroll_throw_vect.y + proc->types.pointer.vect.y) / 2);
    proc->types.pointer.scroll_throw_vect_ori = proc->types.pointer.scroll_throw_vect;

    if(indev_obj_act == nullptr) return;
    lv_event_send(indev_obj_act, LV_EVENT_PRESSING, indev_act);
    if(reset_check(proc)) return;
    if(indev_act->proc.wait_until_release) return;

    lv_core::indev_scroll_handler(proc);
    if(reset_check(proc)) return;
    gesture(proc);
    if(reset_check(proc)) return;

    // Scrolling rules out long presses. The comparison is strict: with a limit of 400 ms the event
    // is sent at 401 ms, not at 400.
    if(proc->types.pointer.scroll_obj == nullptr && proc->long_pr_sent == 0) {
        if(lv_tick_elaps(proc->pr_timestamp) > indev_act->driver->long_press_time) {
            lv_event_send(indev_obj_act, LV_EVENT_LONG_PRESSED, indev_act);
            if(reset_check(proc)) return;
            proc->long_pr_sent = 1;
            proc->longpr_rep_timestamp = lv_tick_get();
        }
    }
    // Can run in the same read that sent the long press, but the timestamp was just set, so the
    // first repeat still waits the full repeat time.
    if(proc->types.pointer.scroll_obj == nullptr && proc->long_pr_sent == 1) {
        if(lv_tick_elaps(proc->longpr_rep_timestamp) > indev_act->driver->long_press_repeat_time) {
            lv_event_send(indev_obj_act, LV_EVENT_LONG_PRESSED_REPEAT, indev_act);
            if(reset_check(proc)) return;
            proc->longpr_rep_timestamp = lv_tick_get();
        }
    }
}

// Runs on every read while the pointer is up, not just at the moment of release. With act_obj
// already null only the scroll part has work to do.
void proc_release(_lv_indev_proc_t * proc)
{
    // Ends a press that was to be ignored. Clearing act_obj here keeps the released and clicked
    // events below from being sent.
    if(proc->wait_until_release) {
        proc->types.pointer.act_obj = nullptr;
        proc->types.pointer.last_obj = nullptr;
        proc->pr_timestamp = 0;
        proc->longpr_rep_timestamp = 0;
        proc->wait_until_release = 0;
    }
    indev_obj_act = proc->types.pointer.act_obj;
    lv_obj_t * scroll_obj = proc->types.pointer.scroll_obj;

    if(indev_obj_act) {
        lv_event_send(indev_obj_act, LV_EVENT_RELEASED, indev_act);
        if(reset_check(proc)) return;
        // A press that scrolled ends without a click. A long press loses LV_EVENT_SHORT_CLICKED
        // but still gets LV_EVENT_CLICKED.
        if(scroll_obj == nullptr) {
            if(proc->long_pr_sent == 0) {
                lv_event_send(indev_obj_act, LV_EVENT_SHORT_CLICKED, indev_act);
                if(reset_check(proc)) return;
            }
            lv_event_send(indev_obj_act, LV_EVENT_CLICKED, indev_act);
            if(reset_check(proc)) return;
        }
        // last_obj is kept, so that the next press can tell a throw may still be running and stop
        // it.
        proc->types.pointer.act_obj = nullptr;
        proc->pr_timestamp = 0;
        proc->longpr_rep_timestamp = 0;
    }

    // Called on each released read while an object is being scrolled, which moves the throw on
    // step by step.
    if(scroll_obj) {
        lv_core::indev_scroll_throw_handler(proc);
        if(reset_check(proc)) return;
    }
}

void pointer_proc(lv_indev_t * i, lv_indev_data_t * data)
{
    lv_disp_t * disp = i->driver->disp;
    // Stored before clamping: _lv_indev_read offers this point again as the default when the
    // driver reports nothing.
    i->proc.types.pointer.last_raw_point = data->point;
    lv_point_t p = data->point;
    lv_coord_t hor = lv_disp_get_hor_res(disp);
    lv_coord_t ver = lv_disp_get_ver_res(disp);
    // Keeps the point on the display. On a width of 320, x = 325 becomes 319 and x = -4 becomes 0.
    if(p.x < 0) p.x = 0;
    if(p.y < 0) p.y = 0;
    if(p.x >= hor) p.x = (lv_coord_t)(hor - 1);
    if(p.y >= ver) p.y = (lv_coord_t)(ver - 1);
    i->proc.types.pointer.act_point = p;

    if(i->cursor && (i->proc.types.pointer.last_point.x != p.x || i->proc.types.pointer.last_point.y != p.y ||
                     lv_obj_get_x(i->cursor) != p.x || lv_obj_get_y(i->cursor) != p.y)) {
        lv_obj_set_pos(i->cursor, p.x, p.y);
    }

    if(i->proc.state == LV_INDEV_STATE_PRESSED) proc_press(&i->proc);
    else proc_release(&i->proc);
    // Must follow the processing, which needs the old point to compute the movement.
    i->proc.types.pointer.last_point = i->proc.types.pointer.act_point;
}

// Compares the stored state with the new one to tell a press, a hold and a release apart. Just the
// state counts: a different key while the state stays pressed is handled as a hold.
void keypad_proc(lv_indev_t * i, lv_indev_data_t * data)
{
    _lv_indev_proc_t * proc = &i->proc;
    if(data->state == LV_INDEV_STATE_PRESSED && proc->wait_until_release) return;
    // The state is released here, since a pressed one returned above. Setting last_state to
    // released keeps the end of the ignored press from producing release and click events.
    if(proc->wait_until_release) {
        proc->wait_until_release = 0;
        proc->pr_timestamp = 0;
        proc->long_pr_sent = 0;
        proc->types.keypad.last_state = LV_INDEV_STATE_RELEASED;
    }
    lv_group_t * g = i->group;
    if(g == nullptr) return;
    indev_obj_act = lv_group_get_focused(g);
    if(indev_obj_act == nullptr) return;
    bool dis = lv_obj_has_state(indev_obj_act, LV_STATE_DISABLED);

    // The previous key and state are saved before being overwritten; the branches below compare
    // against them.
    uint32_t prev_key = proc->types.keypad.last_key;
    proc->types.keypad.last_key = data->key;
    lv_indev_state_t prev_state = proc->types.keypad.last_state;
    proc->types.keypad.last_state = data->state;

    if(data->state == LV_INDEV_STATE_PRESSED && prev_state == LV_INDEV_STATE_RELEASED) {
        proc->pr_timestamp = lv_tick_get();
        // Moving the focus works even when the focused object is disabled, otherwise the user
        // could not leave it. Other keys are dropped in that case.
        if(data->key == LV_KEY_NEXT) {
            lv_group_set_editing(g, false);
            lv_group_focus_next(g);
        }
        else if(data->key == LV_KEY_PREV) {
            lv_group_set_editing(g, false);
            lv_group_focus_prev(g);
        }
        else if(!dis) {
            lv_group_send_data(g, data->key);
            if(reset_check(proc)) return;
            if(data->key == LV_KEY_ENTER) lv_event_send(indev_obj_act, LV_EVENT_PRESSED, indev_act);
            else if(data->key == LV_KEY_ESC) lv_event_send(indev_obj_act, LV_EVENT_CANCEL, indev_act);
        }
    }
    else if(!dis && data->state == LV_INDEV_STATE_PRESSED && prev_state == LV_INDEV_STATE_PRESSED) {
        if(data->key == LV_KEY_ENTER) {
            lv_event_send(indev_obj_act, LV_EVENT_PRESSING, indev_act);
            if(reset_check(proc)) return;
        }
        // The long-press time starts the repeat phase for every key, but only LV_KEY_ENTER sends
        // an event at that point. Other keys first act again after the repeat time.
        if(proc->long_pr_sent == 0 && lv_tick_elaps(proc->pr_timestamp) > i->driver->long_press_time) {
            proc->long_pr_sent = 1;
            proc->longpr_rep_timestamp = lv_tick_get();
            if(data->key == LV_KEY_ENTER) lv_event_send(indev_obj_act, LV_EVENT_LONG_PRESSED, indev_act);
        }
        else if(proc->long_pr_sent && lv_tick_elaps(proc->longpr_rep_timestamp) > i->driver->long_press_repeat_time) {
            /* A held key repeats. */
            proc->longpr_rep_timestamp = lv_tick_get();
            if(data->key == LV_KEY_ENTER) lv_event_send(indev_obj_act, LV_EVENT_LONG_PRESSED_REPEAT, indev_act);
            else if(data->key == LV_KEY_NEXT) lv_group_focus_next(g);
            else if(data->key == LV_KEY_PREV) lv_group_focus_prev(g);
            else lv_group_send_data(g, data->key);
        }
    }
    else if(!dis && data->state == LV_INDEV_STATE_RELEASED && prev_state == LV_INDEV_STATE_PRESSED) {
        /* The driver may clear the key on release: the pressed one is released. */
        data->key = prev_key;
        // Keys other than enter did their work when pressed, so their release sends nothing.
        if(data->key == LV_KEY_ENTER) {
            lv_event_send(indev_obj_act, LV_EVENT_RELEASED, indev_act);
            if(reset_check(proc)) return;
            if(proc->long_pr_sent == 0) {
                lv_event_send(indev_obj_act, LV_EVENT_SHORT_CLICKED, indev_act);
                if(reset_check(proc)) return;
            }
            lv_event_send(indev_obj_act, LV_EVENT_CLICKED, indev_act);
            if(reset_check(proc)) return;
        }
        proc->pr_timestamp = 0;
        proc->long_pr_sent = 0;
    }
    indev_obj_act = nullptr;
}

} // namespace

namespace lv_core {

// Keeps one watch per object: a second call for the same object replaces the callback. Returns
// false if the list cannot grow, in which case no watch was added.
bool watch_presses_outside(lv_obj_t * obj, press_outside_cb_t cb)
{
    auto & watches = press_watches();
    auto it = std::find_if(watches.begin(), watches.end(), [obj](const PressWatch & w) { return w.obj == obj; });
    if(it != watches.end()) {
        it->cb = cb;
        return true;
    }
    try {
        watches.push_back({obj, cb});
    }
    catch(const std::bad_alloc &) {
        return false;
    }
    return true;
}

void unwatch_presses_outside(lv_obj_t * obj)
{
    auto & watches = press_watches();
    std::erase_if(watches, [obj](const PressWatch & w) { return w.obj == obj; });
}

// Removes the references to an object held here and in the registered devices. It has to run while
// obj is being deleted, before its address can be reused.
void indev_forget_obj(lv_obj_t * obj)
{
    unwatch_presses_outside(obj);
    for(lv_indev_t * i = lv_indev_get_next(nullptr); i; i = lv_indev_get_next(i)) {
        auto & p = i->proc.types.pointer;
        if(p.act_obj == obj || p.last_obj == obj || p.scroll_obj == obj) lv_indev_reset(i, obj);
        // Losing just the last focused object is no reason to reset a press in progress elsewhere,
        // so only this pointer is dropped.
        if(p.last_pressed == obj) p.last_pressed = nullptr;
        if(i->cursor == obj) i->cursor = nullptr;
    }
    if(indev_obj_act == obj) indev_obj_act = nullptr;
}

} // namespace lv_core

extern "C" {

// The timer's user data is the device. One call may process several readings, as long as the
// driver sets continue_reading.
void lv_indev_read_timer_cb(lv_timer_t * timer)
{
    indev_act = static_cast<lv_indev_t *>(timer->user_data);
    if(indev_act->driver->disp == nullptr) return;
    if(indev_act->proc.disabled) {
        indev_act = nullptr;
        return;
    }
    lv_indev_data_t data;
    bool continue_reading;
    do {
        _lv_indev_read(indev_act, &data);
        continue_reading = data.continue_reading;
        // Handles a reset requested between reads, including the one set at registration, before
        // the new data is used. The check after processing does the same for requests made by
        // event handlers.
        if(indev_act->proc.reset_query) {
            reset_proc(indev_act);
        }
        indev_act->proc.state = data.state;
        if(indev_act->proc.state == LV_INDEV_STATE_PRESSED) lv_disp_trig_activity(indev_act->driver->disp);
        if(indev_act->driver->type == LV_INDEV_TYPE_POINTER) pointer_proc(indev_act, &data);
        else if(indev_act->driver->type == LV_INDEV_TYPE_KEYPAD) keypad_proc(indev_act, &data);
        if(indev_act->proc.reset_query) reset_proc(indev_act);
    } while(continue_reading);
    indev_act = nullptr;
    indev_obj_act = nullptr;
}

// A null indev switches all registered devices. A disabled device is not read at all, so its
// driver callback is not called.
void lv_indev_enable(lv_indev_t * indev, bool en)
{
    for(lv_indev_t * i = lv_indev_get_next(nullptr); i; i = lv_indev_get_next(i)) {
        if(indev == nullptr || i == indev) i->proc.disabled = en ? 0 : 1;
    }
}

lv_indev_t * lv_indev_get_act(void)
{
    return indev_act;
}

lv_indev_type_t lv_indev_get_type(const lv_indev_t * indev)
{
    return indev ? indev->driver->type : LV_INDEV_TYPE_NONE;
}

// A null indev means every device and a null obj means whatever object it is on. If the pointer is
// still down, the next read searches for a target again and may send a new LV_EVENT_PRESSED; call
// lv_indev_wait_release as well to prevent that.
void lv_indev_reset(lv_indev_t * indev, lv_obj_t * obj)
{
    for(lv_indev_t * i = lv_indev_get_next(nullptr); i; i = lv_indev_get_next(i)) {
        if(indev && i != indev) continue;
        auto & p = i->proc.types.pointer;
        if(obj == nullptr || p.act_obj == obj || p.last_obj == obj || p.scroll_obj == obj || p.last_pressed == obj) {
            i->proc.reset_query = 1;
            if(indev_act == i) indev_obj_act = nullptr;
            /* Drop the pointers at once: the object may be freed before the next read. */
            p.act_obj = nullptr;
            p.last_obj = nullptr;
            p.scroll_obj = nullptr;
            p.last_pressed = nullptr;
        }
    }
}

// Restarts the long-press timing from now without ending the press, so a held object can get
// LV_EVENT_LONG_PRESSED again. indev must not be null.
void lv_indev_reset_long_press(lv_indev_t * indev)
{
    indev->proc.long_pr_sent = 0;
    indev->proc.longpr_rep_timestamp = lv_tick_get();
    indev->proc.pr_timestamp = lv_tick_get();
}

void lv_indev_set_cursor(lv_indev_t * indev, lv_obj_t * cur_obj)
{
    if(indev == nullptr || indev->driver->type != LV_INDEV_TYPE_POINTER) return;
    indev->cursor = cur_obj;
    if(cur_obj == nullptr) return;
    // The system layer is drawn above the others, which keeps the cursor visible over popups.
    lv_obj_set_parent(cur_obj, lv_disp_get_layer_sys(indev->driver->disp));
    lv_obj_set_pos(cur_obj, indev->proc.types.pointer.act_point.x, indev->proc.types.pointer.act_point.y);
    // The cursor lies right under the pointer in the layer searched first; if it stayed clickable
    // it would catch the presses itself.
    lv_obj_clear_flag(cur_obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_flag(cur_obj, (lv_obj_flag_t)(LV_OBJ_FLAG_IGNORE_LAYOUT | LV_OBJ_FLAG_FLOATING));
}

void lv_indev_set_group(lv_indev_t * indev, lv_group_t * group)
{
    if(indev) indev->group = group;
}

// Gives the point clamped to the display, or (-1, -1) for a null or non-pointer device, a value
// the clamping never produces.
void lv_indev_get_point(const lv_indev_t * indev, lv_point_t * point)
{
    if(indev == nullptr || indev->driver->type != LV_INDEV_TYPE_POINTER) {
        point->x = -1;
        point->y = -1;
        return;
    }
    *point = indev->proc.types.pointer.act_point;
}

lv_dir_t lv_indev_get_gesture_dir(const lv_indev_t * indev)
{
    return indev ? (lv_dir_t)indev->proc.types.pointer.gesture_dir : (lv_dir_t)LV_DIR_NONE;
}

uint32_t lv_indev_get_key(const lv_indev_t * indev)
{
    return indev && indev->driver->type == LV_INDEV_TYPE_KEYPAD ? indev->proc.types.keypad.last_key : 0;
}

lv_dir_t lv_indev_get_scroll_dir(const lv_indev_t * indev)
{
    return indev ? (lv_dir_t)indev->proc.types.pointer.scroll_dir : (lv_dir_t)LV_DIR_NONE;
}

lv_obj_t * lv_indev_get_scroll_obj(const lv_indev_t * indev)
{
    if(indev == nullptr || indev->driver->type != LV_INDEV_TYPE_POINTER) return nullptr;
    return indev->proc.types.pointer.scroll_obj;
}

void lv_indev_get_vect(const lv_indev_t * indev, lv_point_t * point)
{
    if(indev == nullptr || indev->driver->type != LV_INDEV_TYPE_POINTER) {
        point->x = 0;
        point->y = 0;
        return;
    }
    *point = indev->proc.types.pointer.vect;
}

// Ignores the current press until the device reports a release; the press and release paths check
// the flag and the release clears it.
void lv_indev_wait_release(lv_indev_t * indev)
{
    if(indev) indev->proc.wait_until_release = 1;
}

lv_obj_t * lv_indev_get_obj_act(void)
{
    return indev_obj_act;
}

lv_timer_t * lv_indev_get_read_timer(lv_indev_t * indev)
{
    return indev ? indev->driver->read_timer : nullptr;
}

// Returns the frontmost object at the point by searching depth first. A hidden object takes its
// whole subtree out of the search.
lv_obj_t * lv_indev_search_obj(lv_obj_t * obj, lv_point_t * point)
{
    if(obj == nullptr) return nullptr;
    if(lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return nullptr;

    lv_area_t a;
    lv_obj_get_click_area(obj, &a);
    bool on_obj = _lv_area_is_point_on(&a, point, 0);
    /* Children outside a clipping parent cannot be hit there. */
    if(!on_obj && !lv_obj_has_flag(obj, LV_OBJ_FLAG_OVERFLOW_VISIBLE)) return nullptr;

    uint32_t cnt = lv_obj_get_child_cnt(obj);
    // Later children are drawn over earlier ones, so the search goes backwards. The signed index
    // makes an empty list start at -1 and skip the loop.
    for(int32_t i = (int32_t)cnt - 1; i >= 0; i--) {
        lv_obj_t * found = lv_indev_search_obj(obj->spec_attr->children[i], point);
        if(found) return found;
    }
    // The object itself is tried after its children, because they lie on top of it.
    if(on_obj && lv_obj_hit_test(obj, point)) return obj;
    return nullptr;
}

} // extern "C"
