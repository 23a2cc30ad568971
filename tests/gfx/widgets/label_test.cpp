/*
 * Checks label widgets by laying them out or drawing them on a harness display, then reading back
 * text, sizes and pixels. A test creates labels on the harness screen, forces a layout before it
 * asks for a width or height, and refreshes before it looks at pixels. Heights are compared in
 * units of line_h(). The selection tests share one path: selectable_label builds the widget, cell
 * counts the pixels in one character's box, and expect_selected turns those counts into a verdict.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using gfx_test::Harness;

// Takes the labels' default font to be montserrat_14. If the theme gives labels another font or
// vertical padding, the exact height checks in these tests fail together.
lv_coord_t line_h()
{
    return lv_font_get_line_height(&lv_font_montserrat_14);
}

TEST(Label, SetTextCopiesStaticTextDoesNot)
{
    Harness h(200, 100);
    lv_obj_t * l = lv_label_create(h.scr());
    EXPECT_STREQ(lv_label_get_text(l), "Text");

    char buf[16];
    std::strcpy(buf, "first");
    lv_label_set_text(l, buf);
    // Overwriting the caller's buffer after the call tells a copy from a kept pointer: a label
    // that only pointed at buf would now read "other".
    std::strcpy(buf, "other");
    EXPECT_STREQ(lv_label_get_text(l), "first");
    EXPECT_NE(lv_label_get_text(l), buf);

    // The label keeps just the pointer here, so the array has to outlive it; static storage
    // guarantees that. The EXPECT_EQ below compares addresses, not characters.
    static const char fixed[] = "fixed";
    lv_label_set_text_static(l, fixed);
    EXPECT_EQ(lv_label_get_text(l), fixed);

    // The label moves from a borrowed pointer back to text it owns, so it must neither write into
    // nor free the static array.
    lv_label_set_text_fmt(l, "%d items at %s", 3, "home");
    EXPECT_STREQ(lv_label_get_text(l), "3 items at home");
    /* Setting a label's own text again must not read freed memory. */
    lv_label_set_text(l, lv_label_get_text(l));
    EXPECT_STREQ(lv_label_get_text(l), "3 items at home");
}

TEST(Label, SizeFollowsTextAndWrapsAtAFixedWidth)
{
    Harness h(400, 300);
    lv_obj_t * l = lv_label_create(h.scr());
    lv_label_set_text(l, "one two three four five six seven");
    // Sizes are worked out lazily, so a width or height read before this call could still belong
    // to the previous text.
    lv_obj_update_layout(l);
    lv_coord_t one_line_w = lv_obj_get_width(l);
    EXPECT_EQ(lv_obj_get_height(l), line_h());

    lv_label_set_text(l, "a\nb\nc");
    lv_obj_update_layout(l);
    // Two newlines make three lines, and no space is added between them by default.
    EXPECT_EQ(lv_obj_get_height(l), 3 * line_h());

    lv_label_set_text(l, "one two three four five six seven");
    // Two lines are the least that half the width allows. Breaking only between words leaves
    // unused room at line ends, so a third line is accepted too.
    lv_obj_set_width(l, one_line_w / 2);
    lv_obj_update_layout(l);
    EXPECT_GE(lv_obj_get_height(l), 2 * line_h());
    EXPECT_LE(lv_obj_get_height(l), 3 * line_h());

    /* Wider again: back to one line. */
    lv_obj_set_width(l, (lv_coord_t)(one_line_w + 10));
    lv_obj_update_layout(l);
    EXPECT_EQ(lv_obj_get_height(l), line_h());
}

