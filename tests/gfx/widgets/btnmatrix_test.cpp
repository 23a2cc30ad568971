/*
 * Drives a button matrix with simulated touches and checks what comes out: the events sent, the
 * selected and checked keys, the focus, the layout and the drawn pixels. A test builds its own
 * harness and matrix, gives it a map and then per-key controls, and refreshes so that key areas
 * and frame are current before it touches keys or samples colours. Taps travel from a key's centre
 * through the input device to the widget, and an EventLog collects the resulting value changes.
 * Its entries accumulate, so a test either clears them before a tap or compares running totals.
 */
#include "container_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using gfx_test::Harness;
using widgets_test::EventLog;
using widgets_test::key_centre;
using widgets_test::tap;

// Ids count keys only and skip the "\n" row breaks: "7" is 0, "BS" is 3, "4" is 4, the two blanks
// are 7 and 11, and "Enter" is 14. Adding or removing a key shifts the ids after it, which the
// tests use as plain numbers. The array has static lifetime because the widget keeps the pointer
// to it.
const char * keypad_map[] = {"7", "8", "9", "BS", "\n", "4", "5", "6",     " ", "\n",
                             "1", "2", "3", " ",  "\n", "0", ".", "Enter", ""};

/* The numeric keypad of the option editors: two blank keys hidden and disabled, a wide "Enter". */
lv_obj_t * make_keypad(lv_obj_t * parent)
{
    lv_obj_t * kp = lv_btnmatrix_create(parent);
    lv_obj_set_size(kp, 300, 240);
    lv_obj_set_pos(kp, 20, 20);
    // The map has to come first: the controls and widths below are addressed by key ids, which
    // exist only once a map is set.
    lv_btnmatrix_set_map(kp, keypad_map);
    for(uint16_t blank : {7, 11})
        lv_btnmatrix_set_btn_ctrl(kp, blank, LV_BTNMATRIX_CTRL_HIDDEN | LV_BTNMATRIX_CTRL_DISABLED);
    // The last row then has 1 + 1 + 2 = 4 width units, as many as the four single keys of the rows
    // above.
    lv_btnmatrix_set_btn_width(kp, 14, 2);
    return kp;
}

// Reads the widget's internal array directly and does not check the id. The areas are relative to
// the matrix's own corner, not to the screen.
const lv_area_t & area_of(const lv_obj_t * btnm, uint16_t id)
{
    return reinterpret_cast<const lv_btnmatrix_t *>(btnm)->button_areas[id];
}

/* The darkest grey level around a key's centre: where its text is. */
int darkest_near(const Harness & h, lv_point_t c)
{
    // Scans 17 x 17 pixels and compares only the lowest colour byte, which equals the grey level
    // as long as the colours are neutral.
    int best = 255;
    for(lv_coord_t y = (lv_coord_t)(c.y - 8); y <= c.y + 8; y++) {
        for(lv_coord_t x = (lv_coord_t)(c.x - 8); x <= c.x + 8; x++) best = std::min(best, (int)(h.pixel(x, y) & 0xFF));
    }
    return best;
}

TEST(BtnMatrix, EachTapOnAKeySendsOneValueChangedNamingThatKey)
{
    Harness h(400, 300);
    lv_obj_t * kp = make_keypad(h.scr());
    EventLog changes;
    changes.attach(kp, LV_EVENT_VALUE_CHANGED);
    h.refresh();

    const struct {
        uint16_t key;
        const char * text;
    } cases[] = {{0, "7"}, {3, "BS"}, {6, "6"}, {8, "1"}, {12, "0"}, {13, "."}, {14, "Enter"}};
    for(const auto & c : cases) {
        SCOPED_TRACE(c.text);
        changes.entries.clear();
        tap(h, key_centre(kp, c.key));
        // An ASSERT rather than an EXPECT, because entries[0] is read next and must exist.
        ASSERT_EQ(changes.count(), 1u);
        EXPECT_EQ(changes.entries[0].param, c.key);
        EXPECT_EQ(changes.entries[0].selected, c.key);
        EXPECT_STREQ(lv_btnmatrix_get_btn_text(kp, lv_btnmatrix_get_selected_btn(kp)), c.text);
    }

    /* The hidden, disabled blanks take no press: nothing is sent and nothing is selected. */
    for(uint16_t blank : {7, 11}) {
        changes.entries.clear();
        tap(h, key_centre(kp, blank));
        EXPECT_EQ(changes.count(), 0u) << "blank " << blank;
        // The loop above left "Enter" (14) selected, so this also shows that pressing a blank
        // clears the earlier selection.
        EXPECT_EQ(lv_btnmatrix_get_selected_btn(kp), LV_BTNMATRIX_BTN_NONE);
    }
}

