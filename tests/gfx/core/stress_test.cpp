/*
 * Applies 3000 random operations to one screen and checks that the widget tree survives them. The
 * test lists the objects it creates, and a delete event on each one removes it from that list,
 * however the deletion came about. At the end every listed object must still be valid, and
 * clearing the screen must leave the list empty.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using gfx_test::Harness;

// Lets the event callbacks reach the test's local list. It must be set before the first object is
// created and stay set until the last delete event has run.
std::vector<lv_obj_t *> * live_objects = nullptr;

// Deleting a parent deletes its children too, and each sends its own event, so one lv_obj_del may
// remove several entries. An object is listed once, so the search stops at the first match.
void forget_on_delete_cb(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    auto & v = *live_objects;
    for(size_t i = 0; i < v.size(); i++) {
        if(v[i] == obj) {
            v.erase(v.begin() + (long)i);
            break;
        }
    }
}

// Deletes the object from inside its own click event, while input handling is still busy with it.
void delete_on_click_cb(lv_event_t * e)
{
    lv_obj_del(lv_event_get_target(e));
}

/* Random building, deleting, touching, scrolling and drawing must never touch freed memory
 * (the sanitizer build checks) nor leave the tree inconsistent. */
TEST(Stress, RandomTreeChangesTouchesAndRedraws)
{
    Harness h(320, 240);
    std::vector<lv_obj_t *> objs;
    live_objects = &objs;
    // The fixed seed repeats the same sequence on every run. Adding or removing a single rng()
    // call changes all the steps after it.
    std::mt19937 rng(1234);
    // Falls back to the screen when the list is empty. That suits a parent, but not an object to
    // delete or hide, so those steps test for an empty list first.
    auto pick = [&]() -> lv_obj_t * { return objs.empty() ? h.scr() : objs[rng() % objs.size()]; };

    for(int step = 0; step < 3000; step++) {
        switch(rng() % 10) {
            case 0:
            case 1: {
                lv_obj_t * parent = pick();
                lv_obj_t * o = (rng() % 3 == 0) ? lv_label_create(parent)
                                                : (rng() % 2 ? lv_btn_create(parent) : lv_obj_create(parent));
                if(lv_obj_check_type(o, &lv_label_class)) lv_label_set_text_fmt(o, "item %d", step);
                // Positions go up to 399 on a screen 240 high, so some objects land outside and
                // give their parents something to scroll.
                lv_obj_set_pos(o, (lv_coord_t)(rng() % 300), (lv_coord_t)(rng() % 400));
                if(rng() % 2) lv_obj_set_size(o, (lv_coord_t)(20 + rng() % 200), (lv_coord_t)(20 + rng() % 200));
                if(rng() % 5 == 0) lv_obj_set_flex_flow(o, LV_FLEX_FLOW_ROW_WRAP);
                lv_obj_add_event_cb(o, forget_on_delete_cb, LV_EVENT_DELETE, nullptr);
                if(rng() % 7 == 0) lv_obj_add_event_cb(o, delete_on_click_cb, LV_EVENT_CLICKED, nullptr);
                objs.push_back(o);
                break;
            }
            case 2:
                if(!objs.empty()) lv_obj_del(pick());
                break;
            case 3:
                h.press((lv_coord_t)(rng() % 320), (lv_coord_t)(rng() % 240));
                break;
            case 4:
                h.release();
                break;
            case 5:
                if(!objs.empty()) lv_obj_scroll_to_view(pick(), rng() % 2 ? LV_ANIM_ON : LV_ANIM_OFF);
                break;
            case 6:
                if(!objs.empty()) {
                    lv_obj_t * o = pick();
                    if(rng() % 2) lv_obj_add_flag(o, LV_OBJ_FLAG_HIDDEN);
                    else lv_obj_clear_flag(o, LV_OBJ_FLAG_HIDDEN);
                }
                break;
            case 7:
                h.run(20);
                break;
            case 8:
                h.refresh();
                break;
            default:
                if(objs.size() > 1) {
                    lv_obj_t * a = pick();
                    lv_obj_t * b = pick();
                    /* Never move an object below itself. */
                    bool b_under_a = false;
                    // Climbs from b to the root. The walk starts at b itself, so picking the same
                    // object twice is refused as well.
                    for(lv_obj_t * p = b; p; p = lv_obj_get_parent(p)) b_under_a |= p == a;
                    if(!b_under_a) lv_obj_set_parent(a, b);
                }
                break;
        }
    }
    for(lv_obj_t * o : objs) EXPECT_TRUE(lv_obj_is_valid(o));
    // Lifting the finger may still click an object and delete it, which is why the list is checked
    // before and stays connected here.
    h.release();
    h.refresh();
    lv_obj_clean(h.scr());
    EXPECT_TRUE(objs.empty());
    live_objects = nullptr;
}

} // namespace
