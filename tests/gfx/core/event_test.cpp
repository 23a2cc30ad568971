/*
 * Drives made-up pointer and key samples through the library, or sends events directly, and checks
 * which events reach which object, in what order and with what state. Most tests register
 * record_cb with a Log as user data; the callback turns event codes into names, and the test
 * compares the collected lines with an expected list. Those logs are locals of the test, so each
 * test starts with empty ones. The keypad and the outside-press watcher work through the
 * file-level variables keys and outside_presses instead, which a test has to set or clear before
 * it relies on them.
 */
#include "core/lv_indev_press_watch.h"
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using gfx_test::Harness;

struct Log {
    std::vector<std::string> lines;
};

// Doubles as the filter of record_cb: a code that yields nullptr is not logged. Giving another
// code a name here makes it show up in the logs registered for LV_EVENT_ALL, so their expected
// lists may need it too.
const char * name(lv_event_code_t c)
{
    switch(c) {
        case LV_EVENT_PRESSED:
            return "PRESSED";
        case LV_EVENT_PRESSING:
            return "PRESSING";
        case LV_EVENT_PRESS_LOST:
            return "PRESS_LOST";
        case LV_EVENT_SHORT_CLICKED:
            return "SHORT_CLICKED";
        case LV_EVENT_LONG_PRESSED:
            return "LONG_PRESSED";
        case LV_EVENT_LONG_PRESSED_REPEAT:
            return "LONG_PRESSED_REPEAT";
        case LV_EVENT_CLICKED:
            return "CLICKED";
        case LV_EVENT_RELEASED:
            return "RELEASED";
        case LV_EVENT_SCROLL_BEGIN:
            return "SCROLL_BEGIN";
        case LV_EVENT_SCROLL_END:
            return "SCROLL_END";
        case LV_EVENT_VALUE_CHANGED:
            return "VALUE_CHANGED";
        default:
            return nullptr;
    }
}

// Folds only neighbouring PRESSING entries. A PRESSING that follows another event is logged again,
// which lets the tests see where in the sequence a new sample began.
void record_cb(lv_event_t * e)
{
    auto * log = static_cast<Log *>(lv_event_get_user_data(e));
    const char * n = name(lv_event_get_code(e));
    if(n == nullptr) return;
    /* Repeated PRESSING samples are noise for these checks. */
    if(!log->lines.empty() && log->lines.back() == n && std::string(n) == "PRESSING") return;
    log->lines.push_back(n);
}

// The button spans 100 by 50 pixels from (10, 10), so a press at (20, 20) hits it and one at (20,
// 150) misses. The layout is updated here because hit testing uses the computed coordinates, which
// the setters alone do not refresh.
lv_obj_t * make_button(Harness & h)
{
    lv_obj_t * btn = lv_btn_create(h.scr());
    lv_obj_set_pos(btn, 10, 10);
    lv_obj_set_size(btn, 100, 50);
    lv_obj_update_layout(btn);
    return btn;
}

TEST(Event, ClickSequence)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    Log log;
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_ALL, &log);
    h.press(20, 20);
    EXPECT_TRUE(lv_obj_has_state(btn, LV_STATE_PRESSED));
    // A second sample of the same press, one pixel away: too short a move to scroll, so it adds
    // just a PRESSING that record_cb folds into the one before.
    h.press(21, 21);
    h.release();
    EXPECT_FALSE(lv_obj_has_state(btn, LV_STATE_PRESSED));
    std::vector<std::string> want = {"PRESSED", "PRESSING", "RELEASED", "SHORT_CLICKED", "CLICKED"};
    EXPECT_EQ(log.lines, want);
}

// Moving the clock sends nothing by itself; the next sample notices that the time has passed.
// Traced by sample: the first gives PRESSED, PRESSING; the second a folded PRESSING, then
// LONG_PRESSED; the third PRESSING, then LONG_PRESSED_REPEAT. The release still gives CLICKED, but
// no SHORT_CLICKED after a long press.
TEST(Event, LongPressThenRepeatAndNoShortClick)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    Log log;
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_ALL, &log);
    h.press(20, 20);
    fake_clock::advance(LV_INDEV_DEF_LONG_PRESS_TIME + 1);
    h.press(20, 20);
    fake_clock::advance(LV_INDEV_DEF_LONG_PRESS_REP_TIME + 1);
    h.press(20, 20);
    h.release();
    std::vector<std::string> want = {"PRESSED",  "PRESSING", "LONG_PRESSED", "PRESSING", "LONG_PRESSED_REPEAT",
                                     "RELEASED", "CLICKED"};
    EXPECT_EQ(log.lines, want);
}

