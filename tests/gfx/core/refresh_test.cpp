/*
 * Checks which parts of the display get redrawn and which pixels come out. Most cases build a
 * Harness, put plain boxes on its screen, call refresh() to draw what is pending, then look at the
 * flushed areas it returns or read pixels back. A new screen is wholly pending, so a case that
 * measures a later change first calls refresh() once to clear that. Two cases render one scene in
 * two setups and compare whole frames, and one registers its own display and pointer drivers
 * instead of using the harness.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gfx_test::Harness;

// Area corners are inclusive, so the comparisons allow equality and an area counts as inside
// itself.
bool inside(const lv_area_t & a, const lv_area_t & outer)
{
    return a.x1 >= outer.x1 && a.y1 >= outer.y1 && a.x2 <= outer.x2 && a.y2 <= outer.y2;
}

// Clearing every style first leaves no border, radius, padding or shadow, so each pixel of the box
// has exactly the given colour and can be compared with it. The parent owns the result; callers
// need not delete it.
lv_obj_t * solid(lv_obj_t * parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h, uint32_t color)
{
    lv_obj_t * o = lv_obj_create(parent);
    lv_obj_remove_style_all(o);
    lv_obj_set_pos(o, x, y);
    lv_obj_set_size(o, w, h);
    lv_obj_set_style_bg_opa(o, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(o, lv_color_hex(color), 0);
    return o;
}

TEST(Refresh, FirstFrameCoversTheScreenThenNothingIsRedrawn)
{
    Harness h(120, 80);
    auto first = h.refresh();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(lv_area_get_width(&first[0]), 120);
    EXPECT_EQ(lv_area_get_height(&first[0]), 80);
    // 0xF5F5F5 is the bare screen background. Later cases read this value to show that an object
    // has left a place.
    EXPECT_EQ(h.pixel(5, 5), 0xF5F5F5u);
    EXPECT_TRUE(h.refresh().empty());
}

TEST(Refresh, OnlyTheChangedAreaIsFlushed)
{
    Harness h(200, 150);
    lv_obj_t * a = solid(h.scr(), 10, 10, 30, 20, 0xFF0000);
    solid(h.scr(), 120, 100, 30, 20, 0x00FF00);
    // Draws the full first frame, so that the areas returned next come from the colour change
    // alone.
    h.refresh();
    EXPECT_EQ(h.pixel(15, 15), 0xFF0000u);

    lv_obj_set_style_bg_color(a, lv_color_hex(0x0000FF), 0);
    auto areas = h.refresh();
    // The loop below would pass on an empty list, so it must first be shown that something was
    // flushed.
    ASSERT_FALSE(areas.empty());
    // The last column and row are included: x 10 with width 30 ends at 39, y 10 with height 20
    // ends at 29.
    lv_area_t box = {10, 10, 39, 29};
    for(const lv_area_t & ar : areas) EXPECT_TRUE(inside(ar, box));
    EXPECT_EQ(h.pixel(15, 15), 0x0000FFu);

    /* Moving repaints the old and the new place, nothing else. */
    lv_obj_set_pos(a, 60, 10);
    areas = h.refresh();
    // The box now spans x 60 to 89, so old and new place together reach from 10 to 89. Pixel (15,
    // 15) is background again and (65, 15) lies in the new place.
    lv_area_t both = {10, 10, 89, 29};
    for(const lv_area_t & ar : areas) EXPECT_TRUE(inside(ar, both));
    EXPECT_EQ(h.pixel(15, 15), 0xF5F5F5u);
    EXPECT_EQ(h.pixel(65, 15), 0x0000FFu);
}

TEST(Refresh, OverlappingInvalidAreasAreMerged)
{
    Harness h(200, 150);
    // Without this the pending full-screen area would swallow the two added below.
    h.refresh();
    lv_area_t a1 = {10, 10, 60, 60};
    // Each area is 51 x 51, together 5202 px, while the box around both, 10 to 70, is 61 x 61 =
    // 3721 px. Merging draws less.
    lv_area_t a2 = {20, 20, 70, 70};
    _lv_inv_area(h.disp(), &a1);
    _lv_inv_area(h.disp(), &a2);
    auto areas = h.refresh();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].x1, 10);
    EXPECT_EQ(areas[0].y2, 70);

    /* Far apart areas stay apart: merging them would draw more. */
    lv_area_t b1 = {0, 0, 9, 9};
    // Two areas of 100 px stand against a common box of 160 x 110 = 17600 px.
    lv_area_t b2 = {150, 100, 159, 109};
    _lv_inv_area(h.disp(), &b1);
    _lv_inv_area(h.disp(), &b2);
    EXPECT_EQ(h.refresh().size(), 2u);
}

