/*
 * Drives LVGL text areas through a test harness that presses, drags, lets time pass and reads back
 * pixels, and compares text, cursor, scroll position, events and label content with what is
 * expected. Widgets are built by small helpers, then edited through the API or by simulated
 * touches aimed at character or key positions taken from the laid-out label or matrix. Coordinates
 * count only after a layout update and pixels only after a refresh, so those calls come before the
 * reads that need them. Each test has its own harness, while the steps inside a test usually build
 * on the text and cursor left by the step before.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using gfx_test::Harness;

// Time runs after the press and again after the release, so that the two are handled as separate
// input states and not merged into one.
void tap(Harness & h, lv_coord_t x, lv_coord_t y)
{
    h.press(x, y);
    h.run(20);
    h.release();
    h.run(20);
}

// LVGL computes coordinates lazily, so the layout is brought up to date before the centre is
// taken. An object from x 20 to x 119 is tapped at (20 + 119) / 2 = 69.
void tap_obj(Harness & h, lv_obj_t * obj)
{
    lv_obj_update_layout(obj);
    tap(h, (lv_coord_t)((obj->coords.x1 + obj->coords.x2) / 2), (lv_coord_t)((obj->coords.y1 + obj->coords.y2) / 2));
}

// The user data must point to an int that outlives the events; the tests pass the address of a
// local and reset it when they want a fresh count.
void count(lv_event_t * e)
{
    ++*static_cast<int *>(lv_event_get_user_data(e));
}

/* A one-line value editor as an options screen builds it. */
lv_obj_t * value_editor(Harness & h, const char * value)
{
    lv_obj_t * ta = lv_textarea_create(h.scr());
    lv_textarea_set_one_line(ta, true);
    lv_textarea_set_text(ta, value);
    // The focused state is set directly, without a tap, so the cursor shows while its position
    // stays where the text left it, at the end.
    lv_obj_add_state(ta, LV_STATE_FOCUSED);
    // Set after the text, so the limit governs later edits and not the starting value.
    lv_textarea_set_max_length(ta, 79);
    lv_obj_set_pos(ta, 20, 20);
    return ta;
}

// The steps run on one widget and each starts from the text and cursor of the step before, so
// changing the order or removing a row changes the expectations of the rows after it.
TEST(TextArea, EditsHappenAtTheCursor)
{
    Harness h(400, 300);
    lv_obj_t * ta = value_editor(h, "100");
    EXPECT_STREQ(lv_textarea_get_text(ta), "100");
    EXPECT_EQ(lv_textarea_get_cursor_pos(ta), 3u);

    struct Step {
        const char * op; /* "BS", "DEL", "@n" (cursor to n), or text to add */
        const char * expect;
        uint32_t cursor;
    };
    // Positions count characters, not bytes: the two-byte é moves the cursor from 2 to 3. A
    // negative position counts from the end, so "@-1" in the three characters "-15" gives 2, and
    // "@99" is held at 3. "BS" at 0 and "DEL" at the end change nothing. The literal holding é is
    // split because a "5" right after \xa9 would be read as one more hex digit.
    const Step steps[] = {
        {"BS", "10", 2},
        {"BS", "1", 1},
        {"1", "11", 2},
        {".", "11.", 3},
        {"5", "11.5", 4},
        {"@0", "11.5", 0},
        {"BS", "11.5", 0},
        {"-", "-11.5", 1},
        {"@3", "-11.5", 3},
        {"BS", "-1.5", 2},
        {"DEL", "-15", 2},
        {"@-1", "-15", 2},
        {"\xc3\xa9",
         "-1\xc3\xa9"
         "5",
         3},
        {"BS", "-15", 2},
        {"@99", "-15", 3},
        {"DEL", "-15", 3},
    };
    for(const Step & s : steps) {
        std::string op = s.op;
        if(op == "BS") lv_textarea_del_char(ta);
        else if(op == "DEL") lv_textarea_del_char_forward(ta);
        else if(op[0] == '@') lv_textarea_set_cursor_pos(ta, std::stoi(op.substr(1)));
        else lv_textarea_add_text(ta, s.op);
        EXPECT_STREQ(lv_textarea_get_text(ta), s.expect) << "after " << op;
        EXPECT_EQ(lv_textarea_get_cursor_pos(ta), s.cursor) << "after " << op;
    }
}

