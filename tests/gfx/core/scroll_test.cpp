/*
 * Scrolls a panel by simulated touches and by direct calls, then checks the offset it ends at.
 * Most cases use ListFixture, whose 400 px of rows in a 100 px panel give offsets from 0 to 300.
 * Time is simulated: a case that starts a throw or an animation must let the clock run, and often
 * read the input device too, before it looks at the resting offset. Cases that need the exact
 * travel of the finger switch momentum off first.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

namespace {

using gfx_test::Harness;

struct Counts {
    int clicked = 0;
    int scroll_begin = 0;
    int scroll_end = 0;
};

// Registered for all events, so unrelated ones arrive as well and fall to the default branch. The
// user data decides which object's counters go up.
void count_cb(lv_event_t * e)
{
    auto * c = static_cast<Counts *>(lv_event_get_user_data(e));
    switch(lv_event_get_code(e)) {
        case LV_EVENT_CLICKED:
            c->clicked++;
            break;
        case LV_EVENT_SCROLL_BEGIN:
            c->scroll_begin++;
            break;
        case LV_EVENT_SCROLL_END:
            c->scroll_end++;
            break;
        default:
            break;
    }
}

/* A 100 x 100 scrollable panel holding a 100 x 400 column of ten rows of 40 px. */
struct ListFixture {
    lv_obj_t * panel;
    lv_obj_t * rows[10];
    explicit ListFixture(Harness & h)
    {
        panel = lv_obj_create(h.scr());
        lv_obj_remove_style_all(panel);
        lv_obj_set_size(panel, 100, 100);
        for(int i = 0; i < 10; i++) {
            // Rows are buttons, so a touch starts on a row and the drag has to find the scrollable
            // panel above it.
            rows[i] = lv_btn_create(panel);
            lv_obj_remove_style_all(rows[i]);
            lv_obj_set_size(rows[i], 100, 40);
            lv_obj_set_pos(rows[i], 0, (lv_coord_t)(i * 40));
        }
        // Sizes and positions take effect only at the next layout. Forcing it here lets tests use
        // coordinates and scroll limits at once.
        lv_obj_update_layout(panel);
    }
};

TEST(Scroll, SmallMovementIsAClickLargerOneScrolls)
{
    Harness h(200, 200);
    ListFixture f(h);
    Counts row, panel;
    lv_obj_add_event_cb(f.rows[0], count_cb, LV_EVENT_ALL, &row);
    lv_obj_add_event_cb(f.panel, count_cb, LV_EVENT_ALL, &panel);

    // The finger moves two pixels less than the scroll limit, so the press still counts as a
    // click.
    h.drag({50, 20}, {50, 20 - (LV_INDEV_DEF_SCROLL_LIMIT - 2)}, 3);
    EXPECT_EQ(row.clicked, 1);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 0);

    // Without momentum the offset cannot exceed the finger's own 30 px of travel, which gives the
    // upper bound below.
    lv_obj_clear_flag(f.panel, LV_OBJ_FLAG_SCROLL_MOMENTUM);
    h.drag({50, 30}, {50, 0}, 6);
    EXPECT_EQ(row.clicked, 1) << "a scroll is not a click";
    EXPECT_EQ(panel.scroll_begin, 1);
    /* The first movement up to the limit only decides that this is a scroll. */
    EXPECT_GT(lv_obj_get_scroll_y(f.panel), 15);
    EXPECT_LE(lv_obj_get_scroll_y(f.panel), 30);
    EXPECT_GE(panel.scroll_end, 1);
    // Scrolling shifts the children's screen coordinates: with the panel's top at 0, an offset of
    // 20 puts row 0 at -20.
    EXPECT_EQ(f.rows[0]->coords.y1, -lv_obj_get_scroll_y(f.panel));
}