TEST(Refresh, DisabledInvalidationDropsAreasAndNests)
{
    Harness h(200, 150);
    lv_obj_t * a = solid(h.scr(), 10, 10, 30, 20, 0xFF0000);
    h.refresh();
    lv_disp_enable_invalidation(h.disp(), false);
    lv_disp_enable_invalidation(h.disp(), false);
    // Calls are counted: two disables and one enable leave one disable outstanding, so
    // invalidation is still off.
    lv_disp_enable_invalidation(h.disp(), true);
    EXPECT_FALSE(lv_disp_is_invalidation_enabled(h.disp()));
    // The style takes the new colour, but the area it would mark is dropped, so the screen keeps
    // showing red.
    lv_obj_set_style_bg_color(a, lv_color_hex(0x0000FF), 0);
    EXPECT_TRUE(h.refresh().empty());
    EXPECT_EQ(h.pixel(15, 15), 0xFF0000u);

    // A null display means the default one, here the harness's. This enable balances the remaining
    // disable.
    lv_disp_enable_invalidation(nullptr, true);
    EXPECT_TRUE(lv_disp_is_invalidation_enabled(h.disp()));
    // Areas dropped while disabled are not made up for later, so the object has to be invalidated
    // again before blue appears.
    lv_obj_invalidate(a);
    EXPECT_FALSE(h.refresh().empty());
    EXPECT_EQ(h.pixel(15, 15), 0x0000FFu);
}

TEST(Refresh, SmallBufferDrawsInStripesWithTheSameResult)
{
    auto scene = [](Harness & h) {
        solid(h.scr(), 5, 5, 50, 50, 0x336699);
        lv_obj_t * l = lv_label_create(h.scr());
        lv_label_set_text(l, "stripes");
        lv_obj_set_pos(l, 10, 60);
        h.refresh();
    };
    std::vector<uint32_t> expected;
    {
        // The inner scope ends this harness before the small one is built; only the saved pixels
        // live on.
        Harness full(100, 100);
        scene(full);
        expected = full.frame();
    }

    // The buffer holds seven rows of 100 px, so the box on rows 5 to 54 is cut by several stripe
    // borders.
    Harness small(100, 100, 100 * 7);
    scene(small);
    for(size_t i = 0; i < expected.size(); i++) {
        // The mask drops the top byte and compares colour only. ASSERT ends the test at the first
        // difference instead of reporting thousands.
        ASSERT_EQ(expected[i] & 0xFFFFFF, small.frame()[i] & 0xFFFFFF) << "pixel " << i;
    }
}

// Handed over by address as an event's user data, which gives each watched object its own counter.
struct DrawCount {
    int n = 0;
};

void count_draw_cb(lv_event_t * e)
{
    static_cast<DrawCount *>(lv_event_get_user_data(e))->n++;
}

TEST(Refresh, ObjectsOutsideTheRedrawnAreaOrHiddenAreSkipped)
{
    Harness h(200, 150);
    lv_obj_t * far = solid(h.scr(), 150, 100, 20, 20, 0x00FF00);
    lv_obj_t * near = solid(h.scr(), 10, 10, 20, 20, 0xFF0000);
    DrawCount far_n, near_n;
    lv_obj_add_event_cb(far, count_draw_cb, LV_EVENT_DRAW_MAIN, &far_n);
    lv_obj_add_event_cb(near, count_draw_cb, LV_EVENT_DRAW_MAIN, &near_n);
    h.refresh();
    // The first frame drew both boxes; counting restarts so that only the next redraw is measured.
    far_n.n = near_n.n = 0;

    lv_obj_invalidate(near);
    h.refresh();
    EXPECT_EQ(near_n.n, 1);
    EXPECT_EQ(far_n.n, 0);

    // Hiding invalidates the place the object held. The background is painted there while the
    // object's own count stays at 1.
    lv_obj_add_flag(near, LV_OBJ_FLAG_HIDDEN);
    h.refresh();
    EXPECT_EQ(near_n.n, 1);
    EXPECT_EQ(h.pixel(15, 15), 0xF5F5F5u);
}

