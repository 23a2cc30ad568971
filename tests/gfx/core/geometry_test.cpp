/*
 * Checks the coordinates and sizes the library computes for aligned, percent-sized, content-sized
 * and flex-arranged objects, along with tree queries and deferred deletion. Boxes come from
 * plain_box without theme styles, so each expected number follows from the sizes, padding, borders
 * and gaps set in the test. Setters only mark the layout as outdated, so a test calls
 * lv_obj_update_layout before it reads a result. The coords fields are absolute display positions,
 * and x2 and y2 are inclusive.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

namespace {

using gfx_test::Harness;

/* A plain parent with known padding and no theme styles in the way. */
lv_obj_t * plain_box(lv_obj_t * parent, lv_coord_t w, lv_coord_t h, lv_coord_t pad)
{
    lv_obj_t * o = lv_obj_create(parent);
    // Has to come before the setters: size and padding are stored as local styles, which this call
    // would remove as well.
    lv_obj_remove_style_all(o);
    lv_obj_set_size(o, w, h);
    lv_obj_set_style_pad_all(o, pad, 0);
    return o;
}

// AlignToOutsideOfBase uses the same fields for absolute display positions instead.
struct AlignCase {
    lv_align_t align;
    lv_coord_t x, y; /* expected position inside the parent's content area */
};

// The padding leaves a content area of 180 by 80, and the child is 40 by 20. Centred, it sits at
// (180 - 40) / 2 = 70 and (80 - 20) / 2 = 30; against the far edges at 140 and 60.
TEST(Geometry, AlignInsideParentContent)
{
    Harness h(400, 300);
    lv_obj_t * parent = plain_box(h.scr(), 200, 100, 10);
    const AlignCase cases[] = {
        {LV_ALIGN_TOP_LEFT, 0, 0},     {LV_ALIGN_TOP_MID, 70, 0},     {LV_ALIGN_TOP_RIGHT, 140, 0},
        {LV_ALIGN_LEFT_MID, 0, 30},    {LV_ALIGN_CENTER, 70, 30},     {LV_ALIGN_RIGHT_MID, 140, 30},
        {LV_ALIGN_BOTTOM_LEFT, 0, 60}, {LV_ALIGN_BOTTOM_MID, 70, 60}, {LV_ALIGN_BOTTOM_RIGHT, 140, 60},
    };
    for(const AlignCase & c : cases) {
        lv_obj_t * child = plain_box(parent, 40, 20, 0);
        lv_obj_align(child, c.align, 3, -2);
        lv_obj_update_layout(child);
        // The offset is added in the same direction for every alignment, also at the right and
        // bottom edges: BOTTOM_RIGHT ends at x = 10 + 140 + 3 = 153 and y = 10 + 60 - 2 = 68.
        EXPECT_EQ(child->coords.x1, 10 + c.x + 3) << "align " << (int)c.align;
        EXPECT_EQ(child->coords.y1, 10 + c.y - 2) << "align " << (int)c.align;
        EXPECT_EQ(lv_obj_get_width(child), 40);
        lv_obj_del(child);
    }
}

// The base covers x 100 to 199 and y 100 to 149. A 40 by 20 box above it starts at y = 100 - 20 =
// 80, one to its left at x = 100 - 40 = 60, and a centred one at x = 100 + 30 and y = 100 + 15.
// The last case shows that an inside alignment works against a base too.
TEST(Geometry, AlignToOutsideOfBase)
{
    Harness h(400, 300);
    lv_obj_t * base = plain_box(h.scr(), 100, 50, 0);
    lv_obj_set_pos(base, 100, 100);
    const AlignCase cases[] = {
        {LV_ALIGN_OUT_TOP_LEFT, 100, 80},    {LV_ALIGN_OUT_TOP_MID, 130, 80},
        {LV_ALIGN_OUT_TOP_RIGHT, 160, 80},   {LV_ALIGN_OUT_BOTTOM_LEFT, 100, 150},
        {LV_ALIGN_OUT_BOTTOM_MID, 130, 150}, {LV_ALIGN_OUT_BOTTOM_RIGHT, 160, 150},
        {LV_ALIGN_OUT_LEFT_TOP, 60, 100},    {LV_ALIGN_OUT_LEFT_MID, 60, 115},
        {LV_ALIGN_OUT_LEFT_BOTTOM, 60, 130}, {LV_ALIGN_OUT_RIGHT_TOP, 200, 100},
        {LV_ALIGN_OUT_RIGHT_MID, 200, 115},  {LV_ALIGN_OUT_RIGHT_BOTTOM, 200, 130},
        {LV_ALIGN_CENTER, 130, 115},
    };
    for(const AlignCase & c : cases) {
        lv_obj_t * o = plain_box(h.scr(), 40, 20, 0);
        lv_obj_align_to(o, base, c.align, 0, 0);
        lv_obj_update_layout(o);
        EXPECT_EQ(o->coords.x1, c.x) << "align " << (int)c.align;
        EXPECT_EQ(o->coords.y1, c.y) << "align " << (int)c.align;
        lv_obj_del(o);
    }
}

