/*
 * Checks text layout and UTF-8 handling: where lines break, how large a text gets, which
 * characters belong to colour commands, and how strings are walked and edited. The layout tests on
 * TestFont can state exact sizes, because its advance and line height are constants. The last test
 * uses the default font and compares the library's size with one measured line by line.
 */
#include "lvgl.h"
#include "test_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int adv = TestFont::advance;

// The returned length includes the break itself, so text + length is where the next line starts. A
// space kept at the end of a line counts towards its width, a newline does not.
TEST(TxtNextLine, BreaksAtSpacesNewlinesAndInsideLongWords)
{
    struct Case {
        const char * text;
        lv_coord_t max_width;
        uint32_t expected_len;
        lv_coord_t expected_width;
    };
    const Case cases[] = {
        {"aaa bbb", 100, 7, 7 * adv}, /* fits whole */
        {"aaa bbb", 50, 4, 4 * adv}, /* the space stays on the first line */
        {"aaa,bbb", 50, 4, 4 * adv}, /* any break character */
        {"ab\ncd", 100, 3, 2 * adv}, /* the newline ends the line, taking no room */
        {"ab\r\ncd", 100, 4, 2 * adv}, /* CR LF counts as one break */
        {"abcdefgh", 35, 3, 3 * adv}, /* a word longer than the line is split */
        {"a bcdefgh", 35, 2, 2 * adv}, /* ...but only when it starts the line */
        {"abc", 5, 1, adv}, /* one character always goes */
    };
    TestFont tf;
    for(const Case & c : cases) {
        // No width is negative, so a call that leaves this unset fails the check.
        lv_coord_t used = -1;
        EXPECT_EQ(_lv_txt_get_next_line(c.text, &tf.font, 0, c.max_width, &used, LV_TEXT_FLAG_NONE), c.expected_len)
            << c.text << " in " << c.max_width;
        EXPECT_EQ(used, c.expected_width) << c.text << " in " << c.max_width;
    }
}

// EXPAND overrides the 10 px limit and all 11 characters stay on one line. The width pointer may
// be null.
TEST(TxtNextLine, ExpandNeverWraps)
{
    TestFont tf;
    EXPECT_EQ(_lv_txt_get_next_line("aaa bbb ccc", &tf.font, 0, 10, nullptr, LV_TEXT_FLAG_EXPAND), 11u);
}

TEST(TxtSize, LinesLetterSpaceAndLineSpace)
{
    struct Case {
        const char * text;
        lv_coord_t letter_space, line_space, max_width;
        lv_point_t size;
    };
    // Letter space goes only between characters: three characters at 2 px add 2 * 2. Line space
    // works the same way, so three lines at 1 px add 2. An empty text is still one line high. In
    // the last case "aaa " with its space is the widest line, hence 4 * adv.
    const Case cases[] = {
        {"", 0, 0, 100, {0, TestFont::line_height}},
        {"abc", 0, 0, 100, {3 * adv, TestFont::line_height}},
        {"abc", 2, 0, 100, {3 * adv + 2 * 2, TestFont::line_height}},
        {"ab\ncde", 0, 4, 100, {3 * adv, 2 * TestFont::line_height + 4}},
        {"ab\n", 0, 0, 100, {2 * adv, 2 * TestFont::line_height}}, /* a closing newline opens a line */
        {"aaa bbb ccc", 0, 1, 45, {4 * adv, 3 * TestFont::line_height + 2}},
    };
    TestFont tf;
    for(const Case & c : cases) {
        lv_point_t p;
        lv_txt_get_size(&p, c.text, &tf.font, c.letter_space, c.line_space, c.max_width, LV_TEXT_FLAG_NONE);
        EXPECT_EQ(p.x, c.size.x) << '"' << c.text << '"';
        EXPECT_EQ(p.y, c.size.y) << '"' << c.text << '"';
    }
}

TEST(TxtRecolour, CommandParsing)
{
    struct Case {
        const char * text;
        int drawn; /* characters that are not part of a command */
    };
    const Case cases[] = {
        {"#ff0000 red#", 3}, {"a #00ff00 b# c", 5}, {"##", 1}, /* an escaped hash sign */
        {"#ff0000 open", 4}, /* unterminated: the rest is coloured */
        {"plain", 5},
    };
    for(const Case & c : cases) {
        // The state carries over from one character to the next and must start at WAIT for each
        // text. In "#ff0000 red#" the first hash, the six digits, the space and the closing hash
        // are command characters, which leaves 3 drawn.
        _lv_txt_cmd_state_t st = _LV_TXT_CMD_STATE_WAIT;
        int drawn = 0;
        for(const char * p = c.text; *p; p++) {
            // Plain char may be signed; the cast keeps the value within 0..255.
            if(!_lv_txt_is_cmd(&st, static_cast<uint8_t>(*p))) drawn++;
        }
        EXPECT_EQ(drawn, c.drawn) << c.text;
    }
    lv_color_t col;
    EXPECT_TRUE(_lv_txt_parse_recolor("29289D", &col));
    // Only the low 24 bits carry the colour, so the top byte is masked off.
    EXPECT_EQ(col.full & 0xFFFFFFu, 0x29289Du);
    EXPECT_FALSE(_lv_txt_parse_recolor("12345g", &col));
    EXPECT_FALSE(_lv_txt_parse_recolor("12", &col)) << "stops at the terminator";
}