TEST(Scroll, ElasticOverscrollSpringsBack)
{
    Harness h(200, 200);
    ListFixture f(h);
    lv_obj_clear_flag(f.panel, LV_OBJ_FLAG_SCROLL_MOMENTUM);
    // Pressed step by step rather than with drag(), because the finger must still be down when the
    // overscroll is measured.
    h.press(50, 10);
    for(int y = 20; y <= 90; y += 10) {
        fake_clock::advance(10);
        h.press(50, (lv_coord_t)y);
    }
    /* Pulled past the top: the content follows at a fraction of the finger. */
    lv_coord_t over = (lv_coord_t)-lv_obj_get_scroll_y(f.panel);
    // Past the top the offset is negative, hence the changed sign. The finger went 80 px, from 10
    // to 90, and the content less than half of that.
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 40);
    h.release();
    // The way back is animated after release and needs time to finish.
    h.run(600);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 0);

    // Without the elastic flag the same pull downwards stops dead at the top edge.
    lv_obj_clear_flag(f.panel, LV_OBJ_FLAG_SCROLL_ELASTIC);
    h.drag({50, 10}, {50, 90}, 8);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 0);
}

TEST(Scroll, ThrowKeepsMovingAfterRelease)
{
    Harness h(200, 200);
    ListFixture f(h);
    h.drag({50, 90}, {50, 30}, 3);
    lv_coord_t at_release = lv_obj_get_scroll_y(f.panel);
    // The throw advances as the released device is read, so reading it repeatedly carries the
    // content on. It may not pass 300, the end of the rows.
    for(int i = 0; i < 20; i++) h.read();
    EXPECT_GT(lv_obj_get_scroll_y(f.panel), at_release);
    EXPECT_LE(lv_obj_get_scroll_y(f.panel), 300);
}

TEST(Scroll, SnapAfterThrowAndUpdateSnap)
{
    Harness h(200, 200);
    ListFixture f(h);
    lv_obj_set_scroll_snap_y(f.panel, LV_SCROLL_SNAP_START);
    lv_obj_scroll_to_y(f.panel, 55, LV_ANIM_OFF);
    // A direct scroll does not snap by itself; 55 stays until the snap is updated. Row tops lie at
    // multiples of 40, and 55 is 15 from 40 but 25 from 80, so 40 wins.
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 55);
    lv_obj_update_snap(f.panel, LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 40);

    lv_obj_set_scroll_snap_y(f.panel, LV_SCROLL_SNAP_CENTER);
    // Starting from 40, the nearest centred offset is 50, and 50 % 40 is 10.
    lv_obj_update_snap(f.panel, LV_ANIM_OFF);
    /* A row's centre meets the panel's centre at 50: row 1 spans 40..79 and centres at 60 - 50. */
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel) % 40, 10);

    lv_obj_set_scroll_snap_y(f.panel, LV_SCROLL_SNAP_START);
    h.drag({50, 90}, {50, 40}, 5);
    h.run(1000);
    for(int i = 0; i < 5; i++) h.read();
    // Whichever row the throw reaches, its top must rest at the panel's top. Keep the drag short:
    // the end offset 300 is no multiple of 40.
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel) % 40, 0);
}

TEST(Scroll, ScrollToIsBoundedAndAnimated)
{
    Harness h(200, 200);
    ListFixture f(h);
    Counts c;
    lv_obj_add_event_cb(f.panel, count_cb, LV_EVENT_ALL, &c);
    // Clamped to 400 - 100 = 300, where nothing is left below.
    lv_obj_scroll_to_y(f.panel, 1000, LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 300);
    EXPECT_EQ(lv_obj_get_scroll_bottom(f.panel), 0);
    lv_obj_scroll_to_y(f.panel, -50, LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 0);

    // Noted after the immediate scrolls, so that only an end event from the animated one can raise
    // it.
    int ends = c.scroll_end;
    lv_obj_scroll_to_y(f.panel, 120, LV_ANIM_ON);
    // An animated scroll has begun but moves nothing until time passes.
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 0);
    EXPECT_TRUE(lv_obj_is_scrolling(f.panel));
    h.run(500);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 120);
    EXPECT_GT(c.scroll_end, ends);
}

TEST(Scroll, ScrollToViewBringsARowInside)
{
    Harness h(200, 200);
    ListFixture f(h);
    lv_obj_scroll_to_view(f.rows[6], LV_ANIM_OFF);
    /* Row 6 spans 240..279; the panel shows 100 px, so it ends at the bottom edge. */
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 180);
    // Row 1 spans 40 to 79, above the visible 180 to 279, so it is aligned to the top edge. Row 2,
    // at 80 to 119, then already lies within 40 to 139 and the offset stays.
    lv_obj_scroll_to_view(f.rows[1], LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 40);
    lv_obj_scroll_to_view(f.rows[2], LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 40) << "already visible";
}