TEST(Event, SlidingOffAnUnlockedObjectLosesThePress)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    // With the press lock set, the button would keep the press while the pointer slides away, and
    // PRESS_LOST would not come.
    lv_obj_clear_flag(btn, LV_OBJ_FLAG_PRESS_LOCK);
    Log log;
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_ALL, &log);
    h.press(20, 20);
    h.press(20, 150);
    // The button no longer owns the press, so this release adds neither RELEASED nor CLICKED to
    // its log.
    h.release();
    std::vector<std::string> want = {"PRESSED", "PRESSING", "PRESS_LOST"};
    EXPECT_EQ(log.lines, want);
}

TEST(Event, FilterAndUserDataAndRemoval)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    Log clicks, all;
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_CLICKED, &clicks);
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_ALL, &all);
    lv_event_send(btn, LV_EVENT_CLICKED, nullptr);
    lv_event_send(btn, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(clicks.lines, std::vector<std::string>{"CLICKED"});
    EXPECT_EQ(all.lines.size(), 2u);

    // The same function is registered twice, so the user data pointer is what tells the two
    // registrations apart. Afterwards the CLICKED raises clicks from 1 to 2 while all stays at 2.
    EXPECT_TRUE(lv_obj_remove_event_cb_with_user_data(btn, record_cb, &all));
    lv_event_send(btn, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(all.lines.size(), 2u);
    EXPECT_EQ(clicks.lines.size(), 2u);
}

// Keeps the target and the current target apart, since they differ once an event has bubbled. The
// call count shows whether the callback ran at all.
struct Targets {
    lv_obj_t * target = nullptr;
    lv_obj_t * current = nullptr;
    int calls = 0;
};

void targets_cb(lv_event_t * e)
{
    auto * t = static_cast<Targets *>(lv_event_get_user_data(e));
    t->target = lv_event_get_target(e);
    t->current = lv_event_get_current_target(e);
    t->calls++;
}

TEST(Event, BubblingReachesParentWithOriginalTarget)
{
    Harness h(200, 200);
    lv_obj_t * parent = lv_obj_create(h.scr());
    lv_obj_t * child = lv_btn_create(parent);
    Targets seen;
    lv_obj_add_event_cb(parent, targets_cb, LV_EVENT_CLICKED, &seen);

    lv_event_send(child, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(seen.calls, 0) << "no bubbling without the flag";

    lv_obj_add_flag(child, LV_OBJ_FLAG_EVENT_BUBBLE);
    lv_event_send(child, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(seen.calls, 1);
    // The target remains the object the event was sent to; the current target is the one whose
    // callback is running.
    EXPECT_EQ(seen.target, child);
    EXPECT_EQ(seen.current, parent);
}

void delete_self_cb(lv_event_t * e)
{
    lv_obj_del(lv_event_get_target(e));
}

// The deleting callback is registered first and so runs first. The log therefore ends at
// SHORT_CLICKED: a CLICKED in it would mean that delivery went on to the callbacks of a deleted
// object.
TEST(Event, DeletingTheTargetInItsHandlerStopsDelivery)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    Log later;
    lv_obj_add_event_cb(btn, delete_self_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_ALL, &later);
    h.press(20, 20);
    h.release();
    EXPECT_EQ(lv_obj_get_child_cnt(h.scr()), 0u);
    /* The press is forgotten: later samples reach nothing freed. */
    h.press(20, 20);
    h.release();
    EXPECT_EQ(later.lines, (std::vector<std::string>{"PRESSED", "PRESSING", "RELEASED", "SHORT_CLICKED"}));
}

TEST(Event, CheckableTogglesOnClick)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    lv_obj_add_flag(btn, LV_OBJ_FLAG_CHECKABLE);
    Log log;
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_VALUE_CHANGED, &log);
    h.press(20, 20);
    h.release();
    EXPECT_TRUE(lv_obj_has_state(btn, LV_STATE_CHECKED));
    h.press(20, 20);
    h.release();
    EXPECT_FALSE(lv_obj_has_state(btn, LV_STATE_CHECKED));
    // One VALUE_CHANGED for each toggle, on checking as well as on unchecking.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(Event, DisabledAndHiddenObjectsAreNotPressed)
{
    Harness h(200, 200);
    lv_obj_t * btn = make_button(h);
    Log log;
    lv_obj_add_event_cb(btn, record_cb, LV_EVENT_ALL, &log);
    lv_obj_add_state(btn, LV_STATE_DISABLED);
    h.press(20, 20);
    h.release();
    // The disabled state is taken away before the button is hidden, so that the second press tests
    // the hidden flag alone.
    lv_obj_clear_state(btn, LV_STATE_DISABLED);
    lv_obj_add_flag(btn, LV_OBJ_FLAG_HIDDEN);
    h.press(20, 20);
    h.release();
    EXPECT_TRUE(log.lines.empty());
}

TEST(Event, TopLayerIsHitBeforeTheScreen)
{
    Harness h(200, 200);
    lv_obj_t * below = make_button(h);
    lv_obj_t * above = lv_btn_create(lv_layer_top());
    // Covers the whole display, so (20, 20) lies inside both buttons and the layer order decides
    // which one gets the click.
    lv_obj_set_size(above, 200, 200);
    Log b, a;
    lv_obj_add_event_cb(below, record_cb, LV_EVENT_CLICKED, &b);
    lv_obj_add_event_cb(above, record_cb, LV_EVENT_CLICKED, &a);
    lv_obj_update_layout(above);
    h.press(20, 20);
    h.release();
    EXPECT_TRUE(b.lines.empty());
    EXPECT_EQ(a.lines.size(), 1u);
}

void screen_cb(lv_event_t * e)
{
    auto * log = static_cast<Log *>(lv_event_get_user_data(e));
    switch(lv_event_get_code(e)) {
        case LV_EVENT_SCREEN_LOAD_START:
            log->lines.push_back("LOAD_START");
            break;
        case LV_EVENT_SCREEN_LOADED:
            log->lines.push_back("LOADED");
            break;
        case LV_EVENT_SCREEN_UNLOAD_START:
            log->lines.push_back("UNLOAD_START");
            break;
        case LV_EVENT_SCREEN_UNLOADED:
            log->lines.push_back("UNLOADED");
            break;
        default:
            break;
    }
}

// Both screens write to one log, which makes the order across them visible: the UNLOAD entries
// come from the old screen and the LOAD entries from the new one.
TEST(Event, ScreenLoadOrder)
{
    Harness h(200, 200);
    lv_obj_t * old_scr = h.scr();
    lv_obj_t * next = lv_obj_create(nullptr);
    Log log;
    lv_obj_add_event_cb(old_scr, screen_cb, LV_EVENT_ALL, &log);
    lv_obj_add_event_cb(next, screen_cb, LV_EVENT_ALL, &log);
    lv_scr_load(next);
    EXPECT_EQ(lv_scr_act(), next);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"UNLOAD_START", "LOAD_START", "LOADED", "UNLOADED"}));
}

} // namespace

