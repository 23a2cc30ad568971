/*
 * Drives a dropdown through its functions, simulated taps and drags, and key events, then checks
 * the choice, the events sent, the drawn pixels and what is left on the top layer. Each test
 * builds its own Harness, which supplies the screen and display. Tap tests follow one path: open
 * the list, ask option_point where an entry lies, tap there, and read what count_changes stored in
 * an Events. The list must be open before option_point is called, since the point comes from the
 * list's own label.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using gfx_test::Harness;

// What count_changes gathers; selected holds the chosen index as read during each event, in the
// order of arrival. It is registered by address, so it has to stay in scope while the dropdown can
// still send events.
struct Events {
    int value_changed = 0;
    std::vector<uint16_t> selected;
};

void count_changes(lv_event_t * e)
{
    // Some tests register this for LV_EVENT_ALL, so the other codes must be dropped here or the
    // count would be meaningless.
    if(lv_event_get_code(e) != LV_EVENT_VALUE_CHANGED) return;
    auto * ev = static_cast<Events *>(lv_event_get_user_data(e));
    ev->value_changed++;
    ev->selected.push_back(lv_dropdown_get_selected(lv_event_get_target(e)));
}

void tap(Harness & h, lv_coord_t x, lv_coord_t y)
{
    h.press(x, y);
    // Running after the press and again after the release lets each be handled on its own before
    // the caller checks the result.
    h.run(20);
    h.release();
    h.run(20);
}

// Returns the chosen text as a string for easy comparison. A size above 128 would overrun buf, and
// since 0 means no limit, the option itself must then fit.
std::string selected_str(lv_obj_t * dd, uint32_t size = 81)
{
    char buf[128];
    lv_dropdown_get_selected_str(dd, buf, size);
    return buf;
}

/* Screen point of the middle of option id in the open list. */
lv_point_t option_point(lv_obj_t * dd, uint16_t id)
{
    lv_obj_t * list = lv_dropdown_get_list(dd);
    lv_obj_t * label = lv_obj_get_child(list, 0);
    lv_coord_t lh = lv_font_get_line_height(lv_obj_get_style_text_font(label, LV_PART_MAIN));
    lv_coord_t ls = lv_obj_get_style_text_line_space(list, LV_PART_MAIN);
    lv_area_t c;
    // The label moves with the list's scroll, so its content top already accounts for scrolling
    // and the point is right in a scrolled list too. With a line height of 16 and a line space of
    // 4, option 2 lies 2 * 20 + 8 = 48 below that top.
    lv_obj_get_content_coords(label, &c);
    return {(lv_coord_t)((list->coords.x1 + list->coords.x2) / 2), (lv_coord_t)(c.y1 + id * (lh + ls) + lh / 2)};
}