TEST(BtnMatrix, KeysShareTheirRowByWidthAndHiddenKeysLeaveTheirPlaceEmpty)
{
    Harness h(400, 300);
    lv_obj_t * kp = make_keypad(h.scr());
    h.refresh();
    const lv_coord_t gap = lv_obj_get_style_pad_column(kp, LV_PART_MAIN);

    /* "Enter" is two keys of its row wide, and the row ends where the others end. */
    const lv_coord_t key_w = lv_area_get_width(&area_of(kp, 12));
    // Compared with a key of the same row on purpose: three keys leave two gaps instead of three,
    // so the single keys here are slightly wider than those above.
    const lv_coord_t enter_w = lv_area_get_width(&area_of(kp, 14));
    EXPECT_NEAR(enter_w, 2 * key_w, 2);
    // Areas include their last pixel, hence the + 1 before the gap.
    EXPECT_EQ(area_of(kp, 13).x1, area_of(kp, 12).x2 + 1 + gap);
    EXPECT_EQ(area_of(kp, 14).x2, area_of(kp, 3).x2);
    // Keys 3 and 7 are both fourth in their rows, so equal left edges show that the hidden key
    // still takes up its column.
    EXPECT_EQ(area_of(kp, 7).x1, area_of(kp, 3).x1);
    /* Four rows of equal height inside the paddings. */
    for(uint16_t first_of_row : {0, 4, 8, 12}) {
        // One pixel of tolerance covers the rounding when the height does not divide evenly by
        // four.
        EXPECT_NEAR(lv_area_get_height(&area_of(kp, first_of_row)), lv_area_get_height(&area_of(kp, 0)), 1);
    }
    EXPECT_EQ(area_of(kp, 0).x1, lv_obj_get_style_pad_left(kp, LV_PART_MAIN));
    EXPECT_EQ(area_of(kp, 0).y1, lv_obj_get_style_pad_top(kp, LV_PART_MAIN));

    /* A shown key is grey, the empty place of a hidden one shows the matrix's white. */
    const lv_point_t shown = key_centre(kp, 6);
    const lv_point_t hidden = key_centre(kp, 7);
    // Sampled 15 px left of the centre to miss the key's text.
    EXPECT_EQ(h.pixel(shown.x - 15, shown.y), 0xE0E0E0u);
    EXPECT_EQ(h.pixel(hidden.x - 15, hidden.y), 0xFFFFFFu);
}

TEST(BtnMatrix, DisabledKeysIgnoreTapsUntilEnabledAgain)
{
    Harness h(400, 300);
    lv_obj_t * kp = make_keypad(h.scr());
    EventLog changes;
    changes.attach(kp, LV_EVENT_VALUE_CHANGED);
    lv_btnmatrix_set_btn_ctrl(kp, 5, LV_BTNMATRIX_CTRL_DISABLED);
    h.refresh();
    /* A disabled key's text is greyed out. */
    const lv_point_t p = key_centre(kp, 5);
    // Key 4 is the enabled reference from the same row; the disabled text must be more than 48
    // grey levels lighter.
    EXPECT_GT(darkest_near(h, p), darkest_near(h, key_centre(kp, 4)) + 0x30);

    tap(h, p);
    EXPECT_EQ(changes.count(), 0u);
    EXPECT_EQ(lv_btnmatrix_get_selected_btn(kp), LV_BTNMATRIX_BTN_NONE);

    lv_btnmatrix_clear_btn_ctrl(kp, 5, LV_BTNMATRIX_CTRL_DISABLED);
    EXPECT_FALSE(lv_btnmatrix_has_btn_ctrl(kp, 5, LV_BTNMATRIX_CTRL_DISABLED));
    tap(h, p);
    ASSERT_EQ(changes.count(), 1u);
    EXPECT_EQ(changes.entries[0].param, 5u);

    /* Controls for all keys at once. */
    lv_btnmatrix_set_btn_ctrl_all(kp, LV_BTNMATRIX_CTRL_DISABLED);
    tap(h, key_centre(kp, 0));
    EXPECT_EQ(changes.count(), 1u);
    lv_btnmatrix_clear_btn_ctrl_all(kp, LV_BTNMATRIX_CTRL_DISABLED);
    tap(h, key_centre(kp, 0));
    EXPECT_EQ(changes.count(), 2u);
}