TEST(Refresh, CoveringObjectSavesDrawingWhatIsUnderIt)
{
    Harness h(100, 100);
    lv_obj_t * under = solid(h.scr(), 0, 0, 100, 100, 0x00FF00);
    // Created later, so it lies above its sibling. Being opaque, square-cornered and of full size,
    // it lets drawing begin with it and skip what is below.
    lv_obj_t * cover = solid(h.scr(), 0, 0, 100, 100, 0x0000FF);
    DrawCount under_n;
    lv_obj_add_event_cb(under, count_draw_cb, LV_EVENT_DRAW_MAIN, &under_n);
    h.refresh();
    EXPECT_EQ(under_n.n, 0);
    EXPECT_EQ(h.pixel(50, 50), 0x0000FFu);

    // At half opacity the lower box shows through, so it has to be drawn again.
    lv_obj_set_style_bg_opa(cover, LV_OPA_50, 0);
    h.refresh();
    EXPECT_EQ(under_n.n, 1);
}

// Answers the cover check with "not covered", so nothing below the object may be skipped.
void refuse_cover_cb(lv_event_t * e)
{
    lv_event_set_cover_res(e, LV_COVER_RES_NOT_COVER);
}

/* What a covering child hides of its ancestors is left undrawn beneath it. Every case must look
 * the same as when each object claims to cover nothing, so that everything is drawn: rounded
 * children over a parent with a shadow, border and gradient, a covering grandchild in a
 * see-through container, a child standing out of its parent, half-transparent and hidden ones,
 * a small buffer drawing in stripes. */
TEST(Refresh, WhatACoveringChildHidesIsLeftUndrawnWithoutAChangeOfPixel)
{
    auto scene = [](Harness & h, bool refuse) {
        lv_obj_t * parent = lv_obj_create(h.scr());
        lv_obj_set_pos(parent, 12, 10);
        lv_obj_set_size(parent, 150, 120);
        lv_obj_set_style_shadow_width(parent, 12, 0);
        lv_obj_set_style_border_width(parent, 3, 0);
        lv_obj_set_style_bg_grad_color(parent, lv_color_hex(0x2040A0), 0);
        lv_obj_set_style_bg_grad_dir(parent, LV_GRAD_DIR_VER, 0);
        lv_obj_set_style_radius(parent, 14, 0);
        lv_obj_t * rounded = solid(parent, 0, 0, 100, 70, 0xC03030);
        lv_obj_set_style_radius(rounded, 9, 0);
        lv_obj_t * glass = lv_obj_create(h.scr());
        lv_obj_remove_style_all(glass);
        lv_obj_set_pos(glass, 10, 135);
        lv_obj_set_size(glass, 180, 60);
        lv_obj_t * inner = solid(glass, 5, 5, 170, 50, 0x30A030);
        // At x 90 and 100 wide it ends at 190, beyond the parent's 150, so it can hide only part
        // of what the parent draws.
        lv_obj_t * out = solid(parent, 90, 60, 100, 80, 0x3030C0);
        lv_obj_t * faint = solid(h.scr(), 100, 140, 90, 50, 0xA0A030);
        lv_obj_set_style_bg_opa(faint, LV_OPA_50, 0);
        // Opaque, black and as large as the screen: if a hidden object were taken as covering, the
        // whole scene would be missing.
        lv_obj_t * hidden = solid(h.scr(), 0, 0, 200, 200, 0x000000);
        lv_obj_add_flag(hidden, LV_OBJ_FLAG_HIDDEN);
        // The screen is in the list too, so no object of this scene claims to cover and the
        // reference is drawn from the bottom up.
        if(refuse) {
            for(lv_obj_t * o : {parent, rounded, glass, inner, out, faint, hidden, h.scr()})
                lv_obj_add_event_cb(o, refuse_cover_cb, LV_EVENT_COVER_CHECK, nullptr);
        }
        h.refresh();
    };
    for(uint32_t buf_px : {0u, 200u * 9u}) {
        Harness all(200, 200, buf_px);
        scene(all, true);
        // A copy, so clearing the first screen below leaves the reference pixels alone.
        const std::vector<uint32_t> expected = all.frame();
        lv_obj_clean(all.scr());
        Harness h(200, 200, buf_px);
        scene(h, false);
        for(size_t i = 0; i < expected.size(); i++) {
            ASSERT_EQ(expected[i] & 0xFFFFFF, h.frame()[i] & 0xFFFFFF) << "pixel " << i << ", buffer " << buf_px;
        }
    }
}

