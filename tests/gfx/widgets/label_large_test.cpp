#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using gfx_test::Harness;

/* A tool's verbose output: 200,000 numbered lines, about 10 MB, some of them long. */
const std::string & big_output()
{
    static std::string text;
    if(text.empty()) {
        text.reserve(10u << 20);
        char line[160];
        for(int i = 0; i < 200000; i++) {
            const int n =
                std::snprintf(line, sizeof line, "%06d read %7d KiB/s  write %7d KiB/s  latency %4d us%s\n", i,
                              (int)((i * 7919LL) % 9999991), (int)((i * 104729LL) % 999983), i % 997,
                              i % 50 == 0 ? "  -- a long summary line that goes well past the right edge" : "");
            text.append(line, (size_t)n);
        }
    }
    return text;
}

/* The box a tool's output is shown in: black, white text, scrolled; no scrollbars, so two boxes
 * of different content heights look alike. */
struct OutputBox {
    lv_obj_t * box;
    lv_obj_t * label;
    OutputBox(Harness & h, lv_coord_t label_w)
    {
        box = lv_obj_create(h.scr());
        lv_obj_set_pos(box, 10, 10);
        lv_obj_set_size(box, 780, 400);
        lv_obj_set_style_bg_color(box, lv_color_black(), 0);
        lv_obj_set_style_text_color(box, lv_color_white(), 0);
        lv_obj_set_scrollbar_mode(box, LV_SCROLLBAR_MODE_OFF);
        label = lv_label_create(box);
        if(label_w > 0) lv_obj_set_width(label, label_w);
    }
};

lv_coord_t line_h()
{
    return lv_font_get_line_height(&lv_font_montserrat_14);
}

/* Byte offsets of every line start as a full layout from the top finds them. */
std::vector<uint32_t> full_layout(const char * text, lv_coord_t width)
{
    std::vector<uint32_t> starts;
    uint32_t at = 0;
    while(text[at] != '\0') {
        starts.push_back(at);
        at += _lv_txt_get_next_line(&text[at], &lv_font_montserrat_14, 0, width, nullptr, LV_TEXT_FLAG_NONE);
    }
    return starts;
}

/* The whole text in one box. */
struct BigView {
    Harness h{800, 420};
    OutputBox b;
    BigView(const std::string & text, lv_coord_t label_w) : b(h, label_w)
    {
        lv_label_set_text_static(b.label, text.c_str());
        lv_obj_update_layout(b.box);
    }
};

/* Scrolls the whole text to `scroll`, then shows the same lines cut out of the text in a
 * small label scrolled to the same place: the two frames must match. */
void expect_same_as_cut_out(BigView & big, const std::string & text, lv_coord_t label_w,
                            const std::vector<uint32_t> & starts, lv_coord_t scroll, const char * where)
{
    lv_obj_scroll_to_y(big.b.box, scroll, LV_ANIM_OFF);
    big.h.refresh();
    /* A scroll step and a redraw of the same place agree with the first frame. */
    lv_obj_scroll_by(big.b.box, 0, -line_h() * 3, LV_ANIM_OFF);
    big.h.refresh();
    lv_obj_scroll_by(big.b.box, 0, line_h() * 3, LV_ANIM_OFF);
    lv_obj_invalidate(big.b.box);
    big.h.refresh();
    const lv_coord_t actual = lv_obj_get_scroll_y(big.b.box);

    const size_t first = (size_t)std::max<lv_coord_t>(0, actual / line_h() - 2);
    const size_t last = std::min(starts.size(), first + 400 / line_h() + 6);
    const size_t end = last < starts.size() ? starts[last] : text.size();
    const std::string cut = text.substr(starts[first], end - starts[first]);
    Harness small(800, 420);
    OutputBox s(small, label_w);
    lv_label_set_text(s.label, cut.c_str());
    lv_obj_update_layout(s.box);
    lv_obj_scroll_to_y(s.box, (lv_coord_t)(actual - (lv_coord_t)first * line_h()), LV_ANIM_OFF);
    ASSERT_EQ(lv_obj_get_scroll_y(s.box), actual - (lv_coord_t)first * line_h()) << where;
    small.refresh();

    int differ = 0, lit = 0;
    for(lv_coord_t y = 10; y < 410; y++) {
        for(lv_coord_t x = 10; x < 790; x++) {
            differ += big.h.pixel(x, y) != small.pixel(x, y);
            lit += small.pixel(x, y) == 0xFFFFFF;
        }
    }
    EXPECT_EQ(differ, 0) << where << ": scrolled to " << actual;
    EXPECT_GT(lit, 1000) << where << ": no text shown";
}