TEST(BtnMatrix, CheckableKeysToggleOnReleaseAndOneCheckedKeepsASingleOne)
{
    Harness h(400, 300);
    static const char * map[] = {"A", "B", "C", ""};
    lv_obj_t * m = lv_btnmatrix_create(h.scr());
    lv_btnmatrix_set_map(m, map);
    lv_btnmatrix_set_btn_ctrl_all(m, LV_BTNMATRIX_CTRL_CHECKABLE);
    h.refresh();

    tap(h, key_centre(m, 0));
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(m, 0, LV_BTNMATRIX_CTRL_CHECKED));
    tap(h, key_centre(m, 1));
    // Without one-checked, keys toggle independently: key 0 stays on when key 1 is tapped, and its
    // own second tap turns it off, leaving only key 1 checked.
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(m, 0, LV_BTNMATRIX_CTRL_CHECKED));
    tap(h, key_centre(m, 0));
    EXPECT_FALSE(lv_btnmatrix_has_btn_ctrl(m, 0, LV_BTNMATRIX_CTRL_CHECKED));

    /* The checked look is the primary colour. */
    h.refresh();
    const lv_point_t b = key_centre(m, 1);
    // The mask drops the alpha byte, since pixel values here are plain 0xRRGGBB.
    EXPECT_EQ(h.pixel(b.x, b.y - 5), lv_palette_main(LV_PALETTE_BLUE).full & 0xFFFFFFu);

    lv_btnmatrix_set_one_checked(m, true);
    EXPECT_TRUE(lv_btnmatrix_get_one_checked(m));
    tap(h, key_centre(m, 2));
    EXPECT_FALSE(lv_btnmatrix_has_btn_ctrl(m, 1, LV_BTNMATRIX_CTRL_CHECKED));
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(m, 2, LV_BTNMATRIX_CTRL_CHECKED));
    /* With one checked, tapping the checked key keeps it checked. */
    tap(h, key_centre(m, 2));
    EXPECT_TRUE(lv_btnmatrix_has_btn_ctrl(m, 2, LV_BTNMATRIX_CTRL_CHECKED));
    // The single-choice rule also holds for a check made by code: setting key 0 unchecks key 2
    // without a tap.
    lv_btnmatrix_set_btn_ctrl(m, 0, LV_BTNMATRIX_CTRL_CHECKED);
    EXPECT_FALSE(lv_btnmatrix_has_btn_ctrl(m, 2, LV_BTNMATRIX_CTRL_CHECKED));
}

TEST(BtnMatrix, ClickTriggeredKeysReportOnReleaseAndSlidingOffChoosesNothing)
{
    Harness h(400, 300);
    static const char * map[] = {"Yes", "No", ""};
    lv_obj_t * m = lv_btnmatrix_create(h.scr());
    lv_obj_set_pos(m, 50, 50);
    lv_btnmatrix_set_map(m, map);
    lv_btnmatrix_set_btn_ctrl_all(m, LV_BTNMATRIX_CTRL_CLICK_TRIG);
    EventLog changes;
    changes.attach(m, LV_EVENT_VALUE_CHANGED);
    h.refresh();

    const lv_point_t yes = key_centre(m, 0);
    // Press and release are separate steps here so that the count can be read while the finger is
    // still down.
    h.press(yes.x, yes.y);
    EXPECT_EQ(changes.count(), 0u);
    h.release();
    ASSERT_EQ(changes.count(), 1u);
    EXPECT_EQ(changes.entries[0].param, 0u);

    /* Pressed on "No", slid off the matrix and let go there: no choice. */
    const lv_point_t no = key_centre(m, 1);
    h.press(no.x, no.y);
    // A second press without a release moves the held finger, here to 40 px below the matrix's
    // bottom edge.
    h.press(no.x, (lv_coord_t)(m->coords.y2 + 40));
    h.release();
    EXPECT_EQ(changes.count(), 1u);
}