namespace {

TEST(Event, PointerOutsideTheDisplayIsClampedToItsEdge)
{
    Harness h(200, 100);
    lv_obj_t * corner = lv_btn_create(h.scr());
    // Without the theme's styles the button is exactly 10 by 10 pixels and covers x 190 to 199 and
    // y 90 to 99. The clamped point (199, 99) is its last pixel, so the press also produces a
    // click.
    lv_obj_remove_style_all(corner);
    lv_obj_set_size(corner, 10, 10);
    lv_obj_align(corner, LV_ALIGN_BOTTOM_RIGHT, 0, 0);
    lv_obj_update_layout(corner);
    Log log;
    lv_obj_add_event_cb(corner, record_cb, LV_EVENT_CLICKED, &log);
    h.press(30000, 30000);
    lv_point_t p;
    lv_indev_get_point(h.indev(), &p);
    EXPECT_EQ(p.x, 199);
    EXPECT_EQ(p.y, 99);
    h.release();
    EXPECT_EQ(log.lines.size(), 1u);
    h.press(-500, -7);
    lv_indev_get_point(h.indev(), &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    h.release();
}

// The first object added takes the focus. One step forward goes from a to b; two steps back go
// from b to a and then past the start to c. Deleting the focused c must hand the focus to a
// remaining object, and deleting the group must clear the group of its members, which live on.
TEST(Event, GroupMovesFocusAndForgetsDeletedObjects)
{
    Harness h(200, 100);
    lv_group_t * g = lv_group_create();
    lv_obj_t * a = lv_btn_create(h.scr());
    lv_obj_t * b = lv_btn_create(h.scr());
    lv_obj_t * c = lv_btn_create(h.scr());
    lv_group_add_obj(g, a);
    lv_group_add_obj(g, b);
    lv_group_add_obj(g, c);
    EXPECT_EQ(lv_group_get_focused(g), a);
    EXPECT_TRUE(lv_obj_has_state(a, LV_STATE_FOCUSED));
    lv_group_focus_next(g);
    EXPECT_EQ(lv_group_get_focused(g), b);
    EXPECT_FALSE(lv_obj_has_state(a, LV_STATE_FOCUSED));
    lv_group_focus_prev(g);
    lv_group_focus_prev(g);
    EXPECT_EQ(lv_group_get_focused(g), c) << "focus wraps around";
    lv_obj_del(c);
    EXPECT_EQ(lv_group_get_obj_count(g), 2u);
    EXPECT_NE(lv_group_get_focused(g), nullptr);
    lv_group_del(g);
    EXPECT_EQ(lv_obj_get_group(a), nullptr);
}

} // namespace

namespace {

struct GestureSeen {
    int n = 0;
    lv_dir_t dir = LV_DIR_NONE;
};

// The direction is read inside the callback because lv_indev_get_act names the device whose input
// is being processed at that moment.
void gesture_cb(lv_event_t * e)
{
    auto * g = static_cast<GestureSeen *>(lv_event_get_user_data(e));
    g->n++;
    g->dir = lv_indev_get_gesture_dir(lv_indev_get_act());
}

TEST(Event, SwipeOnAChildIsAGestureOfTheScreen)
{
    Harness h(300, 200);
    lv_obj_t * btn = make_button(h);
    GestureSeen seen;
    lv_obj_add_event_cb(h.scr(), gesture_cb, LV_EVENT_GESTURE, &seen);
    // Starts on the button and moves 80 pixels to the left in one press. The gesture bubbles from
    // the button to the screen, where it must be counted once, not once per sample.
    h.drag({100, 30}, {20, 30}, 4);
    EXPECT_EQ(seen.n, 1);
    EXPECT_EQ(seen.dir, LV_DIR_LEFT);
    (void)btn;
}

} // namespace

namespace {

TEST(Event, AnimatedScreenLoadMovesTheNewScreenInAndDeletesTheOld)
{
    Harness h(200, 100);
    lv_obj_t * old_scr = h.scr();
    lv_obj_t * next = lv_obj_create(nullptr);
    Log log;
    lv_obj_add_event_cb(next, screen_cb, LV_EVENT_ALL, &log);
    // Takes 200 ms without delay, and the last argument asks for the old screen to be deleted at
    // the end. After 100 ms the new screen is already the active one but still between x = 200 and
    // x = 0, and the old one is kept as the previous screen until the move is over.
    lv_scr_load_anim(next, LV_SCR_LOAD_ANIM_MOVE_LEFT, 200, 0, true);
    h.run(100);
    h.refresh();
    EXPECT_EQ(lv_scr_act(), next);
    EXPECT_GT(next->coords.x1, 0);
    EXPECT_LT(next->coords.x1, 200);
    EXPECT_EQ(lv_disp_get_scr_prev(h.disp()), old_scr);
    h.run(200);
    h.refresh();
    EXPECT_EQ(next->coords.x1, 0);
    EXPECT_EQ(lv_disp_get_scr_prev(h.disp()), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LOAD_START", "LOADED"}));
    // Only the pointer value is looked up among the living objects, so asking about a deleted
    // screen is allowed.
    EXPECT_FALSE(lv_obj_is_valid(old_scr));
}

} // namespace

namespace {

struct Keys {
    uint32_t key = 0;
    bool pressed = false;
};
Keys keys;

// Reports whatever keys holds at the time of the read. The key stays set for the release sample,
// so that press and release name the same key.
void keypad_read_cb(lv_indev_drv_t *, lv_indev_data_t * data)
{
    data->key = keys.key;
    data->state = keys.pressed ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
}

// Calls the read callback directly, once for the press and once for the release, so a tap needs no
// clock movement.
void tap_key(lv_indev_t * kp, uint32_t key)
{
    keys.key = key;
    keys.pressed = true;
    lv_indev_read_timer_cb(lv_indev_get_read_timer(kp));
    keys.pressed = false;
    lv_indev_read_timer_cb(lv_indev_get_read_timer(kp));
}

TEST(Event, KeypadMovesFocusAndEnterClicks)
{
    Harness h(200, 100);
    lv_indev_drv_t drv;
    lv_indev_drv_init(&drv);
    drv.type = LV_INDEV_TYPE_KEYPAD;
    drv.read_cb = keypad_read_cb;
    lv_indev_t * kp = lv_indev_drv_register(&drv);
    lv_group_t * g = lv_group_create();
    lv_indev_set_group(kp, g);
    lv_obj_t * a = lv_btn_create(h.scr());
    lv_obj_t * b = lv_btn_create(h.scr());
    lv_group_add_obj(g, a);
    lv_group_add_obj(g, b);
    Log log;
    lv_obj_add_event_cb(b, record_cb, LV_EVENT_ALL, &log);

    // Button a got the focus when it joined the empty group, so one step lands on b. This tap
    // leaves no named event in b's log; the four entries checked below come from ENTER.
    tap_key(kp, LV_KEY_NEXT);
    EXPECT_EQ(lv_group_get_focused(g), b);
    EXPECT_TRUE(lv_obj_has_state(b, LV_STATE_FOCUS_KEY)) << "focus from keys shows the key-focus look";
    tap_key(kp, LV_KEY_ENTER);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"PRESSED", "RELEASED", "SHORT_CLICKED", "CLICKED"}));