TEST(LargeLabel, TenMegabytesOfOutputShowTheRightLinesAtTopMiddleAndEnd)
{
    const std::string & text = big_output();
    ASSERT_GT(text.size(), 10u * 1000 * 1000);
    const std::vector<uint32_t> starts = full_layout(text.c_str(), LV_COORD_MAX);
    ASSERT_EQ(starts.size(), 200000u);
    /* The label is as tall as all its lines, far past 16-bit coordinates. */
    BigView big(text, 0);
    EXPECT_EQ(lv_obj_get_height(big.b.label), 200000 * line_h() + line_h());
    const lv_coord_t total = (lv_coord_t)(200001 * line_h());
    const struct {
        const char * where;
        lv_coord_t scroll;
    } places[] = {{"top", 0}, {"middle", (lv_coord_t)(total / 2 + 5)}, {"end", (lv_coord_t)(total - 300)}};
    for(const auto & p : places) expect_same_as_cut_out(big, text, 0, starts, p.scroll, p.where);
    lv_obj_scroll_to_y(big.b.box, LV_COORD_MAX, LV_ANIM_OFF);
    EXPECT_EQ(lv_obj_get_scroll_bottom(big.b.box), 0);
}

TEST(LargeLabel, WrappedLinesOfALongTextMatchAFullLayout)
{
    /* A fixed width wraps the long lines; a text shorter than the big one keeps this quick. */
    const std::string text = big_output().substr(0, 600000);
    const lv_coord_t width = 600;
    const std::vector<uint32_t> starts = full_layout(text.c_str(), width);
    ASSERT_GT(starts.size(), (size_t)std::count(text.begin(), text.end(), '\n')) << "nothing wrapped";
    BigView big(text, width);
    const lv_coord_t total = (lv_coord_t)(starts.size() * line_h());
    const struct {
        const char * where;
        lv_coord_t scroll;
    } places[] = {{"top", 0}, {"middle", (lv_coord_t)(total / 2 + 7)}, {"end", (lv_coord_t)(total - 200)}};
    for(const auto & p : places) expect_same_as_cut_out(big, text, width, starts, p.scroll, p.where);
}

/* Long texts that break only at newlines are measured by a quicker walk: it must agree with
 * the general measurement to the pixel, kerning, wide letters, empty lines and spacing included. */
TEST(LargeLabel, QuickMeasureOfLongUnwrappedTextsAgreesWithTheGeneralOne)
{
    auto repeat = [](const std::string & unit) {
        std::string t;
        while(t.size() < 200 * 1024) t += unit;
        return t;
    };
    const struct {
        const char * name;
        std::string text;
        lv_coord_t letter_space;
    } cases[] = {
        {"kerned pairs", repeat("AVAToWaYoLTVAyrkF. Wave\n"), 0},
        {"empty lines and a closing newline", repeat("x\n\n\nTT\n"), 0},
        {"no closing newline", repeat("ab\n") + "last line, the widest one by far of all these lines", 0},
        {"letters beyond ASCII", repeat("22.0\xc2\xb0 \xc2\xb5s \xc3\xa9t\xc3\xa9\n"), 0},
        {"letter spacing", repeat("spaced out\n\n"), 3},
        {"carriage returns", repeat("one\r\ntwo\rthree\n"), 0},
    };
    for(const auto & c : cases) {
        Harness h(800, 420);
        OutputBox b(h, 0);
        lv_obj_set_style_text_letter_space(b.label, c.letter_space, 0);
        lv_label_set_text_static(b.label, c.text.c_str());
        lv_obj_update_layout(b.box);
        lv_point_t expected;
        lv_txt_get_size(&expected, c.text.c_str(), &lv_font_montserrat_14, c.letter_space, 0, LV_COORD_MAX,
                        LV_TEXT_FLAG_NONE);
        EXPECT_EQ(lv_obj_get_width(b.label), expected.x + c.letter_space) << c.name;
        EXPECT_EQ(lv_obj_get_height(b.label), expected.y) << c.name;
    }
}

TEST(LargeLabel, NewTextOrWidthIsLaidOutAgain)
{
    Harness h(800, 420);
    OutputBox b(h, 300);
    std::string text;
    for(int i = 0; i < 500; i++) text += "word word word word word word word word word word\n";
    lv_label_set_text(b.label, text.c_str());
    lv_obj_update_layout(b.box);
    const lv_coord_t narrow = lv_obj_get_height(b.label);
    lv_obj_set_width(b.label, 700);
    lv_obj_update_layout(b.box);
    EXPECT_LT(lv_obj_get_height(b.label), narrow);
    EXPECT_EQ(lv_obj_get_height(b.label), 501 * line_h());
    lv_label_set_text(b.label, "one\ntwo");
    lv_obj_update_layout(b.box);
    EXPECT_EQ(lv_obj_get_height(b.label), 2 * line_h());
    h.refresh();
}

} // namespace