TEST(TxtUtf8, WalkingAndCounting)
{
    // The characters start at bytes 0, 1, 3 and 6, and the text ends at byte 10. Character 2 is
    // therefore byte 3, and byte 6 is character 3.
    const char * s = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; /* a, e-acute, euro, an emoji */
    EXPECT_EQ(_lv_txt_get_encoded_length(s), 4u);
    EXPECT_EQ(_lv_txt_encoded_get_byte_id(s, 2), 3u);
    EXPECT_EQ(_lv_txt_encoded_get_char_id(s, 6), 3u);
    EXPECT_EQ(_lv_txt_encoded_size(s + 3), 3);
    uint32_t i = 0;
    const uint32_t expected[] = {'a', 0xE9, 0x20AC, 0x1F600};
    for(uint32_t cp : expected) EXPECT_EQ(_lv_txt_encoded_next(s, &i), cp);
    // Reading the terminator must leave i at 10, or the step back below would not land on the
    // emoji at byte 6.
    EXPECT_EQ(_lv_txt_encoded_next(s, &i), 0u);
    EXPECT_EQ(_lv_txt_encoded_prev(s, &i), 0x1F600u);
    EXPECT_EQ(i, 6u);
}

TEST(TxtUtf8, BrokenSequencesStillAdvance)
{
    const char * cases[] = {"\xc3", "\xe2\x82", "\x80\x80", "\xf0\x9f\x98"};
    // The limit of 10 steps ends the loop even if the decoder never advances. A 0 returned after
    // the first byte of "\x80\x80" would stop it with i at 1 and fail the check.
    for(const char * s : cases) {
        uint32_t i = 0;
        int steps = 0;
        while(_lv_txt_encoded_next(s, &i) != 0 && steps < 10) steps++;
        EXPECT_EQ(i, std::string(s).size()) << "ends exactly at the terminator";
        EXPECT_LE(steps, 4);
    }
}

TEST(TxtEdit, InsertAndCutByCharacter)
{
    // Positions and counts are in characters: inserting at 2 means byte 3, behind the two-byte
    // letter, and cutting 2 characters from 1 removes three bytes. Insertion grows the text in
    // place, so the buffer needs spare room. A cut reaching past the end is clipped.
    char buf[32] = "a\xc3\xa9z";
    _lv_txt_ins(buf, 2, "XY");
    EXPECT_STREQ(buf, "a\xc3\xa9XYz");
    _lv_txt_cut(buf, 1, 2);
    EXPECT_STREQ(buf, "aYz");
    _lv_txt_cut(buf, 2, 10);
    EXPECT_STREQ(buf, "aY");
}

} // namespace

namespace {

TEST(TxtSize, WidthIsTheWidestLineMeasuredOnItsOwn)
{
    const char * texts[] = {"Hello world, this is a longer sentence_with_underscores and #ff0000 colour# words",
                            "short\nlines\r\nand a much longer final line of text", "x", "  leading and trailing  ",
                            "unbreakablewordthatislongerthananyline"};
    for(const char * t : texts) {
        for(lv_coord_t max_w : {40, 90, 200, 1000}) {
            for(lv_coord_t ls : {0, 3}) {
                lv_point_t size;
                // The same font, letter space, width limit and flag must go to all three library
                // calls, or their results are not comparable.
                lv_txt_get_size(&size, t, LV_FONT_DEFAULT, ls, 0, max_w, LV_TEXT_FLAG_RECOLOR);
                lv_coord_t widest = 0;
                uint32_t lines = 0;
                for(uint32_t start = 0; t[start] != '\0'; lines++) {
                    const uint32_t len =
                        _lv_txt_get_next_line(&t[start], LV_FONT_DEFAULT, ls, max_w, nullptr, LV_TEXT_FLAG_RECOLOR);
                    widest =
                        std::max(widest, lv_txt_get_width(&t[start], len, LV_FONT_DEFAULT, ls, LV_TEXT_FLAG_RECOLOR));
                    // Relies on a length above 0 for any non-empty rest, otherwise this loop would
                    // not end.
                    start += len;
                }
                EXPECT_EQ(size.x, widest) << t << " in " << max_w;
                EXPECT_GE(size.y, static_cast<lv_coord_t>(lines * lv_font_get_line_height(LV_FONT_DEFAULT))) << t;
            }
        }
    }
}

} // namespace