TEST(Scroll, ScrollbarShowsOnlyWhenScrollable)
{
    Harness h(200, 200);
    ListFixture f(h);
    lv_area_t hor, ver;
    lv_obj_get_scrollbar_area(f.panel, &hor, &ver);
    // The rows are exactly as wide as the panel, so there is no horizontal range. A bar that is
    // not shown is reported with zero size.
    EXPECT_EQ(lv_area_get_width(&hor), 0);
    EXPECT_GT(lv_area_get_height(&ver), 0);
    EXPECT_LE(ver.x2, f.panel->coords.x2);

    lv_obj_set_scrollbar_mode(f.panel, LV_SCROLLBAR_MODE_OFF);
    lv_obj_get_scrollbar_area(f.panel, &hor, &ver);
    EXPECT_EQ(lv_area_get_height(&ver), 0);
}

TEST(Scroll, ScrollbarFollowsContentMillionsOfPixelsHigh)
{
    /* As tall as many megabytes of text in a label. */
    Harness h(200, 200);
    lv_obj_t * panel = lv_obj_create(h.scr());
    lv_obj_remove_style_all(panel);
    lv_obj_set_size(panel, 100, 100);
    lv_obj_t * tall = lv_obj_create(panel);
    lv_obj_remove_style_all(tall);
    // Needs an lv_coord_t wider than 16 bits.
    lv_obj_set_size(tall, 50, 6000000);
    lv_obj_update_layout(panel);
    lv_area_t hor, ver;
    // Top, middle and end. The last offset is the content height less the 100 px panel.
    const lv_coord_t bottoms[] = {0, 3000000 - 50, 6000000 - 100};
    // Starts below any valid position, so a bar at row 0 passes the first comparison; after that
    // the bar must move down each time.
    lv_coord_t last_y1 = -1;
    for(const lv_coord_t y : bottoms) {
        lv_obj_scroll_to_y(panel, y, LV_ANIM_OFF);
        lv_obj_get_scrollbar_area(panel, &hor, &ver);
        EXPECT_GE(ver.y1, panel->coords.y1) << y;
        EXPECT_LE(ver.y2, panel->coords.y2) << y;
        EXPECT_GT(ver.y1, last_y1) << y;
        last_y1 = ver.y1;
    }
    /* Scrolled to the end, the bar reaches the bottom of its track. */
    EXPECT_GE(ver.y2, panel->coords.y2 - 1);
    lv_obj_del(panel);
}

} // namespace

namespace {

TEST(Scroll, ScrollOneStopsAtTheNextSnapPoint)
{
    Harness h(200, 200);
    ListFixture f(h);
    lv_obj_set_scroll_snap_y(f.panel, LV_SCROLL_SNAP_START);
    lv_obj_add_flag(f.panel, LV_OBJ_FLAG_SCROLL_ONE);
    // The finger travels 38 px, just short of one row, and its speed would carry the content
    // further. The flag holds it to the snap point at 40.
    h.drag({50, 38}, {50, 0}, 4);
    h.run(1000);
    for(int i = 0; i < 5; i++) h.read();
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 40) << "a quick flick moves one row only";

    // Back to the start, so the same flick is compared from the same offset.
    lv_obj_scroll_to_y(f.panel, 0, LV_ANIM_OFF);
    lv_obj_clear_flag(f.panel, LV_OBJ_FLAG_SCROLL_ONE);
    h.drag({50, 38}, {50, 0}, 4);
    h.run(1000);
    for(int i = 0; i < 5; i++) h.read();
    EXPECT_GT(lv_obj_get_scroll_y(f.panel), 40) << "without the flag the same flick goes further";
}

} // namespace

namespace {

TEST(Scroll, PressingAHalfHiddenButtonScrollsItIntoView)
{
    Harness h(200, 200);
    ListFixture f(h);
    /* Row 2 spans 80..119 of a 100 px panel: its top part shows. */
    h.press(50, 90);
    h.release();
    h.run(500);
    // Row 2 ends at 120 and the panel shows 100 px, so 20 is the smallest offset that shows the
    // row whole.
    EXPECT_EQ(lv_obj_get_scroll_y(f.panel), 20);
}

} // namespace