TEST(BtnMatrix, PressingAKeyFocusesTheMatrixOnlyWhenItIsClickFocusable)
{
    Harness h(400, 300);
    lv_obj_t * field = lv_obj_create(h.scr());
    lv_obj_set_size(field, 100, 40);
    lv_obj_t * kp = make_keypad(h.scr());
    // The field covers the top left 100 x 40 pixels. At make_keypad's own (20, 20) the keypad
    // would overlap it and could take the tap meant for the field.
    lv_obj_set_pos(kp, 60, 60);
    EventLog changes;
    changes.attach(kp, LV_EVENT_VALUE_CHANGED);
    h.refresh();

    tap(h, widgets_test::centre_of(field));
    ASSERT_TRUE(lv_obj_has_state(field, LV_STATE_FOCUSED));

    // Without this flag a keypad can be tapped while the field being edited keeps its focus. The
    // key is still reported either way: the count goes to 1 here and to 2 once the flag is back.
    lv_obj_clear_flag(kp, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    tap(h, key_centre(kp, 1));
    EXPECT_EQ(changes.count(), 1u);
    EXPECT_TRUE(lv_obj_has_state(field, LV_STATE_FOCUSED));
    EXPECT_FALSE(lv_obj_has_state(kp, LV_STATE_FOCUSED));

    lv_obj_add_flag(kp, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    tap(h, key_centre(kp, 1));
    EXPECT_EQ(changes.count(), 2u);
    EXPECT_FALSE(lv_obj_has_state(field, LV_STATE_FOCUSED));
    EXPECT_TRUE(lv_obj_has_state(kp, LV_STATE_FOCUSED));
}

TEST(BtnMatrix, ItemStylesApplyPerStateOfEachKey)
{
    Harness h(400, 300);
    static const char * map[] = {"A", "B", "C", ""};
    lv_obj_t * m = lv_btnmatrix_create(h.scr());
    lv_obj_set_size(m, 300, 80);
    lv_btnmatrix_set_map(m, map);
    lv_obj_set_style_bg_color(m, lv_color_hex(0x8AA9D0), LV_PART_ITEMS);
    // The cast is needed because part and state are different enum types, and their combination is
    // passed as one selector.
    lv_obj_set_style_bg_color(m, lv_color_hex(0x2A289D), (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
    lv_obj_set_style_bg_opa(m, LV_OPA_COVER, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_DISABLED);
    lv_obj_set_style_bg_color(m, lv_color_hex(0x00FF00), (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_DISABLED);
    // Disabled keys are drawn through a colour filter; at opacity 0 it has no effect, so the exact
    // green can be compared.
    lv_obj_set_style_color_filter_opa(m, 0, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_DISABLED);
    lv_btnmatrix_set_btn_ctrl(m, 1, LV_BTNMATRIX_CTRL_CHECKED);
    lv_btnmatrix_set_btn_ctrl(m, 2, LV_BTNMATRIX_CTRL_DISABLED);
    h.refresh();

    // Samples 20 px left of the centre, clear of the letter. It reads the last drawn frame, so a
    // refresh must come before it whenever the state has changed.
    auto bg_of = [&](uint16_t id) {
        const lv_point_t p = key_centre(m, id);
        return h.pixel((lv_coord_t)(p.x - 20), p.y);
    };
    EXPECT_EQ(bg_of(0), 0x8AA9D0u);
    EXPECT_EQ(bg_of(1), 0x2A289Du);
    EXPECT_EQ(bg_of(2), 0x00FF00u);

    /* Holding a key darkens it while held, and only it. */
    const lv_point_t a = key_centre(m, 0);
    h.press(a.x, a.y);
    // Gives the pressed look time to settle; the same wait after the release lets the colour
    // return exactly to its base value.
    h.run(300);
    h.refresh();
    EXPECT_NE(bg_of(0), 0x8AA9D0u);
    EXPECT_EQ(bg_of(1), 0x2A289Du);
    h.release();
    h.run(300);
    h.refresh();
    EXPECT_EQ(bg_of(0), 0x8AA9D0u);
}

TEST(BtnMatrix, MapsEndAtAnEmptyStringOrANullEntry)
{
    Harness h(200, 100);
    lv_obj_t * m = lv_btnmatrix_create(h.scr());
    // Reading stops at the empty string, so "never" is not a key: "a", "b" and "c" get ids 0 to 2
    // in two rows, and id 3 has no text.
    static const char * rows[] = {"a", "b", "\n", "c", "", "never"};
    lv_btnmatrix_set_map(m, rows);
    auto * bm = reinterpret_cast<lv_btnmatrix_t *>(m);
    EXPECT_EQ(bm->btn_cnt, 3);
    EXPECT_EQ(bm->row_cnt, 2);
    EXPECT_STREQ(lv_btnmatrix_get_btn_text(m, 2), "c");
    EXPECT_EQ(lv_btnmatrix_get_btn_text(m, 3), nullptr);
    static const char * null_ended[] = {"x", "y", nullptr};
    lv_btnmatrix_set_map(m, null_ended);
    EXPECT_EQ(bm->btn_cnt, 2);
    // Compares pointers, not contents: the widget hands back the very array it was given, so a map
    // must outlive its use by the matrix.
    EXPECT_EQ(lv_btnmatrix_get_map(m), null_ended);
    h.refresh();
}

} // namespace
