/* The dashboard and gallery pages on plain objects in place of the menu's. */
#include "pages.h"
#include "plain_page_test.h"
#include "shell_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The harness is a member of the base fixture, so it already exists when SetUp registers the file
// driver and picture decoders.
class PagesTest : public PlainPageTest {
protected:
    void SetUp() override
    {
        // This starts LVGL's list of file drivers empty, so it must run before the stdio driver
        // adds itself, or that driver would be lost.
        _lv_fs_init();
        lv_fs_stdio_init();
        lv_png_init();
        lv_split_jpeg_init();
        PlainPageTest::SetUp();
    }

    // Goes through the pointer, not a sent event, so the object lying at that display position
    // gets the click.
    void click(lv_coord_t x, lv_coord_t y)
    {
        h.press(x, y);
        h.release();
    }
};

// The count is kept in the user data pointer itself, not in memory it points to. A new object's
// null pointer reads as 0.
int clicks_of(lv_obj_t * obj)
{
    return int(reinterpret_cast<intptr_t>(lv_obj_get_user_data(obj)));
}

void count_click(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_current_target(e);
    lv_obj_set_user_data(obj, reinterpret_cast<void *>(intptr_t(clicks_of(obj) + 1)));
}

// Hidden, the entry covers no card and takes no tap itself, yet it still counts click events sent
// to it by code.
lv_obj_t * counting_entry(lv_obj_t * parent)
{
    lv_obj_t * entry = lv_obj_create(parent);
    lv_obj_add_flag(entry, LV_OBJ_FLAG_HIDDEN);
    lv_obj_add_event_cb(entry, count_click, LV_EVENT_CLICKED, nullptr);
    return entry;
}

TEST_F(PagesTest, EachDashboardCardClicksItsOwnEntry)
{
    shell.dashboard_page = plain_page();
    shell.gallery_entry = counting_entry(h.scr());
    shell.home_automation_entry = counting_entry(h.scr());
    shell.weather_history_entry = counting_entry(h.scr());
    create_dashboard_page();
    h.refresh();
    struct tap {
        lv_coord_t x, y; /* display coordinates: the page starts 57 pixels in */
        int gallery, home, weather;
    };
    // The counts are running totals: the second tap raises home to 1 while gallery stays at 1 from
    // the first.
    const tap taps[] = {{57 + 712 + 30, 180 + 30, 1, 0, 0},
                        {57 + 1166 + 437, 180 + 462, 1, 1, 0},
                        {57 + 712 + 275, 660 + 160, 1, 1, 1},
                        /* Between the cards: nothing. */
                        {57 + 1155, 300, 1, 1, 1}};
    for(const tap & t : taps) {
        click(t.x, t.y);
        EXPECT_EQ(clicks_of(shell.gallery_entry), t.gallery) << t.x << "," << t.y;
        EXPECT_EQ(clicks_of(shell.home_automation_entry), t.home) << t.x << "," << t.y;
        EXPECT_EQ(clicks_of(shell.weather_history_entry), t.weather) << t.x << "," << t.y;
    }
}

TEST_F(PagesTest, ThumbnailNamesTheJpegBesideItAndRestartsTheFades)
{
    shell.gallery_page = plain_page();
    create_gallery_page();
    h.refresh();
    ASSERT_NE(gallery.gallery_photo, nullptr);
    EXPECT_STREQ(static_cast<const char *>(lv_img_get_src(gallery.gallery_photo)),
                 "L:/usr/share/domira/images/photo_0.jpg");
    /* The files are not there in-process, so every picture is empty but the buttons still work. */
    const char * expected[] = {"photo_0.jpg", "photo_1.jpg", "photo_2.jpg",
                               "photo_3.jpg", "photo_2.jpg", "photo_2.jpg"};
    // Button 2 comes twice in a row at the end, so a click on the photo already shown must restart
    // the fades as well.
    const int buttons[] = {0, 1, 2, 3, 2, 2};
    for(int i = 0; i < 6; ++i) {
        // Buttons are 139 pixels apart: button 2 is clicked at x = 495, y = 344 + 278 + 60 = 682.
        click(57 + 338 + 100, 344 + buttons[i] * 139 + 60);
        EXPECT_EQ(std::string(static_cast<const char *>(lv_img_get_src(gallery.gallery_photo))),
                  std::string("L:/usr/share/domira/images/") + expected[i]);
        /* Hidden at once, faded in again after a second and fully there after two. */
        EXPECT_EQ(lv_obj_get_style_opa(gallery.gallery_photo, LV_PART_MAIN), LV_OPA_TRANSP);
        // Halfway through the fade-in, which runs from 1000 to 2000 ms after the click. The 600 ms
        // that follow end at 2100, just past it.
        h.run(1500);
        const lv_opa_t half = lv_obj_get_style_opa(gallery.gallery_photo, LV_PART_MAIN);
        EXPECT_GT(half, LV_OPA_TRANSP);
        EXPECT_LT(half, LV_OPA_COVER);
        h.run(600);
        EXPECT_EQ(lv_obj_get_style_opa(gallery.gallery_photo, LV_PART_MAIN), LV_OPA_COVER);
        h.run(2500);
        EXPECT_EQ(lv_obj_get_style_opa(gallery.gallery_photo, LV_PART_MAIN), LV_OPA_COVER) << "no fade-out left behind";
    }
}

} // namespace
