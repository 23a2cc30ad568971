/*
 * Pins down how an object's style values are resolved, through precedence, state, inheritance and
 * the default theme, and how soon a change shows. Each test builds a Harness of a given size, puts
 * objects on its screen and compares what the style getters return; the dark and light test reads
 * drawn pixels as well. Colours from the getters pass through hex(), so that only their RGB bits
 * count. Steps inside a test build on each other, because a value is often read on purpose just
 * before the change that must replace it. The press and release test also depends on the time
 * given to run().
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

/* Mixing a part and a state without a conversion must stay a C++20 deprecation here, or program
 * code that only builds against this library could slip in. */
static_assert(std::is_enum_v<decltype(LV_PART_ITEMS)> && std::is_enum_v<decltype(LV_STATE_CHECKED)>);
// Two distinct enum types are what make a plain OR of a part and a state count as mixed enum
// arithmetic, which C++20 deprecates. With one shared type the compiler would have nothing to
// report.
static_assert(!std::is_same_v<decltype(LV_PART_ITEMS), decltype(LV_STATE_CHECKED)>);
// The cast makes the left side an integer, so the OR no longer mixes two enums. The part lies
// above the low 16 bits and the state within them: 0x050000 | 0x0001 = 0x050001.
static_assert(((lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED) == 0x050001u);

using gfx_test::Harness;

// Masks off the top byte, which holds alpha in LVGL's 32-bit colour, so that 0xFF111111 and
// 0x00111111 both compare as 0x111111.
uint32_t hex(lv_color_t c)
{
    return c.full & 0xFFFFFF;
}

TEST(Style, LocalBeatsAddedAndLastAddedBeatsEarlierAndTheme)
{
    Harness h(200, 100);
    lv_obj_t * o = lv_obj_create(h.scr());
    /* The theme gives an object a white card background. */
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, LV_PART_MAIN)), 0xFFFFFFu);

    // An added style is referred to by address, not copied, so these must outlive the objects that
    // use them; static storage guarantees that.
    static lv_style_t first, second;
    lv_style_init(&first);
    lv_style_init(&second);
    lv_style_set_bg_color(&first, lv_color_hex(0x111111));
    lv_style_set_bg_color(&second, lv_color_hex(0x222222));
    // Only the first style sets a radius. The second is added later and wins on the background,
    // but it must let this 7 show through, because precedence is settled for each property and not
    // for each style.
    lv_style_set_radius(&first, 7);
    lv_obj_add_style(o, &first, 0);
    lv_obj_add_style(o, &second, 0);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, LV_PART_MAIN)), 0x222222u);
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 7);

    lv_obj_set_style_bg_color(o, lv_color_hex(0x333333), 0);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, LV_PART_MAIN)), 0x333333u);

    // Peels the layers off from the top: without the local value 0x222222 would win, and without
    // the second style as well, 0x111111 is what remains.
    lv_obj_remove_local_style_prop(o, LV_STYLE_BG_COLOR, 0);
    lv_obj_remove_style(o, &second, 0);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, LV_PART_MAIN)), 0x111111u);

    // This takes away the theme's styles too, so the getters fall back to the property defaults, a
    // transparent background and radius 0, and not to the white card.
    lv_obj_remove_style_all(o);
    EXPECT_EQ(lv_obj_get_style_bg_opa(o, LV_PART_MAIN), LV_OPA_TRANSP);
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 0);
}

TEST(Style, StateSpecificStyleWinsOnlyInItsState)
{
    Harness h(200, 100);
    lv_obj_t * o = lv_obj_create(h.scr());
    lv_obj_set_style_bg_color(o, lv_color_hex(0x0000FF), 0);
    lv_obj_set_style_bg_color(o, lv_color_hex(0xFF0000), LV_STATE_PRESSED);
    // This selector needs both states at once. With PRESSED and CHECKED set, the style for PRESSED
    // alone matches too, but the one naming more states wins.
    lv_obj_set_style_bg_color(o, lv_color_hex(0x00FF00), LV_STATE_PRESSED | LV_STATE_CHECKED);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, 0)), 0x0000FFu);
    lv_obj_add_state(o, LV_STATE_PRESSED);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, 0)), 0xFF0000u);
    lv_obj_add_state(o, LV_STATE_CHECKED);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, 0)), 0x00FF00u);
    // Only CHECKED is left, and neither state style asks for just that: one needs PRESSED, the
    // other needs both. The plain blue therefore returns.
    lv_obj_clear_state(o, LV_STATE_PRESSED);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(o, 0)), 0x0000FFu);
}