TEST(Dropdown, OptionsAreInsertedAtTheirPositionAndTheChoiceFollows)
{
    Harness h(400, 300);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    // A new dropdown comes with three options, so the test clears them before building its own
    // list.
    EXPECT_EQ(lv_dropdown_get_option_cnt(dd), 3);

    lv_dropdown_clear_options(dd);
    EXPECT_EQ(lv_dropdown_get_option_cnt(dd), 0);
    EXPECT_STREQ(lv_dropdown_get_options(dd), "");
    EXPECT_EQ(selected_str(dd), "");

    struct Step {
        const char * option;
        uint32_t pos;
        const char * expect;
    };
    // Each step works on the list the previous one left: "c" at 2 lands between "b" and "d", and
    // 99, being past the end, appends just as LV_DROPDOWN_POS_LAST does.
    const Step steps[] = {
        {"b", 0, "b"},          {"d", LV_DROPDOWN_POS_LAST, "b\nd"}, {"a", 0, "a\nb\nd"},
        {"c", 2, "a\nb\nc\nd"}, {"e", 99, "a\nb\nc\nd\ne"},
    };
    for(const Step & s : steps) {
        lv_dropdown_add_option(dd, s.option, s.pos);
        EXPECT_STREQ(lv_dropdown_get_options(dd), s.expect) << "after adding " << s.option;
    }
    EXPECT_EQ(lv_dropdown_get_option_cnt(dd), 5);

    lv_dropdown_set_selected(dd, 3);
    EXPECT_EQ(selected_str(dd), "d");
    /* An option put in front keeps "d" chosen; one behind changes nothing. */
    lv_dropdown_add_option(dd, "0", 0);
    // The choice is kept by entry and not by number: "d" was at 3 and the entry added in front
    // moves it to 4.
    EXPECT_EQ(lv_dropdown_get_selected(dd), 4);
    EXPECT_EQ(selected_str(dd), "d");
    lv_dropdown_add_option(dd, "z", LV_DROPDOWN_POS_LAST);
    EXPECT_EQ(selected_str(dd), "d");

    // The list is now 0, a, b, c, d, e, z, which puts "c" at 3; a text that is not an option gives
    // -1.
    EXPECT_EQ(lv_dropdown_get_option_index(dd, "c"), 3);
    EXPECT_EQ(lv_dropdown_get_option_index(dd, "x"), -1);

    /* Past the end selects the last option. */
    lv_dropdown_set_selected(dd, 100);
    EXPECT_EQ(selected_str(dd), "z");

    lv_dropdown_set_options(dd, "one\ntwo\nthree");
    EXPECT_EQ(lv_dropdown_get_option_cnt(dd), 3);
    // New options reset the choice to the first one, although the last of seven was chosen before.
    EXPECT_EQ(lv_dropdown_get_selected(dd), 0);
}

TEST(Dropdown, SelectedStringIsCutToTheBuffer)
{
    Harness h(400, 300);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_dropdown_set_options(dd, "short\nGr\xc3\xb6\xc3\x9f"
                                "e\nlonger one");
    struct Case {
        uint16_t sel;
        uint32_t size;
        const char * expect;
    };
    // The size includes the terminator: "short" needs 6 bytes, so 5 leaves "shor" and 1 leaves an
    // empty string. For option 1, a size of 4 has room for three bytes, which would split the
    // two-byte letter after "Gr", so the cut moves back to two; a size of 5 holds that letter
    // whole.
    const Case cases[] = {
        {0, 81, "short"},
        {0, 6, "short"},
        {0, 5, "shor"},
        {0, 1, ""},
        {2, 0, "longer one"}, /* 0: no limit */
        {1, 81,
         "Gr\xc3\xb6\xc3\x9f"
         "e"},
        {1, 4, "Gr"}, /* never half of a two-byte letter */
        {1, 5, "Gr\xc3\xb6"},
    };
    for(const Case & c : cases) {
        lv_dropdown_set_selected(dd, c.sel);
        char buf[64];
        // Filling the buffer with a visible letter makes a missing terminator show up as extra
        // text in the comparison.
        std::memset(buf, 'X', sizeof(buf));
        lv_dropdown_get_selected_str(dd, buf, c.size);
        EXPECT_STREQ(buf, c.expect) << "option " << c.sel << " into " << c.size << " bytes";
        // Size 0 stands for no limit, so there is no bound to compare the length with.
        if(c.size > 0) {
            EXPECT_LT(std::strlen(buf), c.size);
        }
    }
}