// The length limit and the accepted characters are tried one after the other on the same widget,
// with the change events counted to show that refused input is silent.
TEST(TextArea, LimitsStopInputWithoutTouchingWhatIsThere)
{
    Harness h(400, 300);
    lv_obj_t * ta = lv_textarea_create(h.scr());
    lv_textarea_set_one_line(ta, true);
    int changes = 0;
    lv_obj_add_event_cb(ta, count, LV_EVENT_VALUE_CHANGED, &changes);

    lv_textarea_set_max_length(ta, 5);
    lv_textarea_add_text(ta, "1234567");
    EXPECT_STREQ(lv_textarea_get_text(ta), "12345");
    // The insertion above has already sent change events; from here on only the refused '6', the
    // deletion and the cut-off "éé" are counted.
    changes = 0;
    lv_textarea_add_char(ta, '6');
    EXPECT_STREQ(lv_textarea_get_text(ta), "12345");
    EXPECT_EQ(changes, 0);
    lv_textarea_del_char(ta);
    // Four characters are left, so one é still fits although it takes two bytes, and the second is
    // dropped. The deletion and this é make the two changes expected below.
    lv_textarea_add_text(ta, "\xc3\xa9\xc3\xa9");
    EXPECT_STREQ(lv_textarea_get_text(ta), "1234\xc3\xa9");
    EXPECT_EQ(changes, 2);

    // A limit of 0 means no limit, so what is missing from the next text was dropped by the
    // accepted characters alone: "1a2.b3" loses a and b.
    lv_textarea_set_max_length(ta, 0);
    lv_textarea_set_accepted_chars(ta, "0123456789.");
    lv_textarea_set_text(ta, "1a2.b3");
    EXPECT_STREQ(lv_textarea_get_text(ta), "12.3");

    /* 79 characters fit, the 80th does not. */
    lv_textarea_set_accepted_chars(ta, nullptr);
    lv_textarea_set_max_length(ta, 79);
    lv_textarea_set_text(ta, "");
    // One character at a time, so the last six calls each meet a full text area.
    for(int i = 0; i < 85; i++) lv_textarea_add_char(ta, 'x');
    EXPECT_EQ(std::string(lv_textarea_get_text(ta)), std::string(79, 'x'));
}

/* Upper-cases what is typed and refuses deletions. */
void shouting_cb(lv_event_t * e)
{
    lv_obj_t * ta = lv_event_get_target(e);
    const char * txt = static_cast<const char *>(lv_event_get_param(e));
    // A deletion reaches the insert handler as a text whose first character is LV_KEY_DEL, and
    // replacing it with an empty text cancels it. The comparison below takes the whole text, so
    // only a lone "a" is changed and "b" passes as it is.
    if(txt[0] == LV_KEY_DEL) lv_textarea_set_insert_replace(ta, "");
    else if(std::strcmp(txt, "a") == 0) lv_textarea_set_insert_replace(ta, "A");
}

// Both ways of adding, as text and as a single character, have to pass through the handler, and so
// does deletion.
TEST(TextArea, AnInsertHandlerCanReplaceOrRefuseWhatComes)
{
    Harness h(400, 300);
    lv_obj_t * ta = value_editor(h, "x");
    lv_obj_add_event_cb(ta, shouting_cb, LV_EVENT_INSERT, nullptr);
    lv_textarea_add_text(ta, "a");
    lv_textarea_add_char(ta, 'b');
    EXPECT_STREQ(lv_textarea_get_text(ta), "xAb");
    lv_textarea_del_char(ta);
    EXPECT_STREQ(lv_textarea_get_text(ta), "xAb");
    // The same deletion succeeds once the handler is gone, which shows that it was the handler
    // that refused it.
    lv_obj_remove_event_cb(ta, shouting_cb);
    lv_textarea_del_char(ta);
    EXPECT_STREQ(lv_textarea_get_text(ta), "xA");
}