TEST(Style, TextPropertiesInheritFromParentOthersDoNot)
{
    Harness h(200, 100);
    lv_obj_t * parent = lv_obj_create(h.scr());
    lv_obj_set_style_text_color(parent, lv_color_hex(0x123456), 0);
    lv_obj_set_style_bg_color(parent, lv_color_hex(0x654321), 0);
    lv_obj_set_style_text_letter_space(parent, 3, 0);
    lv_obj_t * label = lv_label_create(parent);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0x123456u);
    EXPECT_EQ(lv_obj_get_style_text_letter_space(label, 0), 3);
    // Compares with NE because the label's own background does not matter here, only that it was
    // not taken from the parent.
    EXPECT_NE(hex(lv_obj_get_style_bg_color(label, 0)), 0x654321u);

    /* Inherited values change with the parent, and an own value stops inheritance. */
    lv_obj_set_style_text_color(parent, lv_color_hex(0xABCDEF), 0);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0xABCDEFu);
    lv_obj_set_style_text_color(label, lv_color_hex(0x0F0F0F), 0);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0x0F0F0Fu);
    /* A part without its own value takes the object's main part first. */
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, LV_PART_SCROLLBAR)), 0x0F0F0Fu);
}

TEST(Style, ChangingASharedStyleReachesEveryUserAfterReport)
{
    Harness h(200, 100);
    static lv_style_t shared;
    lv_style_init(&shared);
    lv_style_set_width(&shared, 50);
    lv_obj_t * a = lv_obj_create(h.scr());
    lv_obj_t * b = lv_obj_create(h.scr());
    lv_obj_add_style(a, &shared, 0);
    lv_obj_add_style(b, &shared, 0);
    // The width getter returns the size from the last layout, so the layout has to run before the
    // style's 50 can be seen. The same holds after the change to 70.
    lv_obj_update_layout(a);
    EXPECT_EQ(lv_obj_get_width(a), 50);
    lv_style_set_width(&shared, 70);
    // Setting a property in a style does not tell the objects using it. The report marks them for
    // a new layout; it is made once for the style and must reach both a and b.
    lv_obj_report_style_change(&shared);
    lv_obj_update_layout(a);
    EXPECT_EQ(lv_obj_get_width(a), 70);
    EXPECT_EQ(lv_obj_get_width(b), 70);
    lv_style_reset(&shared);
}

/* Looked-up values may be remembered between look-ups; each of these changes must still show
 * at the very next one, whatever was read just before. */