TEST(Refresh, CursorFollowsThePointerAboveEverything)
{
    Harness h(100, 100);
    solid(h.scr(), 0, 0, 100, 100, 0x00FF00);
    lv_obj_t * cursor = solid(h.scr(), 0, 0, 4, 4, 0xFF00FF);
    lv_indev_set_cursor(h.indev(), cursor);
    // Setting the cursor moves the object from the screen to the system layer, which is drawn
    // above the screens.
    EXPECT_EQ(lv_obj_get_parent(cursor), lv_layer_sys());
    h.press(40, 30);
    h.refresh();
    // The cursor's top left corner sits at the pointer, so it fills x 40 to 43 and y 30 to 33;
    // (39, 29) is just outside.
    EXPECT_EQ(h.pixel(41, 31), 0xFF00FFu);
    EXPECT_EQ(h.pixel(39, 29), 0x00FF00u);
    /* The cursor never catches the press itself. */
    EXPECT_NE(lv_indev_get_obj_act(), cursor);
}

TEST(Refresh, FirstFrameShowsThePointerWhereTheDeviceAlreadyIs)
{
    /* A program started by another (a launcher's demo, or the launcher again) opens a device that
     * still holds the last position. The display's first frame is due at once; had the device not
     * been read before it, that frame would show the pointer at (0, 0). */
    lv_init();
    static std::vector<lv_color_t> buf(100 * 100);
    // Static, because the flush callback is a plain function pointer: its lambda cannot capture,
    // but it can use static variables.
    static std::vector<uint32_t> fb(100 * 100, 0);
    lv_disp_draw_buf_t draw_buf;
    lv_disp_draw_buf_init(&draw_buf, buf.data(), nullptr, static_cast<uint32_t>(buf.size()));
    lv_disp_drv_t disp_drv;
    lv_disp_drv_init(&disp_drv);
    disp_drv.hor_res = disp_drv.physical_hor_res = 100;
    disp_drv.ver_res = disp_drv.physical_ver_res = 100;
    disp_drv.draw_buf = &draw_buf;
    // The pixels arrive row by row without gaps, so px simply advances while fb is indexed by
    // screen position. lv_disp_flush_ready must follow, or the renderer keeps waiting for the
    // buffer.
    disp_drv.flush_cb = [](lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * px) {
        for(lv_coord_t y = area->y1; y <= area->y2; y++) {
            for(lv_coord_t x = area->x1; x <= area->x2; x++) fb[y * 100 + x] = (px++)->full & 0xFFFFFF;
        }
        lv_disp_flush_ready(drv);
    };
    // The display comes before the input device, which attaches to the default display when
    // registered.
    lv_disp_t * disp = lv_disp_drv_register(&disp_drv);
    lv_indev_drv_t indev_drv;
    lv_indev_drv_init(&indev_drv);
    indev_drv.type = LV_INDEV_TYPE_POINTER;
    indev_drv.read_cb = [](lv_indev_drv_t *, lv_indev_data_t * data) {
        data->point = {40, 30};
        data->state = LV_INDEV_STATE_RELEASED;
    };
    lv_indev_t * indev = lv_indev_drv_register(&indev_drv);
    lv_obj_t * cursor = solid(lv_disp_get_scr_act(disp), 0, 0, 4, 4, 0xFF00FF);
    lv_indev_set_cursor(indev, cursor);

    // One call has to do both: read the device and draw the frame. A second call would hide a
    // wrong first frame.
    lv_timer_handler();
    EXPECT_EQ(fb[31 * 100 + 41], 0xFF00FFu) << "no pointer where the device holds it";
    EXPECT_NE(fb[1 * 100 + 1], 0xFF00FFu) << "the pointer drawn at (0, 0)";
    // Both drivers are local variables that the library refers to by pointer, so device and
    // display must be gone before the function returns.
    lv_indev_delete(indev);
    lv_disp_remove(disp);
}

TEST(Refresh, FadeOutEndsTransparent)
{
    Harness h(100, 100);
    lv_obj_t * o = solid(h.scr(), 0, 0, 50, 50, 0x000000);
    h.refresh();
    lv_obj_fade_out(o, 100, 0);
    // Twice the fade time, so the animation has certainly ended before the result is read.
    h.run(200);
    h.refresh();
    EXPECT_EQ(lv_obj_get_style_opa(o, 0), LV_OPA_TRANSP);
    EXPECT_EQ(h.pixel(10, 10), 0xF5F5F5u);
    lv_obj_fade_in(o, 100, 0);
    h.run(200);
    h.refresh();
    EXPECT_EQ(h.pixel(10, 10), 0x000000u);
}

} // namespace