TEST(TextArea, OneLineModeSendsReadyForANewLine)
{
    Harness h(400, 300);
    // Left in the default multi-line mode, to compare size and newline handling with the one-line
    // editor.
    lv_obj_t * multi = lv_textarea_create(h.scr());
    lv_obj_t * ta = value_editor(h, "42");
    int ready = 0;
    lv_obj_add_event_cb(ta, count, LV_EVENT_READY, &ready);
    // A line end that comes alone, as '\n' or as "\r", is taken as a confirmation: it sends the
    // ready event and leaves the text alone. Inside a longer text it is dropped and the rest is
    // added, as "a\nb" shows below.
    lv_textarea_add_char(ta, '\n');
    lv_textarea_add_text(ta, "\r");
    EXPECT_EQ(ready, 2);
    EXPECT_STREQ(lv_textarea_get_text(ta), "42");
    lv_textarea_add_text(ta, "a\nb");
    EXPECT_STREQ(lv_textarea_get_text(ta), "42ab");

    /* The default size programs are laid out with; one line is as high as its text. */
    lv_obj_update_layout(h.scr());
    EXPECT_EQ(lv_obj_get_width(multi), LV_DPI_DEF * 2);
    EXPECT_EQ(lv_obj_get_height(multi), LV_DPI_DEF);
    EXPECT_EQ(lv_obj_get_width(ta), LV_DPI_DEF * 2);
    // What surrounds the text vertically: both paddings and the border twice. With paddings of 10
    // and a border of 2 that is 24, so a font line of 16 would give a height of 40.
    lv_coord_t frame =
        (lv_coord_t)(lv_obj_get_style_pad_top(ta, LV_PART_MAIN) + lv_obj_get_style_pad_bottom(ta, LV_PART_MAIN) +
                     2 * lv_obj_get_style_border_width(ta, LV_PART_MAIN));
    EXPECT_EQ(lv_obj_get_height(ta), lv_font_get_line_height(LV_FONT_DEFAULT) + frame);

    lv_textarea_add_char(multi, '\n');
    EXPECT_STREQ(lv_textarea_get_text(multi), "\n");
}

/* Dark pixels in the cursor's box. */
int cursor_pixels(Harness & h, lv_obj_t * ta)
{
    // The cast works because an LVGL widget structure begins with its lv_obj_t. The cursor's area
    // is read from the structure and is relative to the text area's corner, hence the added coords
    // below.
    const lv_textarea_t * t = reinterpret_cast<const lv_textarea_t *>(ta);
    int n = 0;
    // Only the leftmost column of the box is sampled, one pixel a row, so the result runs from 0
    // to the box height and can be compared with it directly.
    for(lv_coord_t y = t->cursor.area.y1; y <= t->cursor.area.y2; y++) {
        lv_coord_t x = (lv_coord_t)(ta->coords.x1 + t->cursor.area.x1);
        // Only the lowest byte of the pixel is looked at; below 0x60 it counts as dark.
        if((h.pixel(x, (lv_coord_t)(ta->coords.y1 + y)) & 0xFF) < 0x60) n++;
    }
    return n;
}

TEST(TextArea, TheCursorShowsAndBlinksOnlyWhileFocused)
{
    Harness h(400, 300);
    lv_obj_t * ta = value_editor(h, "100");
    // Same text but no focus: dark pixels found here would come from the letters or from a cursor
    // that should not be drawn.
    lv_obj_t * other = lv_textarea_create(h.scr());
    lv_obj_set_pos(other, 20, 100);
    lv_textarea_set_one_line(other, true);
    lv_textarea_set_text(other, "100");
    h.refresh();
    const lv_textarea_t * t = reinterpret_cast<const lv_textarea_t *>(ta);
    // The height of the cursor's box is the yardstick for a full bar; the checks allow two rows
    // less.
    int line_h = lv_area_get_height(&t->cursor.area);
    /* The bar right after the last letter, as tall as its box. */
    EXPECT_GE(cursor_pixels(h, ta), line_h - 2);
    EXPECT_EQ(cursor_pixels(h, other), 0);

    /* Off for a while, then on again; then typing shows it at once. */
    std::vector<int> seen;
    // Four samples, 200 apart, are taken first and judged afterwards, so the test does not depend
    // on the phase in which the blinking starts.
    for(int i = 0; i < 4; i++) {
        h.run(200);
        h.refresh();
        seen.push_back(cursor_pixels(h, ta));
    }
    bool went_off = false, came_back = false;
    // Only a visible sample after an invisible one counts as coming back: counts of 18, 0, 0, 18
    // pass, while 18, 18, 0, 0 would not.
    for(size_t i = 0; i < seen.size(); i++) {
        if(seen[i] == 0) went_off = true;
        else if(went_off) came_back = true;
    }
    EXPECT_TRUE(went_off);
    EXPECT_TRUE(came_back);
    // Waits, for at most three rounds, until the bar is off, so that the full bar after typing is
    // the effect of the typing and not of the blink.
    for(int i = 0; i < 3 && cursor_pixels(h, ta) > 0; i++) {
        h.run(100);
        h.refresh();
    }
    lv_textarea_add_text(ta, "1");
    h.refresh();
    EXPECT_GE(cursor_pixels(h, ta), line_h - 2);

    // Losing the focus has to remove the bar whatever phase the blink was in.
    lv_obj_clear_state(ta, LV_STATE_FOCUSED);
    h.run(20);
    h.refresh();
    EXPECT_EQ(cursor_pixels(h, ta), 0);
}