TEST(Style, EveryChangeShowsAtTheNextLookUp)
{
    Harness h(200, 100);
    lv_obj_t * warm = lv_obj_create(h.scr());
    lv_obj_t * cold = lv_obj_create(h.scr());
    lv_obj_set_style_text_color(warm, lv_color_hex(0xAA0000), 0);
    lv_obj_set_style_text_color(cold, lv_color_hex(0x0000AA), 0);
    lv_obj_t * label = lv_label_create(warm);
    // This read gives a remembered value the chance to exist. Without it, the check after the move
    // could pass even if stale values were kept.
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0xAA0000u);

    /* moving to another parent, or swapping places, changes what is inherited */
    lv_obj_set_parent(label, cold);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0x0000AAu);
    lv_obj_t * other = lv_label_create(warm);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(other, 0)), 0xAA0000u);
    // The label was under cold and the other one under warm. The swap exchanges their parents, so
    // the two inherited colours must change places as well.
    lv_obj_swap(label, other);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0xAA0000u);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(other, 0)), 0x0000AAu);

    /* a shared style's value is read live, before any report */
    static lv_style_t shared;
    lv_style_init(&shared);
    lv_style_set_radius(&shared, 4);
    lv_obj_add_style(label, &shared, 0);
    EXPECT_EQ(lv_obj_get_style_radius(label, 0), 4);
    lv_style_set_radius(&shared, 9);
    EXPECT_EQ(lv_obj_get_style_radius(label, 0), 9);
    // With the property gone from the only style that gave the label a radius, the default of 0
    // must appear and not the 9 read a moment ago.
    lv_style_remove_prop(&shared, LV_STYLE_RADIUS);
    EXPECT_EQ(lv_obj_get_style_radius(label, 0), 0);

    /* a state of the parent reaches inherited values */
    lv_obj_set_style_text_color(warm, lv_color_hex(0x00AA00), LV_STATE_CHECKED);
    // The label has been under warm since the swap. The state is set on the parent, yet the colour
    // read from the label has to turn from 0xAA0000 to 0x00AA00.
    lv_obj_add_state(warm, LV_STATE_CHECKED);
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0x00AA00u);

    /* the opacity an object is drawn with follows its ancestors' opacity, states and its place */
    lv_obj_t * dim = lv_obj_create(h.scr());
    // At this point dim is only a sibling of the label's parent, so its half opacity must not
    // affect the label until the label is moved into it.
    lv_obj_set_style_opa(dim, LV_OPA_50, 0);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_MAIN), LV_OPA_COVER);
    // The CHECKED state is still set on warm from the step above, so this value applies at once
    // and ends when the state is cleared.
    lv_obj_set_style_opa(warm, LV_OPA_50, LV_STATE_CHECKED);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_MAIN), LV_OPA_50);
    lv_obj_clear_state(warm, LV_STATE_CHECKED);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_MAIN), LV_OPA_COVER);
    lv_obj_set_parent(label, dim);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_MAIN), LV_OPA_50);
    // The part's own opacity is multiplied by the one that comes from dim. With LVGL's 127 for
    // LV_OPA_50 this gives 127 * 127 / 255 = 63.
    lv_obj_set_style_opa(label, LV_OPA_50, LV_PART_SCROLLBAR);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_SCROLLBAR), LV_OPA_50 * LV_OPA_50 / 255);
    lv_obj_set_style_opa(h.scr(), LV_OPA_TRANSP, 0);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_MAIN), LV_OPA_TRANSP);
    // The screen must be opaque again before the last check, otherwise its zero would hide what
    // the move back to warm does.
    lv_obj_set_style_opa(h.scr(), LV_OPA_COVER, 0);
    lv_obj_set_parent(label, warm);
    EXPECT_EQ(lv_obj_get_style_opa_recursive(label, LV_PART_MAIN), LV_OPA_COVER);

    /* objects made where deleted ones were start from their own styles */
    for(int i = 0; i < 20; i++) {
        // A new object may get the address of the one just deleted. If values were remembered by
        // address alone, round 5 could still read the 4 of the round before.
        lv_obj_t * o = lv_obj_create(h.scr());
        lv_obj_set_style_radius(o, static_cast<lv_coord_t>(i), 0);
        EXPECT_EQ(lv_obj_get_style_radius(o, 0), i);
        lv_obj_del(o);
    }
    // The label lets go of the style before the reset releases its properties, so that it does not
    // keep referring to an emptied style.
    lv_obj_remove_style(label, &shared, 0);
    lv_style_reset(&shared);
}

TEST(Style, DefaultThemeLooks)
{
    Harness h(800, 480);
    lv_obj_t * btn = lv_btn_create(h.scr());
    lv_obj_t * label = lv_label_create(btn);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(h.scr(), 0)), 0xF5F5F5u);
    EXPECT_EQ(hex(lv_obj_get_style_bg_color(btn, 0)), 0x2196F3u);
    // The white belongs to text on a button; the same light theme draws the text on a card in
    // 0x212121, as the test of both modes shows.
    EXPECT_EQ(hex(lv_obj_get_style_text_color(label, 0)), 0xFFFFFFu);
    EXPECT_EQ(lv_obj_get_style_text_font(label, 0), &lv_font_montserrat_14);
    lv_obj_t * card = lv_obj_create(h.scr());
    EXPECT_EQ(hex(lv_obj_get_style_border_color(card, 0)), 0xE0E0E0u);
    EXPECT_EQ(lv_obj_get_style_pad_left(card, 0), 20);
}

/* The colours of the default theme's base. */
struct ThemeLook {
    // Colours are 24-bit RGB values compared directly with what pixel() returns. The members are
    // filled by position in the expect_look() calls, so their order matters.
    uint32_t scr, card, border, text;
    bool btn_shadow;
};