TEST(Dropdown, ATapOpensTheListAndATapOnAnEntryChoosesIt)
{
    Harness h(800, 480);
    lv_obj_t * other = lv_btn_create(h.scr());
    // Placed far from the dropdown and its list, so that a tap on it counts as a tap outside.
    lv_obj_set_pos(other, 500, 400);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_obj_set_pos(dd, 40, 40);
    lv_dropdown_set_options(dd, "fast\nfull\nquick\nslow");
    Events ev;
    lv_obj_add_event_cb(dd, count_changes, LV_EVENT_ALL, &ev);
    lv_obj_update_layout(dd);
    h.refresh();

    tap(h, 80, 60);
    ASSERT_TRUE(lv_dropdown_is_open(dd));
    lv_obj_t * list = lv_dropdown_get_list(dd);
    ASSERT_NE(list, nullptr);
    /* Above everything on the screen, just below the dropdown and as wide. */
    EXPECT_EQ(lv_obj_get_parent(list), lv_disp_get_layer_top(h.disp()));
    EXPECT_EQ(list->coords.x1, dd->coords.x1);
    EXPECT_EQ(list->coords.y1, dd->coords.y2 + 1);
    EXPECT_EQ(lv_obj_get_width(list), lv_obj_get_width(dd));
    EXPECT_EQ(ev.value_changed, 0);

    // The point can only be worked out now, as the list has to be open for its label to be
    // measured.
    lv_point_t third = option_point(dd, 2);
    tap(h, third.x, third.y);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_EQ(lv_dropdown_get_selected(dd), 2);
    EXPECT_EQ(selected_str(dd), "quick");
    EXPECT_EQ(ev.value_changed, 1);
    ASSERT_EQ(ev.selected.size(), 1u);
    EXPECT_EQ(ev.selected[0], 2);

    /* Choosing the option that is already chosen closes the list without an event. */
    tap(h, 80, 60);
    ASSERT_TRUE(lv_dropdown_is_open(dd));
    third = option_point(dd, 2);
    tap(h, third.x, third.y);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_EQ(ev.value_changed, 1);

    /* A tap outside closes it and changes nothing; the tapped object still gets its click. */
    tap(h, 80, 60);
    ASSERT_TRUE(lv_dropdown_is_open(dd));
    int other_clicks = 0;
    lv_obj_add_event_cb(
        other, [](lv_event_t * e) { ++*static_cast<int *>(lv_event_get_user_data(e)); }, LV_EVENT_CLICKED,
        &other_clicks);
    tap(h, 520, 410);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_EQ(other_clicks, 1);
    EXPECT_EQ(lv_dropdown_get_selected(dd), 2);
    EXPECT_EQ(ev.value_changed, 1);

    /* Also a tap on something that never takes the focus, like a keypad, closes it. */
    lv_obj_clear_flag(other, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    tap(h, 80, 60);
    ASSERT_TRUE(lv_dropdown_is_open(dd));
    tap(h, 520, 410);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_EQ(other_clicks, 2);

    /* The dropdown itself toggles the list. */
    tap(h, 80, 60);
    EXPECT_TRUE(lv_dropdown_is_open(dd));
    tap(h, 80, 60);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_EQ(ev.value_changed, 1);
}

TEST(Dropdown, TheOpenListCoversWhatIsBelowAndShowsTheChoice)
{
    Harness h(400, 300);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_obj_set_pos(dd, 20, 20);
    lv_dropdown_set_options(dd, "fast\nfull\nquick");
    lv_dropdown_set_selected(dd, 1);
    /* A button created later would be drawn over a list that lived on the screen. */
    lv_obj_t * later = lv_btn_create(h.scr());
    lv_obj_set_pos(later, 20, 70);
    lv_obj_set_size(later, 160, 120);
    lv_dropdown_open(dd);
    h.refresh();

    lv_obj_t * list = lv_dropdown_get_list(dd);
    // The mask used on this colour below drops its top byte, because the harness reports pixels as
    // red, green and blue only.
    lv_color_t primary = lv_theme_get_color_primary(dd);
    lv_point_t sel = option_point(dd, 1);
    lv_point_t first = option_point(dd, 0);
    /* The chosen entry's band is the primary colour at its left edge, the others are white. */
    EXPECT_EQ(h.pixel((lv_coord_t)(list->coords.x1 + 4), sel.y), primary.full & 0xFFFFFF);
    EXPECT_EQ(h.pixel((lv_coord_t)(list->coords.x1 + 4), first.y), 0xFFFFFFu);
}

TEST(Dropdown, TheListTakesTheFontOfTheScreenItOpensOver)
{
    Harness h(800, 480);
    /* The built-in face with a taller line stands in for a program's large font. */
    static lv_font_t tall = lv_font_montserrat_14;
    tall.line_height = 40;
    // The screen keeps a pointer to the style and the style a pointer to the font, so both are
    // static and outlive the objects using them.
    static lv_style_t big;
    lv_style_init(&big);
    lv_style_set_text_font(&big, &tall);
    // The font is set on the screen only. The open list hangs on the top layer, outside the
    // screen's tree, so it cannot inherit this font through its parents and has to be given it.
    lv_obj_add_style(h.scr(), &big, 0);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_obj_set_pos(dd, 20, 20);
    lv_dropdown_set_options(dd, "fast\nfull\nquick");
    Events ev;
    lv_obj_add_event_cb(dd, count_changes, LV_EVENT_ALL, &ev);
    lv_dropdown_open(dd);
    h.refresh();
    lv_obj_t * label = lv_obj_get_child(lv_dropdown_get_list(dd), 0);
    EXPECT_EQ(lv_obj_get_style_text_font(label, LV_PART_MAIN), &tall);
    /* The entries are laid out in that font: the third one is where a finger finds it. */
    lv_point_t third = option_point(dd, 2);
    tap(h, third.x, third.y);
    EXPECT_EQ(ev.selected, std::vector<uint16_t>{2});
    // Taken off again so that the screen no longer refers to the static style when the harness
    // goes away.
    lv_obj_remove_style(h.scr(), &big, 0);
}

TEST(Dropdown, TheListOpensAboveWhenThereIsNoRoomBelow)
{
    Harness h(400, 300);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    // Only 10 pixels remain under the dropdown, so the list has to go above it.
    lv_obj_align(dd, LV_ALIGN_BOTTOM_LEFT, 10, -10);
    lv_dropdown_set_options(dd, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16");
    lv_dropdown_set_selected(dd, 15);
    lv_dropdown_open(dd);
    lv_obj_t * list = lv_dropdown_get_list(dd);
    lv_obj_update_layout(list);
    // The mirror image of opening below: the list's last row touches the row just above the
    // dropdown.
    EXPECT_EQ(list->coords.y2, dd->coords.y1 - 1);
    EXPECT_GE(list->coords.y1, 0);
    /* Sixteen entries do not fit: the list scrolls and starts at the chosen, last one. */
    EXPECT_GT(lv_obj_get_scroll_y(list), 0);
    EXPECT_EQ(lv_obj_get_scroll_bottom(list), 0);

    Events ev;
    lv_obj_add_event_cb(dd, count_changes, LV_EVENT_VALUE_CHANGED, &ev);
    lv_point_t last = option_point(dd, 15);
    // Checks that the chosen entry really is inside the visible part of the list, since
    // option_point also returns points for entries scrolled out of sight.
    ASSERT_GT(last.y, list->coords.y1);
    ASSERT_LT(last.y, list->coords.y2);
    // Indexes start at 0 and the texts at 1, so index 14 is the entry "15".
    lv_point_t prev = option_point(dd, 14);
    tap(h, prev.x, prev.y);
    EXPECT_EQ(selected_str(dd), "15");
    EXPECT_EQ(ev.value_changed, 1);
}

TEST(Dropdown, ADragOnTheListScrollsItWithoutChoosing)
{
    Harness h(400, 300);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_obj_set_pos(dd, 10, 10);
    lv_dropdown_set_options(dd, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16");
    Events ev;
    lv_obj_add_event_cb(dd, count_changes, LV_EVENT_VALUE_CHANGED, &ev);
    lv_obj_update_layout(dd);
    tap(h, 30, 30);
    lv_obj_t * list = lv_dropdown_get_list(dd);
    ASSERT_TRUE(lv_dropdown_is_open(dd));
    lv_coord_t x = (lv_coord_t)((list->coords.x1 + list->coords.x2) / 2);
    // The finger moves up, from 20 pixels above the list's bottom edge to 20 below its top, which
    // pulls later entries into view.
    h.drag({x, (lv_coord_t)(list->coords.y2 - 20)}, {x, (lv_coord_t)(list->coords.y1 + 20)}, 10);
    // Gives any movement after the release time to settle before the position is read.
    h.run(1000);
    EXPECT_GT(lv_obj_get_scroll_y(list), 0);
    EXPECT_TRUE(lv_dropdown_is_open(dd));
    EXPECT_EQ(ev.value_changed, 0);
    EXPECT_EQ(lv_dropdown_get_selected(dd), 0);
}

TEST(Dropdown, KeysWalkTheListAndEnterChooses)
{
    Harness h(400, 300);
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_dropdown_set_options(dd, "a\nb\nc");
    Events ev;
    lv_obj_add_event_cb(dd, count_changes, LV_EVENT_VALUE_CHANGED, &ev);
    // The key goes straight to the dropdown as an event, so no focus or keypad device is needed; k
    // lives for the whole call, which is as long as its address is used.
    auto key = [&](uint32_t k) { lv_event_send(dd, LV_EVENT_KEY, &k); };

    key(LV_KEY_DOWN);
    EXPECT_TRUE(lv_dropdown_is_open(dd));
    key(LV_KEY_DOWN);
    key(LV_KEY_DOWN);
    key(LV_KEY_DOWN);
    // The walk stops at the last entry instead of wrapping round to 0. The selected index already
    // follows the walk while the list is open, but no event is sent until Enter confirms it.
    EXPECT_EQ(lv_dropdown_get_selected(dd), 2);
    EXPECT_EQ(ev.value_changed, 0);
    /* Escape forgets the walk. */
    key(LV_KEY_ESC);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    // Back to the index held before the list was opened, not the 2 reached by walking.
    EXPECT_EQ(lv_dropdown_get_selected(dd), 0);

    key(LV_KEY_ENTER);
    EXPECT_TRUE(lv_dropdown_is_open(dd));
    key(LV_KEY_DOWN);
    key(LV_KEY_ENTER);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_EQ(lv_dropdown_get_selected(dd), 1);
    EXPECT_EQ(ev.value_changed, 1);

    /* Closing another way keeps the last choice too. */
    key(LV_KEY_ENTER);
    // This walks from 1 to 0 without confirming, so the close below must bring back 1 and send
    // nothing.
    key(LV_KEY_UP);
    lv_dropdown_close(dd);
    EXPECT_EQ(lv_dropdown_get_selected(dd), 1);
    EXPECT_EQ(ev.value_changed, 1);
}

/* Columns of dark text pixels in a row band of the dropdown's inside. */
void text_columns(Harness & h, lv_obj_t * dd, lv_coord_t & first, lv_coord_t & last)
{
    // Starting values that any found pixel replaces; if no dark pixel is found they stay, leaving
    // first greater than last.
    first = LV_COORD_MAX;
    last = -1;
    // Staying 4 pixels inside each edge keeps the border out of the measurement.
    for(lv_coord_t y = (lv_coord_t)(dd->coords.y1 + 4); y < dd->coords.y2 - 4; y++) {
        for(lv_coord_t x = (lv_coord_t)(dd->coords.x1 + 4); x < dd->coords.x2 - 4; x++) {
            uint32_t p = h.pixel(x, y);
            // Pixels are 0xRRGGBB, and a red part below half counts as dark: 0x212121 is text,
            // 0xFFFFFF is not.
            if(((p >> 16) & 0xFF) < 0x80) {
                if(x < first) first = x;
                if(x > last) last = x;
            }
        }
    }
}

TEST(Dropdown, WithoutASymbolTheTextIsCentred)
{
    Harness h(400, 300);
    lv_obj_t * with = lv_dropdown_create(h.scr());
    lv_obj_set_pos(with, 20, 20);
    lv_dropdown_set_options(with, "fast");
    lv_obj_t * without = lv_dropdown_create(h.scr());
    lv_obj_set_pos(without, 20, 120);
    lv_dropdown_set_options(without, "fast");
    lv_dropdown_set_symbol(without, nullptr);
    EXPECT_EQ(lv_dropdown_get_symbol(without), nullptr);
    h.refresh();

    lv_coord_t first, last;
    lv_area_t content;
    text_columns(h, with, first, last);
    lv_obj_get_content_coords(with, &content);
    /* Text at the left edge, the arrow near the right one. */
    EXPECT_LE(std::abs(first - content.x1), 2);
    // The arrow is drawn dark as well, so with a symbol the last dark column belongs to the arrow
    // and not to the text.
    EXPECT_GE(last, content.x2 - 10);

    text_columns(h, without, first, last);
    lv_obj_get_content_coords(without, &content);
    lv_coord_t mid = (lv_coord_t)((content.x1 + content.x2) / 2);
    // The midpoint of the dark columns is the middle of the text: columns 80 to 110 give 95, which
    // may be 2 pixels off the content's middle.
    EXPECT_LE(std::abs((first + last) / 2 - mid), 2);
    // Nothing dark near the right edge also shows that the arrow is gone.
    EXPECT_LT(last, content.x2 - 20);
}

TEST(Dropdown, LoadingAnotherScreenClosesTheList)
{
    Harness h(400, 300);
    lv_obj_t * first = h.scr();
    lv_obj_t * dd = lv_dropdown_create(first);
    lv_dropdown_open(dd);
    lv_obj_t * second = lv_obj_create(nullptr);
    lv_scr_load(second);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    /* Opened again and deleted with its screen: nothing is left behind. */
    lv_scr_load(first);
    lv_dropdown_open(dd);
    // The other screen is loaded first so that the one deleted next is no longer the active one.
    lv_scr_load(second);
    lv_obj_del(first);
    // The list is a child of the top layer, so deleting the screen does not remove it by itself; a
    // count of 0 shows that the dropdown cleaned it up.
    EXPECT_EQ(lv_obj_get_child_cnt(lv_disp_get_layer_top(h.disp())), 0u);
}

TEST(Dropdown, DeletingItWhileOpenOrFromItsHandlerTakesTheListAlong)
{
    Harness h(400, 300);
    lv_obj_t * top = lv_disp_get_layer_top(h.disp());
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_dropdown_open(dd);
    EXPECT_EQ(lv_obj_get_child_cnt(top), 1u);
    lv_obj_del(dd);
    EXPECT_EQ(lv_obj_get_child_cnt(top), 0u);

    /* A program that rebuilds its screen when a value is chosen. */
    lv_obj_t * panel = lv_obj_create(h.scr());
    lv_obj_set_size(panel, 300, 200);
    dd = lv_dropdown_create(panel);
    // The handler deletes the panel, and the dropdown with it, while the dropdown's own event is
    // still being sent. Whatever runs after the event must cope with the object being gone.
    lv_obj_add_event_cb(
        dd, [](lv_event_t * e) { lv_obj_del(lv_obj_get_parent(lv_event_get_target(e))); }, LV_EVENT_VALUE_CHANGED,
        nullptr);
    lv_obj_update_layout(dd);
    tap(h, (lv_coord_t)(dd->coords.x1 + 10), (lv_coord_t)(dd->coords.y1 + 10));
    ASSERT_TRUE(lv_dropdown_is_open(dd));
    lv_point_t second = option_point(dd, 1);
    tap(h, second.x, second.y);
    // The dropdown pointer is dangling from here on, so only the screen and the top layer are
    // examined.
    EXPECT_EQ(lv_obj_get_child_cnt(h.scr()), 0u);
    EXPECT_EQ(lv_obj_get_child_cnt(top), 0u);
    h.refresh();
}

} // namespace