TEST(TextArea, ATapPutsTheCursorAndKeysThatKeepFocusEditThere)
{
    Harness h(400, 300);
    lv_obj_t * ta = lv_textarea_create(h.scr());
    lv_textarea_set_one_line(ta, true);
    lv_obj_set_pos(ta, 20, 20);
    lv_textarea_set_text(ta, "12345");
    lv_obj_update_layout(ta);
    EXPECT_FALSE(lv_obj_has_state(ta, LV_STATE_FOCUSED));

    /* Tap between "12" and "345". */
    lv_obj_t * label = lv_textarea_get_label(ta);
    lv_point_t p2, p3;
    lv_label_get_letter_pos(label, 2, &p2);
    lv_label_get_letter_pos(label, 3, &p3);
    lv_area_t lc;
    lv_obj_get_content_coords(label, &lc);
    // One pixel inside the left edge of character 2 is nearer to that edge than to the next one,
    // so the cursor lands before "3". The label's content corner is added because letter positions
    // are relative to it.
    tap(h, (lv_coord_t)(lc.x1 + p2.x + 1), (lv_coord_t)(lc.y1 + 5));
    EXPECT_TRUE(lv_obj_has_state(ta, LV_STATE_FOCUSED));
    EXPECT_EQ(lv_textarea_get_cursor_pos(ta), 2u);

    /* A key that does not take focus: the text area keeps it and the key edits it. */
    lv_obj_t * bs = lv_btn_create(h.scr());
    lv_obj_set_pos(bs, 20, 200);
    // Without this the tap would move the focus to the button, and the text area would lose it
    // before the deletion.
    lv_obj_clear_flag(bs, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    lv_obj_add_event_cb(
        bs, [](lv_event_t * e) { lv_textarea_del_char(static_cast<lv_obj_t *>(lv_event_get_user_data(e))); },
        LV_EVENT_CLICKED, ta);
    // With the cursor at 2 the character before it is "2", so "12345" becomes "1345" and the
    // cursor moves back to 1.
    tap_obj(h, bs);
    EXPECT_STREQ(lv_textarea_get_text(ta), "1345");
    EXPECT_EQ(lv_textarea_get_cursor_pos(ta), 1u);
    EXPECT_TRUE(lv_obj_has_state(ta, LV_STATE_FOCUSED));
}

/* A keypad as an options screen uses it: keys insert at the cursor, "BS" deletes before it,
 * "Enter" confirms; the keypad never takes the focus from the text area. */
void keypad_cb(lv_event_t * e)
{
    lv_obj_t * kp = lv_event_get_target(e);
    lv_obj_t * ta = static_cast<lv_obj_t *>(lv_event_get_user_data(e));
    const char * txt = lv_btnmatrix_get_btn_text(kp, lv_btnmatrix_get_selected_btn(kp));
    // There is no text when no button is selected, and strcmp below must not be given a null
    // pointer.
    if(txt == nullptr) return;
    if(std::strcmp(txt, "BS") == 0) lv_textarea_del_char(ta);
    else if(std::strcmp(txt, "Enter") == 0) lv_event_send(ta, LV_EVENT_READY, nullptr);
    else lv_textarea_add_text(ta, txt);
}

TEST(TextArea, AKeypadEditsAtTheCursorAndLeavesTheFocus)
{
    Harness h(800, 480);
    lv_obj_t * ta = value_editor(h, "100");
    // "\n" ends a row without being a button and the empty string ends the map. The array is
    // static because the button matrix keeps the pointer and does not copy the map.
    static const char * map[] = {"7", "8", "9", "BS", "\n", "4", "5", "6",     " ", "\n",
                                 "1", "2", "3", " ",  "\n", "0", ".", "Enter", ""};
    lv_obj_t * kp = lv_btnmatrix_create(h.scr());
    lv_obj_set_size(kp, 300, 240);
    lv_obj_set_pos(kp, 20, 100);
    lv_btnmatrix_set_map(kp, map);
    lv_obj_clear_flag(kp, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    lv_obj_add_event_cb(kp, keypad_cb, LV_EVENT_VALUE_CHANGED, ta);
    int ready = 0;
    lv_obj_add_event_cb(ta, count, LV_EVENT_READY, &ready);
    // The key positions below are computed from coordinates, which are valid only after this.
    lv_obj_update_layout(h.scr());

    /* Key centres by row and column: four keys a row, three in the last. */
    auto key = [&](int row, int col) {
        lv_area_t c;
        lv_obj_get_content_coords(kp, &c);
        lv_coord_t w = lv_area_get_width(&c), hgt = lv_area_get_height(&c);
        int per_row = row == 3 ? 3 : 4;
        // Column col has its centre at (2 * col + 1) / (2 * per_row) of the width. With a content
        // width of 280, column 3 of a four-key row is at 280 * 7 / 8 = 245 and column 1 of the
        // last row at 280 * 3 / 6 = 140. The four rows give the 8 in the vertical part.
        tap(h, (lv_coord_t)(c.x1 + w * (2 * col + 1) / (2 * per_row)), (lv_coord_t)(c.y1 + hgt * (2 * row + 1) / 8));
    };
    // The text goes "100", "10", "1", "11", "11.", "11.5", each key working where the previous one
    // left the cursor.
    key(0, 3); /* BS */
    key(0, 3); /* BS */
    key(2, 0); /* 1 */
    key(3, 1); /* . */
    key(1, 1); /* 5 */
    EXPECT_STREQ(lv_textarea_get_text(ta), "11.5");
    EXPECT_TRUE(lv_obj_has_state(ta, LV_STATE_FOCUSED));
    // Confirming sends the ready event only; the text must stay as it was.
    key(3, 2); /* Enter */
    EXPECT_EQ(ready, 1);
    EXPECT_STREQ(lv_textarea_get_text(ta), "11.5");
}

TEST(TextArea, ALongLineScrollsToKeepTheCursorInView)
{
    Harness h(400, 300);
    lv_obj_t * ta = value_editor(h, "");
    // Sixty wide letters overflow the line yet stay under the editor's limit of 79, so none is cut
    // off.
    std::string text(60, 'W');
    lv_textarea_set_text(ta, text.c_str());
    lv_obj_update_layout(ta);
    const lv_textarea_t * t = reinterpret_cast<const lv_textarea_t *>(ta);
    lv_area_t content;
    lv_obj_get_content_coords(ta, &content);
    EXPECT_GT(lv_obj_get_scroll_x(ta), 0);
    /* The bar is inside the frame (it may reach into the padding). */
    EXPECT_LE(ta->coords.x1 + t->cursor.area.x1 + lv_obj_get_style_border_width(ta, LV_PART_CURSOR) - 1,
              ta->coords.x2 - lv_obj_get_style_border_width(ta, LV_PART_MAIN));
    EXPECT_GE(ta->coords.x1 + t->cursor.area.x1, content.x1);

    // No time is run before the checks, so the scroll back to the start has to happen at once and
    // not as an animation.
    lv_textarea_set_cursor_pos(ta, 0);
    EXPECT_EQ(lv_obj_get_scroll_x(ta), 0);
    EXPECT_GE(ta->coords.x1 + t->cursor.area.x1, content.x1 - 1);
}

TEST(TextArea, PasswordModeShowsBulletsAndKeepsTheText)
{
    Harness h(400, 300);
    lv_obj_t * ta = value_editor(h, "ab");
    lv_textarea_set_password_mode(ta, true);
    lv_obj_t * label = lv_textarea_get_label(ta);
    EXPECT_STREQ(lv_label_get_text(label), LV_SYMBOL_BULLET LV_SYMBOL_BULLET);
    /* A typed character can be read for the show time, then it is hidden too. */
    lv_textarea_set_cursor_pos(ta, 1);
    // The cursor stands between a and b, so the readable character appears between two bullets and
    // not at the end.
    lv_textarea_add_text(ta, "c");
    EXPECT_STREQ(lv_textarea_get_text(ta), "acb");
    EXPECT_STREQ(lv_label_get_text(label), LV_SYMBOL_BULLET "c" LV_SYMBOL_BULLET);
    // The extra 50 puts the check clearly after the end of the show time.
    h.run(lv_textarea_get_password_show_time(ta) + 50);
    EXPECT_STREQ(lv_label_get_text(label), LV_SYMBOL_BULLET LV_SYMBOL_BULLET LV_SYMBOL_BULLET);
    /* A text the program sets is hidden at once. */
    lv_textarea_set_text(ta, "abc");
    EXPECT_STREQ(lv_label_get_text(label), LV_SYMBOL_BULLET LV_SYMBOL_BULLET LV_SYMBOL_BULLET);
    lv_textarea_set_cursor_pos(ta, 1);
    // A bullet takes several bytes where the letter behind it takes one, so the deletion has to
    // count characters in both texts: "abc" with the cursor at 1 loses "a".
    lv_textarea_del_char(ta);
    EXPECT_STREQ(lv_textarea_get_text(ta), "bc");
    lv_textarea_set_password_mode(ta, false);
    EXPECT_STREQ(lv_label_get_text(label), "bc");
}

} // namespace

namespace {

/* Where to press for character id of a text area's text: just inside its left edge, mid-line. */
lv_point_t char_point(lv_obj_t * ta, uint32_t id)
{
    lv_obj_update_layout(ta);
    lv_obj_t * label = lv_textarea_get_label(ta);
    lv_point_t at;
    lv_label_get_letter_pos(label, id, &at);
    lv_area_t lc;
    lv_obj_get_content_coords(label, &lc);
    const lv_coord_t lh = lv_font_get_line_height(lv_obj_get_style_text_font(label, LV_PART_MAIN));
    // One pixel to the right and half a line down from the letter's corner, so that rounding at an
    // edge cannot pick the neighbour or the next line.
    return {(lv_coord_t)(lc.x1 + at.x + 1), (lv_coord_t)(lc.y1 + at.y + lh / 2)};
}

// Both points are computed before the drag starts, so nothing the drag changes can shift its
// target. As the drag ends at the left edge of `to`, that character is not part of the selection:
// 4 to 8 covers 4, 5, 6 and 7.
void drag_chars(Harness & h, lv_obj_t * ta, uint32_t from, uint32_t to)
{
    h.drag(char_point(ta, from), char_point(ta, to), 4);
    h.run(20);
}

/* The label's selection as "start-end", "off" for none. */
std::string selection(lv_obj_t * ta)
{
    lv_obj_t * label = lv_textarea_get_label(ta);
    const uint32_t start = lv_label_get_text_selection_start(label);
    const uint32_t end = lv_label_get_text_selection_end(label);
    // Both ends have to be off; a selection with only one end cleared prints as numbers and fails
    // the comparison.
    if(start == LV_LABEL_TEXT_SELECTION_OFF && end == LV_LABEL_TEXT_SELECTION_OFF) return "off";
    return std::to_string(start) + "-" + std::to_string(end);
}

lv_obj_t * selecting_area(Harness & h, const char * text)
{
    lv_obj_t * ta = lv_textarea_create(h.scr());
    lv_obj_set_pos(ta, 20, 20);
    lv_obj_set_width(ta, 300);
    lv_textarea_set_text(ta, text);
    lv_textarea_set_text_selection(ta, true);
    return ta;
}

/* "1°C warm day": the degree sign is one character of two bytes, "warm" is 4 to 8. */
const char kWarmDay[] = "1\xc2\xb0"
                        "C warm day";

// The selection is read from the label and compared with what the text area itself reports.
// Several parts select "warm" again first, so that there is something to drop.
TEST(TextAreaSelection, ADragSelectsTheCharactersItCrossesAndAPressDropsThem)
{
    Harness h(400, 300);
    lv_obj_t * ta = selecting_area(h, kWarmDay);
    EXPECT_TRUE(lv_textarea_get_text_selection(ta));
    EXPECT_FALSE(lv_textarea_text_is_selected(ta));

    drag_chars(h, ta, 4, 8);
    EXPECT_EQ(selection(ta), "4-8");
    EXPECT_TRUE(lv_textarea_text_is_selected(ta));
    EXPECT_EQ(lv_textarea_get_cursor_pos(ta), 8u) << "the cursor follows the drag";

    /* Backwards gives the same order. */
    drag_chars(h, ta, 8, 2);
    EXPECT_EQ(selection(ta), "2-8");

    tap(h, char_point(ta, 10).x, char_point(ta, 10).y);
    EXPECT_EQ(selection(ta), "off");
    EXPECT_FALSE(lv_textarea_text_is_selected(ta));
    EXPECT_EQ(lv_textarea_get_cursor_pos(ta), 10u);

    /* Below the text nothing is under the press: nothing is selected. */
    drag_chars(h, ta, 4, 8);
    lv_area_t c;
    lv_obj_get_content_coords(ta, &c);
    // Only the start of this drag is off the text, and it ends on character 1: where the press
    // lands decides that nothing is selected, and the earlier selection is dropped as well.
    h.drag({(lv_coord_t)(c.x1 + 40), (lv_coord_t)(c.y2 - 2)}, char_point(ta, 1), 4);
    h.run(20);
    EXPECT_EQ(selection(ta), "off");

    drag_chars(h, ta, 4, 8);
    lv_textarea_clear_selection(ta);
    EXPECT_EQ(selection(ta), "off");
    EXPECT_STREQ(lv_textarea_get_text(ta), kWarmDay);

    /* Switched off, a drag only moves the cursor. */
    drag_chars(h, ta, 4, 8);
    // Switching off also drops the selection that exists, and the drag after it still moves the
    // cursor to 8.
    lv_textarea_set_text_selection(ta, false);
    EXPECT_FALSE(lv_textarea_get_text_selection(ta));
    EXPECT_EQ(selection(ta), "off");
    drag_chars(h, ta, 4, 8);
    EXPECT_EQ(selection(ta), "off");
    EXPECT_EQ(lv_textarea_get_cursor_pos(ta), 8u);
}

TEST(TextAreaSelection, EditingDropsTheSelectionAndKeepsTheSelectedText)
{
    Harness h(400, 300);
    lv_obj_t * ta = selecting_area(h, kWarmDay);
    // Lambdas without captures convert to the plain function pointer, so each edit can sit in the
    // table beside its result.
    struct Edit {
        void (*run)(lv_obj_t *);
        const char * text_after;
    };
    const Edit edits[] = {
        {[](lv_obj_t * t) { lv_textarea_add_char(t, '!'); }, "1\xc2\xb0"
                                                             "C warm! day"},
        {[](lv_obj_t * t) { lv_textarea_add_text(t, "er"); }, "1\xc2\xb0"
                                                              "C warmer day"},
        {[](lv_obj_t * t) { lv_textarea_del_char(t); }, "1\xc2\xb0"
                                                        "C war day"},
        {[](lv_obj_t * t) { lv_textarea_del_char_forward(t); }, "1\xc2\xb0"
                                                                "C warmday"},
        {[](lv_obj_t * t) { lv_textarea_set_text(t, "cold"); }, "cold"},
    };
    // Text and selection are set anew for each edit. The drag leaves the cursor at 8, right after
    // "warm", so "!" follows the word, the backward deletion takes its "m" and the forward one the
    // space.
    for(const Edit & e : edits) {
        lv_textarea_set_text(ta, kWarmDay);
        drag_chars(h, ta, 4, 8);
        ASSERT_EQ(selection(ta), "4-8");
        e.run(ta);
        EXPECT_STREQ(lv_textarea_get_text(ta), e.text_after);
        EXPECT_EQ(selection(ta), "off") << e.text_after;
    }
}

} // namespace