TEST(Geometry, ContentSizeFollowsChildrenAndPadding)
{
    Harness h(400, 300);
    lv_obj_t * parent = plain_box(h.scr(), LV_SIZE_CONTENT, LV_SIZE_CONTENT, 5);
    lv_obj_set_style_border_width(parent, 2, 0);
    lv_obj_t * a = plain_box(parent, 50, 30, 0);
    lv_obj_set_pos(a, 10, 20);
    lv_obj_t * b = plain_box(parent, 20, 70, 0);
    lv_obj_set_pos(b, 0, 0);
    lv_obj_update_layout(parent);
    // Child a reaches 10 + 50 = 60 across and 20 + 30 = 50 down, child b 20 across and 70 down.
    // The larger reach on each axis counts, with padding and border added on both sides.
    EXPECT_EQ(lv_obj_get_width(parent), 2 + 5 + 60 + 5 + 2);
    EXPECT_EQ(lv_obj_get_height(parent), 2 + 5 + 70 + 5 + 2);
    EXPECT_EQ(lv_obj_get_content_width(parent), 60);

    /* Hidden children do not count. */
    lv_obj_add_flag(b, LV_OBJ_FLAG_HIDDEN);
    lv_obj_update_layout(parent);
    EXPECT_EQ(lv_obj_get_height(parent), 2 + 5 + 50 + 5 + 2);
}

// Percentages refer to the size within the padding, here 200 by 100, giving 100 by 25 at x = 20.
// After the parent grows to 420, its content is 400 wide and the child 200.
TEST(Geometry, PercentSizeAndPositionUseParentContent)
{
    Harness h(400, 300);
    lv_obj_t * parent = plain_box(h.scr(), 220, 120, 10);
    lv_obj_t * child = plain_box(parent, LV_PCT(50), LV_PCT(25), 0);
    lv_obj_set_pos(child, LV_PCT(10), 0);
    lv_obj_update_layout(child);
    EXPECT_EQ(lv_obj_get_width(child), 100);
    EXPECT_EQ(lv_obj_get_height(child), 25);
    EXPECT_EQ(lv_obj_get_x(child), 20);

    /* The child follows when the parent changes size. */
    lv_obj_set_width(parent, 420);
    lv_obj_update_layout(child);
    EXPECT_EQ(lv_obj_get_width(child), 200);
}

TEST(Geometry, MinAndMaxClampTheSize)
{
    Harness h(400, 300);
    lv_obj_t * o = plain_box(h.scr(), 10, 500, 0);
    lv_obj_set_style_min_width(o, 30, 0);
    lv_obj_set_style_max_height(o, LV_PCT(50), 0);
    lv_obj_update_layout(o);
    EXPECT_EQ(lv_obj_get_width(o), 30);
    // The 500 asked for is cut to half of the screen's height of 300.
    EXPECT_EQ(lv_obj_get_height(o), 150);
}

TEST(Geometry, TreeQueries)
{
    Harness h(400, 300);
    lv_obj_t * parent = plain_box(h.scr(), 100, 100, 0);
    lv_obj_t * kids[3];
    for(auto & k : kids) k = plain_box(parent, 10, 10, 0);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 3u);
    EXPECT_EQ(lv_obj_get_child(parent, 0), kids[0]);
    // Negative indices count from the end, so -1 is the last child, the one drawn on top.
    EXPECT_EQ(lv_obj_get_child(parent, -1), kids[2]);
    EXPECT_EQ(lv_obj_get_child(parent, 3), nullptr);
    EXPECT_EQ(lv_obj_get_index(kids[1]), 1u);
    EXPECT_EQ(lv_obj_get_parent(kids[1]), parent);
    EXPECT_EQ(lv_obj_get_screen(kids[1]), h.scr());

    // The order goes from 0, 1, 2 to 1, 2, 0. Deleting 1 leaves 2, 0, and moving 2 to the other
    // parent leaves just 0 for lv_obj_clean to remove.
    lv_obj_move_foreground(kids[0]);
    EXPECT_EQ(lv_obj_get_child(parent, -1), kids[0]);
    lv_obj_del(kids[1]);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 2u);
    EXPECT_FALSE(lv_obj_is_valid(kids[1]));

    lv_obj_t * other = plain_box(h.scr(), 50, 50, 0);
    lv_obj_set_parent(kids[2], other);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 1u);
    EXPECT_EQ(lv_obj_get_child(other, 0), kids[2]);
    lv_obj_clean(parent);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 0u);
}