// Looks through the object's area row by row and stops at the first match. Both corners belong to
// the area, hence the <= in the loops: a card at x 10 with width 80 spans 10 to 89.
bool area_has_colour(const Harness & h, const lv_obj_t * obj, uint32_t colour)
{
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    for(lv_coord_t y = a.y1; y <= a.y2; y++) {
        for(lv_coord_t x = a.x1; x <= a.x2; x++) {
            if(h.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

TEST(Style, DefaultThemeDarkSwapsTheBaseColoursAndLightRestoresThem)
{
    // The probe points below rely on this geometry. The card covers x 10 to 89 and y 10 to 69, so
    // (80, 60) is inside it and (10, 40) lies on its left border. The button covers x 110 to 169
    // and y 10 to 39, so (140, 41) is just below it, and (195, 115) is bare screen.
    Harness h(200, 120);
    lv_obj_t * card = lv_obj_create(h.scr());
    lv_obj_set_pos(card, 10, 10);
    lv_obj_set_size(card, 80, 60);
    lv_obj_t * label = lv_label_create(card);
    lv_label_set_text(label, "HIH");
    lv_obj_t * btn = lv_btn_create(h.scr());
    lv_obj_set_pos(btn, 110, 10);
    lv_obj_set_size(btn, 60, 30);

    auto expect_look = [&](const ThemeLook & want, const char * mode) {
        // Draws anew first, since the pixels would otherwise still show the theme of the previous
        // call.
        h.refresh();
        EXPECT_EQ(h.pixel(195, 115), want.scr) << mode;
        EXPECT_EQ(h.pixel(80, 60), want.card) << mode;
        EXPECT_EQ(h.pixel(10, 40), want.border) << mode;
        /* A letter's stem covers its pixels fully, so they show the text colour itself. */
        EXPECT_TRUE(area_has_colour(h, label, want.text)) << mode;
        EXPECT_EQ(h.pixel(140, 25), 0x2196F3u) << mode << ": buttons keep the primary colour";
        EXPECT_EQ(h.pixel(140, 41) != want.scr, want.btn_shadow) << mode << ": the shadow under a button";
    };
    const lv_color_t blue = lv_palette_main(LV_PALETTE_BLUE), red = lv_palette_main(LV_PALETTE_RED);
    // The objects already exist when the theme is set up again, so they have to take on the new
    // colours without being created anew. Only the dark flag differs between the two calls.
    lv_theme_default_init(h.disp(), blue, red, true, LV_FONT_DEFAULT);
    expect_look({0x15171A, 0x282B30, 0x2F3237, 0xFAFAFA, false}, "dark");
    lv_theme_default_init(h.disp(), blue, red, false, LV_FONT_DEFAULT);
    expect_look({0xF5F5F5, 0xFFFFFF, 0xE0E0E0, 0x212121, true}, "light");
}

} // namespace

namespace {

TEST(Style, ThemedButtonEasesIntoAndOutOfThePressedLook)
{
    Harness h(200, 100);
    lv_obj_t * btn = lv_btn_create(h.scr());
    lv_obj_set_size(btn, 80, 40);
    // The press is aimed at coordinates, so the button needs its final 80 x 40 area before (10,
    // 10) can hit it.
    lv_obj_update_layout(btn);
    EXPECT_EQ(lv_obj_get_style_color_filter_opa(btn, 0), 0);

    h.press(10, 10);
    EXPECT_TRUE(lv_obj_has_state(btn, LV_STATE_PRESSED));
    EXPECT_LT(lv_obj_get_style_color_filter_opa(btn, 0), 35) << "the pressed look fades in";
    h.run(40);
    // Strictly between 0 and 35 proves a gradual change; a jump in either direction would fail one
    // of the two checks.
    lv_opa_t mid = lv_obj_get_style_color_filter_opa(btn, 0);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 35);
    h.run(100);
    EXPECT_EQ(lv_obj_get_style_color_filter_opa(btn, 0), 35);
    EXPECT_EQ(lv_obj_get_style_transform_width(btn, 0), 2);

    h.release();
    h.run(40);
    EXPECT_EQ(lv_obj_get_style_color_filter_opa(btn, 0), 35) << "letting go waits a moment";
    // The delay and the fade back both have to fit in this run, after which the filter and the 2
    // pixels of extra width are gone.
    h.run(300);
    EXPECT_EQ(lv_obj_get_style_color_filter_opa(btn, 0), 0);
    EXPECT_EQ(lv_obj_get_style_transform_width(btn, 0), 0);

    /* The label on a pressed button takes the button's darkening filter. */
    lv_obj_t * label = lv_label_create(btn);
    h.press(10, 10);
    h.run(200);
    EXPECT_EQ(lv_obj_get_style_color_filter_opa(label, 0), 35);
    EXPECT_NE(lv_obj_get_style_color_filter_dsc(label, 0), nullptr);
    h.release();
    h.run(400);
    EXPECT_EQ(lv_obj_get_style_color_filter_opa(label, 0), 0);

    /* Deleting an object in the middle of a transition leaves nothing running on it. */
    h.press(10, 10);
    // Short enough to stay inside the fade, which is still unfinished after 40 in the check above.
    h.run(20);
    lv_obj_del(btn);
    // Runs past the time the fade would have ended. There is no expectation here: an animation
    // left behind would touch the deleted button during this run.
    h.run(300);
}

} // namespace