    // The device refers to drv, a local of this test, so it has to be deleted before the test
    // returns.
    lv_indev_delete(kp);
    lv_group_del(g);
}

} // namespace

namespace {
// Pairs of watcher and pressed object, in the order of the calls. Shared by the whole program run,
// hence the clear before use.
std::vector<std::pair<lv_obj_t *, lv_obj_t *>> outside_presses;
void note_outside_press(lv_obj_t * watcher, lv_obj_t * pressed)
{
    outside_presses.emplace_back(watcher, pressed);
}
} // namespace

TEST(Event, APressStartingOutsideAWatchedObjectIsToldOnceAndEndsWithTheObject)
{
    Harness h(200, 200);
    lv_obj_t * watched = lv_obj_create(h.scr());
    lv_obj_set_pos(watched, 0, 0);
    lv_obj_set_size(watched, 100, 100);
    lv_obj_t * inner = lv_obj_create(watched);
    lv_obj_set_size(inner, 40, 40);
    lv_obj_t * other = lv_obj_create(h.scr());
    lv_obj_set_pos(other, 120, 120);
    lv_obj_set_size(other, 60, 60);
    lv_obj_update_layout(h.scr());
    outside_presses.clear();
    ASSERT_TRUE(lv_core::watch_presses_outside(watched, note_outside_press));

    h.press(20, 20); /* on the child: inside */
    h.release();
    EXPECT_TRUE(outside_presses.empty());
    h.press(150, 150); /* held and moved: one press start, one call */
    h.press(155, 150);
    h.release();
    ASSERT_EQ(outside_presses.size(), 1u);
    EXPECT_EQ(outside_presses[0].first, watched);
    EXPECT_EQ(outside_presses[0].second, other);

    // The watch has to end with its object: the same press that was reported before must now leave
    // the count at 1.
    lv_obj_del(watched);
    h.press(150, 150);
    h.release();
    EXPECT_EQ(outside_presses.size(), 1u);
}