TEST(Geometry, FlexRowWithGapGrowAndCenter)
{
    Harness h(400, 300);
    lv_obj_t * cont = plain_box(h.scr(), 300, 100, 10);
    lv_obj_set_style_pad_column(cont, 5, 0);
    lv_obj_set_flex_flow(cont, LV_FLEX_FLOW_ROW);
    lv_obj_set_flex_align(cont, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_START);
    lv_obj_t * a = plain_box(cont, 50, 20, 0);
    lv_obj_t * b = plain_box(cont, 10, 40, 0);
    // Growing replaces the width of 10: b takes what is left of the 280 pixels after a, c and two
    // gaps, which is 190. It then ends at x = 254, and c runs from 260 to 289, the last content
    // pixel.
    lv_obj_set_flex_grow(b, 1);
    lv_obj_t * c = plain_box(cont, 30, 80, 0);
    lv_obj_update_layout(cont);

    EXPECT_EQ(a->coords.x1, 10);
    EXPECT_EQ(lv_obj_get_width(b), 280 - 50 - 30 - 2 * 5);
    EXPECT_EQ(b->coords.x1, 10 + 50 + 5);
    EXPECT_EQ(c->coords.x2, 289);
    /* Centred across the container's content height of 80. */
    EXPECT_EQ(a->coords.y1, 10 + 30);
    EXPECT_EQ(b->coords.y1, 10 + 20);
    EXPECT_EQ(c->coords.y1, 10);
}

TEST(Geometry, FlexColumnReverseWrapAndSpaceEvenly)
{
    Harness h(400, 300);
    lv_obj_t * col = plain_box(h.scr(), 100, 100, 0);
    lv_obj_set_flex_flow(col, LV_FLEX_FLOW_COLUMN_REVERSE);
    lv_obj_set_flex_align(col, LV_FLEX_ALIGN_SPACE_EVENLY, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_START);
    lv_obj_t * first = plain_box(col, 20, 20, 0);
    lv_obj_t * second = plain_box(col, 20, 20, 0);
    lv_obj_update_layout(col);
    /* Reversed: the last child comes first; free space 60 split in three gaps of 20. */
    EXPECT_EQ(second->coords.y1, 20);
    EXPECT_EQ(first->coords.y1, 60);

    lv_obj_t * row = plain_box(h.scr(), 100, 200, 0);
    lv_obj_set_y(row, 100);
    lv_obj_set_style_pad_row(row, 4, 0);
    // Two items of 40 fit into the width of 100; a third would need 120 and starts a new line, 4
    // pixels below the first.
    lv_obj_set_flex_flow(row, LV_FLEX_FLOW_ROW_WRAP);
    lv_obj_t * items[3];
    for(auto & it : items) it = plain_box(row, 40, 30, 0);
    lv_obj_update_layout(row);
    EXPECT_EQ(items[1]->coords.x1, 40);
    EXPECT_EQ(items[2]->coords.x1, 0);
    EXPECT_EQ(items[2]->coords.y1, 100 + 30 + 4);
}

TEST(Geometry, FlexContentSizedContainerWrapsItsItems)
{
    Harness h(400, 300);
    lv_obj_t * cont = plain_box(h.scr(), LV_SIZE_CONTENT, LV_SIZE_CONTENT, 3);
    lv_obj_set_style_pad_column(cont, 2, 0);
    lv_obj_set_flex_flow(cont, LV_FLEX_FLOW_ROW);
    plain_box(cont, 30, 10, 0);
    plain_box(cont, 40, 25, 0);
    lv_obj_update_layout(cont);
    // The gap counts only between the items, not at the ends; the height follows the taller item.
    EXPECT_EQ(lv_obj_get_width(cont), 3 + 30 + 2 + 40 + 3);
    EXPECT_EQ(lv_obj_get_height(cont), 3 + 25 + 3);
}

} // namespace

namespace {

TEST(Geometry, DelayedDeleteOfAnObjectDeletedMeanwhileDoesNothing)
{
    Harness h(100, 100);
    lv_obj_t * a = lv_obj_create(h.scr());
    lv_obj_t * b = lv_obj_create(h.scr());
    lv_obj_del_delayed(a, 50);
    lv_obj_del_async(b);
    // Deletes a while its timed deletion is still pending. The run then passes the 50 ms mark,
    // where the pending request must not touch the freed object, and also lets the deferred
    // deletion of b happen, which brings the child count to 0.
    lv_obj_del(a);
    h.run(100);
    EXPECT_EQ(lv_obj_get_child_cnt(h.scr()), 0u);
}

} // namespace
