/*
 * Checks the structure of the list widget and its handling of touch. One test fills a list and
 * walks its children by index, comparing type, text and position before sampling an icon's colour.
 * The other drags a long list and then taps it, with count_click recording the index of each
 * clicked row.
 */
#include "container_widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gfx_test::Harness;
using widgets_test::centre_of;
using widgets_test::tap;

/* An 8 x 8 opaque red picture for icons. */
const lv_img_dsc_t * red_icon()
{
    // Static storage keeps the descriptor and its pixels alive for images that point to them. The
    // picture is built on the first call only.
    static std::vector<uint8_t> px;
    static lv_img_dsc_t dsc{};
    if(px.empty()) {
        // Four bytes per pixel, blue first and alpha last; 64 pixels make 256 bytes.
        for(int i = 0; i < 64; i++) px.insert(px.end(), {0x00, 0x00, 0xFF, 0xFF});
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = 8;
        dsc.header.h = 8;
        dsc.data_size = (uint32_t)px.size();
        // Points into the vector, so px must not grow after this.
        dsc.data = px.data();
    }
    return &dsc;
}

TEST(List, RowsStackInACollumnWithTheHeadingFirstAndButtonsHoldIconAndCopiedText)
{
    Harness h(400, 400);
    lv_obj_t * list = lv_list_create(h.scr());
    lv_obj_set_size(list, 300, 360);
    lv_obj_t * heading = lv_list_add_text(list, "Benchmark Tools");

    // One buffer serves every row and is overwritten afterwards, so a list that kept the pointer
    // would show the wrong text.
    char text[32];
    std::vector<lv_obj_t *> btns;
    for(int i = 0; i < 3; i++) {
        std::snprintf(text, sizeof text, "tool-%d: summary", i + 1);
        // The middle row gets a symbol string, the others a picture. The cast is needed because
        // the two pointer types have no common type in the conditional.
        btns.push_back(lv_list_add_btn(list, i == 1 ? static_cast<const void *>(LV_SYMBOL_RIGHT) : red_icon(), text));
    }
    std::strcpy(text, "overwritten");
    lv_obj_t * bare = lv_list_add_btn(list, nullptr, "no icon");
    lv_obj_update_layout(list);

    EXPECT_EQ(lv_obj_get_index(heading), 0u);
    EXPECT_STREQ(lv_label_get_text(heading), "Benchmark Tools");
    for(int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        lv_obj_t * b = btns[(size_t)i];
        EXPECT_TRUE(lv_obj_check_type(b, &lv_list_btn_class));
        // The heading takes index 0, so button i is child i + 1.
        EXPECT_EQ(lv_obj_get_index(b), (uint32_t)i + 1);
        ASSERT_EQ(lv_obj_get_child_cnt(b), 2u);
        lv_obj_t * icon = lv_obj_get_child(b, 0);
        lv_obj_t * label = lv_obj_get_child(b, 1);
        EXPECT_TRUE(lv_obj_check_type(icon, &lv_img_class));
        EXPECT_TRUE(lv_obj_check_type(label, &lv_label_class));
        std::snprintf(text, sizeof text, "tool-%d: summary", i + 1);
        EXPECT_STREQ(lv_label_get_text(label), text);
        EXPECT_STREQ(lv_list_get_btn_text(list, b), text);
        /* Full rows, each below the one before, the icon left of the text. */
        EXPECT_EQ(lv_obj_get_width(b), lv_obj_get_content_width(list));
        // Child i is the row just above button i: the heading for the first, the previous button
        // for the others.
        lv_obj_t * above = lv_obj_get_child(list, (int32_t)i);
        EXPECT_GE(b->coords.y1, above->coords.y2);
        EXPECT_LT(icon->coords.x2, label->coords.x1);
    }
    // With a null icon the label is the only child, yet the text lookup must still find it.
    EXPECT_EQ(lv_obj_get_child_cnt(bare), 1u);
    EXPECT_STREQ(lv_list_get_btn_text(list, bare), "no icon");

    /* The picture icon is drawn, in red. */
    h.refresh();
    lv_point_t c = centre_of(lv_obj_get_child(btns[0], 0));
    EXPECT_EQ(h.pixel(c.x, c.y), 0xFF0000u);
}

void count_click(lv_event_t * e)
{
    // The user data is the vector of the test, which must outlive the clicks.
    auto * hits = static_cast<std::vector<uint32_t> *>(lv_event_get_user_data(e));
    hits->push_back(lv_obj_get_index(lv_event_get_target(e)));
}

TEST(List, ALongListScrollsByDragAndATapAfterwardsReachesTheRowUnderTheFinger)
{
    Harness h(400, 300);
    lv_obj_t * list = lv_list_create(h.scr());
    lv_obj_set_size(list, 300, 260);
    lv_list_add_text(list, "Heading");
    std::vector<uint32_t> hits;
    for(int i = 0; i < 20; i++) {
        lv_obj_t * b = lv_list_add_btn(list, LV_SYMBOL_RIGHT, "row");
        lv_obj_add_event_cb(b, count_click, LV_EVENT_CLICKED, &hits);
    }
    h.refresh();

    const lv_point_t mid = centre_of(list);
    h.drag(mid, {mid.x, (lv_coord_t)(mid.y - 150)}, 15);
    // Gives any movement that goes on after the release time to end, so the rows lie still for the
    // search and the tap.
    h.run(1000);
    // Less than the 150 pixels dragged, since the first part of a drag is used up before it counts
    // as scrolling.
    EXPECT_GT(lv_obj_get_scroll_y(list), 100);
    EXPECT_TRUE(hits.empty()) << "a drag is no click";

    h.refresh();
    // Asks which object now lies under the point. That may be an icon or label, so the loop climbs
    // to the enclosing list button.
    lv_obj_t * target = lv_indev_search_obj(list, const_cast<lv_point_t *>(&mid));
    while(target && !lv_obj_check_type(target, &lv_list_btn_class)) target = lv_obj_get_parent(target);
    ASSERT_NE(target, nullptr);
    tap(h, mid);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], lv_obj_get_index(target));
    // The heading is index 0, so this demands the fourth button or a later one.
    EXPECT_GT(hits[0], 3u);
}

} // namespace
