/*
 * Fills a red square while clip masks are in force and reads back which pixels turned red and
 * which were never written. Masks sit in a list shared by the whole library: lv_draw_mask_add
 * enters one, and drawing then applies whatever the list holds. A test must therefore take out
 * what it put in, or its masks would cut into the next fill. The list hands back the caller's own
 * pointer on removal, so a mask parameter has to outlive its entry.
 */
#include "canvas.h"

#include <gtest/gtest.h>

namespace {

/* A plain red square over the whole 40 x 40 canvas, drawn under whatever masks are added. */
void fill_square(Canvas & c)
{
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.bg_color = lv_color_hex(0xFF0000);
    d.bg_opa = LV_OPA_COVER;
    const lv_area_t a = {0, 0, 39, 39};
    lv_draw_rect(c.ctx, &d, &a);
}

bool red(const Canvas & c, int x, int y)
{
    return c.rgb(x, y) == 0xFF0000u;
}

TEST(ClipMask, RadiusMaskKeepsTheRoundedInsideOrItsOutside)
{
    for(bool outer : {false, true}) {
        Canvas c(40, 40);
        lv_draw_mask_radius_param_t m;
        // A 20 x 20 rectangle with the circle radius gives a circle of radius 10. Pixel (11, 11)
        // is inside the rectangle but about 12 px from the centre, so it tells the round cut from
        // a plain rectangular one.
        const lv_area_t r = {10, 10, 29, 29};
        lv_draw_mask_radius_init(&m, &r, LV_RADIUS_CIRCLE, outer);
        const int16_t id = lv_draw_mask_add(&m, nullptr);
        ASSERT_NE(id, LV_MASK_ID_INV);
        EXPECT_TRUE(lv_draw_mask_is_any(nullptr));
        fill_square(c);
        EXPECT_EQ(lv_draw_mask_remove_id(id), &m);
        EXPECT_EQ(lv_draw_mask_get_cnt(), 0);
        /* The circle's centre, its cut-off corner and the far outside. */
        EXPECT_EQ(red(c, 20, 20), !outer) << outer;
        EXPECT_EQ(c.untouched(11, 11), !outer) << outer;
        EXPECT_EQ(c.untouched(2, 2), !outer) << outer;
        EXPECT_EQ(red(c, 2, 2), outer) << outer;
    }
}

TEST(ClipMask, AngleMaskKeepsItsSectorAroundTheVertex)
{
    // The four flags say which quarters around (20, 20) must be red. The probes lie near the
    // diagonals of their quarters, such as (30, 30) at 45 degrees, well away from the sector
    // edges.
    const struct {
        lv_coord_t start, end;
        bool lower_right, lower_left, upper_left, upper_right;
    } cases[] = {
        {0, 90, true, false, false, false}, /* from 3 o'clock clockwise to 6 */
        {90, 270, false, true, true, false}, /* the left half */
        {0, 270, true, true, true, false}, /* wider than half a turn */
        {270, 90, true, false, false, true}, /* across 0 */
        {0, 360, true, true, true, true}, /* all of it */
    };
    for(const auto & k : cases) {
        Canvas c(40, 40);
        lv_draw_mask_angle_param_t m;
        lv_draw_mask_angle_init(&m, 20, 20, k.start, k.end);
        const int16_t id = lv_draw_mask_add(&m, nullptr);
        fill_square(c);
        // Removal comes before the next case, since a sector left in the list would be combined
        // with the following one.
        lv_draw_mask_remove_id(id);
        EXPECT_EQ(red(c, 30, 30), k.lower_right) << k.start << ".." << k.end;
        EXPECT_EQ(red(c, 9, 30), k.lower_left) << k.start << ".." << k.end;
        EXPECT_EQ(red(c, 9, 9), k.upper_left) << k.start << ".." << k.end;
        EXPECT_EQ(red(c, 30, 9), k.upper_right) << k.start << ".." << k.end;
    }
}

TEST(ClipMask, MasksMultiplyAndCustomIdsRemoveTheirOwn)
{
    Canvas c(40, 40);
    lv_draw_mask_radius_param_t round;
    const lv_area_t r = {0, 0, 39, 39};
    lv_draw_mask_radius_init(&round, &r, LV_RADIUS_CIRCLE, false);
    lv_draw_mask_angle_param_t half;
    lv_draw_mask_angle_init(&half, 20, 20, 0, 180);
    // Only the address of owner is used, as a tag shared by both masks. One
    // lv_draw_mask_remove_custom call then takes both out without their ids.
    int owner;
    lv_draw_mask_add(&round, &owner);
    lv_draw_mask_add(&half, &owner);
    fill_square(c);
    lv_draw_mask_remove_custom(&owner);
    EXPECT_EQ(lv_draw_mask_get_cnt(), 0);
    EXPECT_TRUE(red(c, 20, 30)); /* lower half, inside the circle */
    EXPECT_TRUE(c.untouched(20, 8)); /* upper half */
    EXPECT_TRUE(c.untouched(1, 38)); /* lower half, outside the circle */
    /* With the masks gone the same fill covers everything. */
    fill_square(c);
    EXPECT_TRUE(red(c, 1, 1));
}

TEST(ClipMask, SlotsRunOutWithoutHarm)
{
    lv_draw_mask_radius_param_t m[_LV_MASK_MAX_NUM + 1];
    const lv_area_t r = {0, 0, 9, 9};
    int16_t ids[_LV_MASK_MAX_NUM + 1];
    // The bound is inclusive, so this asks for one mask more than there are slots. The last add
    // must return the invalid id and leave the earlier entries in place, which the removals below
    // confirm by pointer.
    for(int i = 0; i <= _LV_MASK_MAX_NUM; i++) {
        lv_draw_mask_radius_init(&m[i], &r, 0, false);
        ids[i] = lv_draw_mask_add(&m[i], nullptr);
    }
    EXPECT_EQ(ids[_LV_MASK_MAX_NUM], LV_MASK_ID_INV);
    for(int i = 0; i < _LV_MASK_MAX_NUM; i++) EXPECT_EQ(lv_draw_mask_remove_id(ids[i]), &m[i]);
    EXPECT_EQ(lv_draw_mask_remove_id(LV_MASK_ID_INV), nullptr);
    EXPECT_EQ(lv_draw_mask_get_cnt(), 0);
}

} // namespace
