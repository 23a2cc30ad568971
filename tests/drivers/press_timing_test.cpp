/* A short drag on a slider through the FIFO, however its reports are spread over the library's
 * reads: a loaded machine hands the program a whole gesture in one read, or its release long after. */
#include "drivers_fixture.h"
#include "input_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/* The records written at once, then the time the library runs before the next write. */
struct Step {
    std::vector<input_event> records;
    int run_ms;
};

struct Timing {
    const char * title;
    std::vector<Step> steps;
};

std::vector<input_event> move_to(int x, int y)
{
    return {ev(EV_ABS, ABS_X, x), ev(EV_ABS, ABS_Y, y), syn()};
}

struct Counts {
    int pressed = 0;
    int released = 0;
    int clicked = 0;
    int changed = 0;
};

void count(lv_event_t * e)
{
    Counts & c = *static_cast<Counts *>(lv_event_get_user_data(e));
    switch(lv_event_get_code(e)) {
        case LV_EVENT_PRESSED:
            c.pressed++;
            break;
        case LV_EVENT_RELEASED:
            c.released++;
            break;
        case LV_EVENT_CLICKED:
            c.clicked++;
            break;
        case LV_EVENT_VALUE_CHANGED:
            c.changed++;
            break;
        default:
            break;
    }
}

class ShortDrag : public DriversFixture<> {
protected:
    void SetUp() override
    {
        start("400x200");
        if(HasFatalFailure()) return;
        /* As the showcase's zoom slider is made: a wide range and scrollable, in a page. */
        lv_obj_t * page = lv_obj_create(lv_scr_act());
        lv_obj_set_size(page, 380, 180);
        lv_obj_center(page);
        slider = lv_slider_create(page);
        lv_obj_set_width(slider, 260);
        lv_obj_add_flag(slider, LV_OBJ_FLAG_SCROLLABLE);
        lv_slider_set_range(slider, 256, 2560);
        lv_obj_align(slider, LV_ALIGN_BOTTOM_MID, 0, -20);
        lv_obj_add_event_cb(slider, count, LV_EVENT_ALL, &counts);
        /* A button elsewhere: a finger that left it must not be taken for one on the slider. */
        other = lv_btn_create(page);
        lv_obj_set_size(other, 60, 40);
        lv_obj_align(other, LV_ALIGN_TOP_LEFT, 0, 0);
        run_ms(100);
        lv_area_t a;
        lv_obj_get_coords(slider, &a);
        x = a.x1 + lv_area_get_width(&a) / 5;
        y = (a.y1 + a.y2) / 2;
        lv_obj_get_coords(other, &a);
        other_x = (a.x1 + a.x2) / 2;
        other_y = (a.y1 + a.y2) / 2;
    }

    int32_t drag(const std::vector<Step> & steps)
    {
        counts = {};
        lv_slider_set_value(slider, 256, LV_ANIM_OFF);
        for(const Step & s : steps) {
            send(s.records);
            run_ms(s.run_ms);
        }
        return lv_slider_get_value(slider);
    }

    lv_obj_t * slider = nullptr;
    lv_obj_t * other = nullptr;
    Counts counts;
    int x = 0, y = 0, other_x = 0, other_y = 0;
};

} // namespace

TEST_F(ShortDrag, OnePixelOnASliderLandsTheSameHoweverItsReportsAreRead)
{
    const auto down = touch_down(x - 1, y);
    const auto still = move_to(x - 1, y);
    const auto on = move_to(x, y);
    const auto up = touch_up();
    const auto tap_other = touch_down(other_x, other_y) + touch_up();
    const auto hover = move_to(other_x, other_y);

    /* Each report in a read of its own, a period apart: the finger's own pace. */
    const int32_t paced = drag({{down, 30}, {still, 30}, {on, 30}, {up, 30}});
    ASSERT_GT(paced, 256) << "the drag did not move the slider";
    EXPECT_EQ(counts.pressed, 1);
    EXPECT_EQ(counts.released, 1);

    const Timing timings[] = {
        {"the whole drag in one read", {{down + still + on + up, 30}}},
        {"the press alone, the rest in the next read", {{down, 30}, {still + on + up, 30}}},
        {"press and moves together, the release a long press later", {{down + still + on, 900}, {up, 30}}},
        {"each report within one period", {{down, 1}, {still, 1}, {on, 1}, {up, 30}}},
        {"a hover and the whole drag in one read", {{hover + down + still + on + up, 30}}},
        {"a tap elsewhere and the whole drag in one read", {{tap_other + down + still + on + up, 30}}},
        {"the drag while the tap elsewhere is still held",
         {{touch_down(other_x, other_y), 30}, {up + down + still + on + up, 30}}},
    };
    for(const Timing & t : timings) {
        SCOPED_TRACE(t.title);
        EXPECT_EQ(drag(t.steps), paced);
        EXPECT_EQ(counts.pressed, 1);
        EXPECT_EQ(counts.released, 1);
        EXPECT_GE(counts.changed, 1);
        /* A pixel is no scroll: the drag ends as a click, as a tap does. */
        EXPECT_EQ(counts.clicked, 1);
    }

    /* A tap on the track, press and release in one read, sets the value there too. */
    EXPECT_EQ(drag({{touch_down(x, y) + up, 30}}), paced);
    EXPECT_EQ(counts.clicked, 1);
}