TEST(Label, RecolourCommandsTakeNoRoomAndPaintTheirText)
{
    Harness h(300, 60);
    lv_obj_t * plain = lv_label_create(h.scr());
    lv_label_set_text(plain, "Status: error");
    lv_obj_t * coloured = lv_label_create(h.scr());
    lv_label_set_recolor(coloured, true);
    lv_label_set_text(coloured, "Status: #FF0000 error#");
    lv_obj_set_y(coloured, 30);
    lv_obj_update_layout(coloured);
    // Both labels show "Status: error", so the hidden "#FF0000 " and closing "#" may not add to
    // the width. The few pixels allowed are far less than the nine hidden characters would take.
    EXPECT_NEAR(lv_obj_get_width(coloured), lv_obj_get_width(plain), 4);
    h.refresh();

    int red = 0;
    // The scan starts at the coloured label's top, y = 30, and covers one line, which leaves the
    // plain label at the top out of the count.
    for(lv_coord_t y = 30; y < 30 + line_h(); y++) {
        for(lv_coord_t x = 0; x < 300; x++) {
            uint32_t p = h.pixel(x, y);
            // Pixels are 0xRRGGBB. Pure 0xFF0000 counts, while a pale edge such as 0xFF8080 does
            // not, because its green 0x80 is not below 0x60.
            if(((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) red++;
        }
    }
    EXPECT_GT(red, 20);

    /* Without recolouring the command is plain text. */
    lv_label_set_recolor(coloured, false);
    lv_obj_update_layout(coloured);
    EXPECT_GT(lv_obj_get_width(coloured), lv_obj_get_width(plain) + 20);
}

TEST(Label, ButtonSizesItselfAroundItsLabel)
{
    Harness h(800, 480);
    lv_obj_t * btn = lv_btn_create(h.scr());
    lv_obj_t * l = lv_label_create(btn);
    lv_label_set_text(l, "Normal");
    lv_obj_update_layout(btn);
    // The button has no size set and grows around its content: 20 px on the left and right, 11 px
    // above and below. A label 50 px wide gives a button 90 px wide.
    EXPECT_EQ(lv_obj_get_width(btn), lv_obj_get_width(l) + 2 * 20);
    EXPECT_EQ(lv_obj_get_height(btn), line_h() + 2 * 11);
    EXPECT_FALSE(lv_obj_has_flag(btn, LV_OBJ_FLAG_SCROLLABLE));
    // A label that took clicks would swallow a press on the text, and the button under it would
    // not get it.
    EXPECT_FALSE(lv_obj_has_flag(l, LV_OBJ_FLAG_CLICKABLE));
}

} // namespace

namespace {

TEST(Label, BrokenRecolourCommandsAreDrawnSafely)
{
    Harness h(300, 200);
    // The texts depart from the form "#RRGGBB text#" in different ways: no colour, no closing
    // mark, digits that are not hex, too few digits, and a command closed on a later line.
    // Measuring in the loop and drawing in the refresh must both cope with them.
    const char * texts[] = {"#",
                            "##",
                            "#FF0000",
                            "#FF0000 never closed",
                            "#GGHHII bad hex# tail",
                            "# lone # marks #",
                            "#12 short#",
                            "\n\n#FF00FF \n#"};
    lv_coord_t y = 0;
    for(const char * t : texts) {
        lv_obj_t * l = lv_label_create(h.scr());
        lv_label_set_recolor(l, true);
        lv_label_set_text(l, t);
        lv_obj_set_y(l, y);
        lv_obj_update_layout(l);
        EXPECT_LT(lv_obj_get_width(l), 300) << t;
        // The eight labels start at y = 0, 20 and so on up to 140, all within the 200 px display,
        // so the refresh has to draw them and cannot skip them as out of view.
        y = (lv_coord_t)(y + 20);
    }
    h.refresh();
}

} // namespace

namespace {

TEST(Label, LongModesScrollOrCutTextThatDoesNotFit)
{
    Harness h(400, 200);
    lv_obj_t * l = lv_label_create(h.scr());
    lv_obj_set_width(l, 80);
    lv_label_set_long_mode(l, LV_LABEL_LONG_SCROLL_CIRCULAR);
    lv_label_set_text(l, "a text much wider than eighty pixels");
    lv_obj_update_layout(l);
    EXPECT_EQ(lv_obj_get_height(l), line_h()) << "scrolling text stays on one line";
    // The scroll position has no getter in use here, so the test reads the widget's own struct.
    // The cast holds because an lv_label_t begins with its lv_obj_t.
    auto * lab = reinterpret_cast<lv_label_t *>(l);
    h.run(500);
    // A negative offset means the text has moved left, which is how its hidden end comes into
    // view.
    EXPECT_LT(lab->offset.x, 0);
    h.refresh();

    // Text that fits in 80 px must stop the scrolling and bring the offset back to 0, or the short
    // text would stay displaced.
    lv_label_set_text(l, "fits");
    h.run(500);
    EXPECT_EQ(lab->offset.x, 0);

    lv_obj_t * dots = lv_label_create(h.scr());
    lv_obj_set_size(dots, 120, line_h() * 2);
    lv_label_set_long_mode(dots, LV_LABEL_LONG_DOT);
    const char * text = "one two three four five six seven eight nine ten eleven twelve";
    lv_label_set_text(dots, text);
    lv_obj_update_layout(dots);
    EXPECT_EQ(lv_obj_get_height(dots), line_h() * 2);
    EXPECT_STREQ(lv_label_get_text(dots), text) << "the label keeps its whole text";
    h.refresh();

    // With the height free and wrapping on, the same text grows past two lines. That shows it
    // really was too long for the fixed box above.
    lv_obj_set_height(dots, LV_SIZE_CONTENT);
    lv_label_set_long_mode(dots, LV_LABEL_LONG_WRAP);
    lv_obj_update_layout(dots);
    EXPECT_GT(lv_obj_get_height(dots), line_h() * 2);
}

} // namespace

namespace {

TEST(Label, MeasuresAgainWhenAnInheritedTextStyleChanges)
{
    Harness h(400, 100);
    lv_obj_t * parent = lv_obj_create(h.scr());
    lv_obj_set_size(parent, 380, 80);
    lv_obj_t * l = lv_label_create(parent);
    lv_label_set_text(l, "spacing");
    lv_obj_update_layout(l);
    lv_coord_t w = lv_obj_get_width(l);
    // The style is set on the parent, not on the label. The label inherits letter spacing, so its
    // stored text size has to be worked out again although nothing on the label itself changed.
    lv_obj_set_style_text_letter_space(parent, 4, 0);
    lv_obj_update_layout(l);
    // "spacing" has 7 letters and so 6 gaps, which makes at least 6 * 4 = 24 px more. The check is
    // not exact, so spacing after the last letter would also pass.
    EXPECT_GE(lv_obj_get_width(l), w + 6 * 4);
}

} // namespace

namespace {

// Serves both as the style colour and as the exact pixel value searched for, so the two cannot
// drift apart. Its green of 0xC0 is also the lower green limit in the light_ink test in cell.
constexpr uint32_t kSelBg = 0x00C000;

/* A label whose selection is drawn white on green. */
lv_obj_t * selectable_label(Harness & h, const char * text)
{
    lv_obj_t * l = lv_label_create(h.scr());
    lv_label_set_text(l, text);
    lv_obj_set_pos(l, 10, 10);
    lv_obj_set_style_bg_color(l, lv_color_hex(kSelBg), LV_PART_SELECTED);
    lv_obj_set_style_text_color(l, lv_color_white(), LV_PART_SELECTED);
    lv_obj_set_style_text_color(l, lv_color_black(), 0);
    return l;
}

struct CellPixels {
    int sel_bg = 0; /* pixels in the selection's background colour */
    int light_ink = 0; /* pixels of a white letter blended over it */
    // Pixels really looked at, after trimming and clipping to the display; the other counts are
    // judged against it.
    int area = 0;
};

/* What was drawn in the box of character id: from its left edge to the next one's, one line high,
 * less a column on each side where kerning lets neighbours meet. */
CellPixels cell(const Harness & h, lv_obj_t * l, uint32_t id)
{
    lv_area_t c;
    // Letter positions are relative to the content area, so its corner is added to get display
    // coordinates.
    lv_obj_get_content_coords(l, &c);
    lv_point_t at, next;
    lv_label_get_letter_pos(l, id, &at);
    // The right edge comes from the next character, which must be on the same line. For a newline
    // the next position is back at the left, the scan finds no columns, and area stays 0.
    lv_label_get_letter_pos(l, id + 1, &next);
    CellPixels out;
    for(lv_coord_t y = (lv_coord_t)(c.y1 + at.y); y < c.y1 + at.y + line_h(); y++) {
        // A character whose box starts at 20 with the next at 28 is scanned from 21 to 26.
        for(lv_coord_t x = (lv_coord_t)(c.x1 + at.x + 1); x < c.x1 + next.x - 1; x++) {
            if(x < 0 || y < 0 || x >= h.width() || y >= h.height()) continue;
            const uint32_t p = h.pixel(x, y);
            out.area++;
            if(p == kSelBg) out.sel_bg++;
            // White over the green keeps green at 0xC0 or more, so red tells ink from background:
            // a 60% blend is 0x99E599 and counts, plain 0x00C000 does not. A light unselected
            // background would count as well, so the number means something only for selected
            // characters.
            if(((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) >= 0xC0) out.light_ink++;
        }
    }
    return out;
}

void expect_selected(const Harness & h, lv_obj_t * l, uint32_t id, bool selected, const char * what)
{
    const CellPixels c = cell(h, l, id);
    // An empty box would satisfy the unselected check without proving anything. The assertion
    // leaves only this helper; the calling test goes on.
    ASSERT_GT(c.area, 0) << what << " char " << id;
    if(selected) {
        EXPECT_GT(c.sel_bg, c.area / 2) << what << " char " << id;
        EXPECT_GT(c.light_ink, 0) << what << " char " << id << " drawn in the selected text colour";
    }
    else {
        EXPECT_EQ(c.sel_bg, 0) << what << " char " << id;
    }
}

TEST(LabelSelection, PaintsTheSelectedCharactersOnly)
{
    Harness h(200, 40);
    /* Indices count characters: the two-byte degree sign is one. */
    lv_obj_t * l = selectable_label(h, "a\xc2\xb0xyz");
    EXPECT_EQ(lv_label_get_text_selection_start(l), (uint32_t)LV_LABEL_TEXT_SELECTION_OFF);
    EXPECT_EQ(lv_label_get_text_selection_end(l), (uint32_t)LV_LABEL_TEXT_SELECTION_OFF);

    constexpr uint32_t off = LV_LABEL_TEXT_SELECTION_OFF;
    struct Case {
        uint32_t start, end;
        const char * selected; /* '1' per character of "a°xyz" that is drawn selected */
    };
    const Case cases[] = {
        {2, 4, "00110"}, /* "xy" */
        {4, 2, "00110"}, /* reversed */
        {1, 2, "01000"}, /* the degree sign itself */
        {3, 99, "00011"}, /* past the end: up to the end */
        {2, 2, "00000"}, /* empty */
        {off, 3, "00000"}, /* one end unset */
        {0, off, "00000"},
    };
    // One label goes through all the cases, so a refresh also has to erase what the previous
    // selection painted.
    for(const Case & k : cases) {
        lv_label_set_text_sel_start(l, k.start);
        lv_label_set_text_sel_end(l, k.end);
        // The getters return the values as they were set: {4, 2} is not put in order and 99 is not
        // cut to the text length. Ordering and clipping happen only in the drawing.
        EXPECT_EQ(lv_label_get_text_selection_start(l), k.start);
        EXPECT_EQ(lv_label_get_text_selection_end(l), k.end);
        h.refresh();
        for(uint32_t id = 0; id < 5; id++) {
            expect_selected(h, l, id, k.selected[id] == '1', k.selected);
        }
    }
}

TEST(LabelSelection, CountsFromTheTopWhenLinesAboveAreNotDrawn)
{
    Harness h(200, 100);
    std::string text;
    // Numbering from 10 to 29 keeps two digits in every line, which the index arithmetic below
    // relies on.
    for(int i = 0; i < 20; i++) text += "line " + std::to_string(10 + i) + "\n";
    lv_obj_t * l = selectable_label(h, text.c_str());
    /* The first five lines are above the display. */
    lv_obj_set_y(l, (lv_coord_t)(-5 * line_h()));
    const uint32_t line7 = 7 * 8; /* "line NN\n" is eight characters */
    lv_label_set_text_sel_start(l, line7 + 5);
    lv_label_set_text_sel_end(l, line7 + 7);
    h.refresh();
    expect_selected(h, l, line7 + 4, false, "line 7 blank");
    expect_selected(h, l, line7 + 5, true, "line 7 digit");
    expect_selected(h, l, line7 + 6, true, "line 7 digit");
    // Characters 53 and 69 sit in the same column one line up and one line down, so a selection
    // that is off by a line shows here.
    expect_selected(h, l, line7 - 8 + 5, false, "line 6 digit");
    expect_selected(h, l, line7 + 8 + 5, false, "line 8 digit");
}

} // namespace
