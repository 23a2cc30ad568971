/* sorvik's screens on a memory display with a clock moved by hand. */
#include "sorvik/gui/lb_demo_gui.h"

#include "orvane_test/gfx_harness.h"
#include "sorvik/assets/sorvik_assets.h"
#include "fault_injection.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::TempDir;

// Walks the tree depth first and appends a match before its own descendants, so the result follows
// the order in which siblings lie under their parent. obj itself is not tested, only what hangs
// below it. lv_obj_has_class also accepts classes derived from cls, so asking for lv_btn_class
// returns list buttons too.
void collect(lv_obj_t * obj, const lv_obj_class_t * cls, std::vector<lv_obj_t *> & out)
{
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) {
        lv_obj_t * child = lv_obj_get_child(obj, static_cast<int32_t>(i));
        if(lv_obj_has_class(child, cls)) out.push_back(child);
        collect(child, cls, out);
    }
}

std::vector<lv_obj_t *> find_all(lv_obj_t * root, const lv_obj_class_t * cls)
{
    std::vector<lv_obj_t *> out;
    collect(root, cls, out);
    return out;
}

// Compares the whole text, trailing spaces included, and returns the first match in tree order.
// nullptr means no label has exactly that text, so callers can use it to test both presence and
// wording.
lv_obj_t * find_label(lv_obj_t * root, const std::string & text)
{
    for(lv_obj_t * label : find_all(root, &lv_label_class)) {
        if(text == lv_label_get_text(label)) return label;
    }
    return nullptr;
}

/* A context without screens, enough for the helpers and editors. */
struct BareGui {
    // Only the resolution and the two styles of the context are filled in; the rest stays zeroed.
    // The styles are initialised before a helper can attach them to a widget.
    explicit BareGui(lv_coord_t w, lv_coord_t h) : harness(w, h)
    {
        ctx.hor_res = static_cast<int16_t>(w);
        ctx.ver_res = static_cast<int16_t>(h);
        lv_style_init(&ctx.text_style);
        lv_style_init(&ctx.disabled_style);
        panel = lv_obj_create(harness.scr());
        lv_obj_set_size(panel, w, h);
    }
    ~BareGui()
    {
        // The widgets go first, because they may still refer to the styles that are reset next.
        // The display is still alive here, since the harness member is destroyed only after this
        // body has run.
        lv_obj_del(panel);
        lv_style_reset(&ctx.text_style);
        lv_style_reset(&ctx.disabled_style);
    }
    gfx_test::Harness harness;
    lb_demo_gui_ctx ctx{};
    lv_obj_t * panel = nullptr;
};

/* One option of a hand-made tool, as the reader would leave it. */
struct OptionFixture {
    // The bench and the option point at each other inside this object, so a copied or moved
    // fixture would keep pointers into the old one; build it where it is used. Strings are cut to
    // their arrays by snprintf, while the help text is heap memory because the destructor frees
    // it.
    OptionFixture(int32_t type, const char * option_str, const char * value, const char * text = nullptr)
    {
        std::snprintf(bench.name, sizeof bench.name, "tool");
        std::snprintf(option.name, sizeof option.name, "Count");
        std::snprintf(option.option_str, sizeof option.option_str, "%s", option_str);
        std::snprintf(option.current_value, sizeof option.current_value, "%s", value);
        option.type = type;
        option.option_text = text != nullptr ? strdup(text) : nullptr;
        option.bench = &bench;
        bench.options = &option;
    }
    ~OptionFixture()
    {
        std::free(option.option_text);
        // Slots that a test did not fill are null, and free does nothing with null. Values put
        // here must therefore come from strdup or another malloc-based call.
        for(char * value : option.values_list) std::free(value);
        // A path that is still set means the test did not make the editor drop its result, so the
        // file is removed here, before the string that names it is freed.
        if(bench.result_path != nullptr) std::remove(bench.result_path);
        std::free(bench.result_path);
    }
    /* Leaves an empty result file, as a finished run does. */
    std::string give_result()
    {
        // The path is returned as a std::string copy. The code under test clears result_path when
        // an option changes, and the copy still lets the test look for the file afterwards.
        EXPECT_EQ(lb_demo_bench_new_result_file(&bench), 0);
        return bench.result_path;
    }
    lb_demo_bench_info bench{};
    lb_demo_option_info option{};
};

TEST(SorvikGuiGrid, ScalesByTheDisplayAndTruncatesTowardZero)
{
    struct Case {
        int16_t w, h;
        int32_t grid_x, grid_y;
        lv_coord_t x, y;
    };
    // The first case has the grid's own size, 1920 by 1080, so numbers pass unchanged. In the
    // second, 900 * 1280 / 1920 is exactly 600, while 128 * 720 / 1080 has a fraction to drop.
    const Case cases[] = {
        {1920, 1080, 1792, 16, 1792, 16}, {1280, 720, 900, 128, 600, 85}, /* 85.3 */
        {800, 480, 1792, 984, 746, 437}, /* 746.7 and 437.3 */
        {800, 480, 0, -8, 0, -3}, /* -3.6 toward zero, not down to -4 */
        {2560, 1440, 1, 1, 1, 1}, /* 1.3 */
    };
    for(const Case & c : cases) {
        // A fresh zeroed context per case, with nothing but the two sizes set, shows that scaling
        // depends on no other state.
        lb_demo_gui_ctx ctx{};
        ctx.hor_res = c.w;
        ctx.ver_res = c.h;
        EXPECT_EQ(lb_demo_gui_scale_x(&ctx, c.grid_x), c.x) << c.w << " wide, x " << c.grid_x;
        EXPECT_EQ(lb_demo_gui_scale_y(&ctx, c.grid_y), c.y) << c.h << " high, y " << c.grid_y;
    }
}

TEST(SorvikGuiGrid, LabelIsPlacedAndSizedOnTheGrid)
{
    BareGui gui(1280, 720);
    lv_obj_t * screen = gui.harness.scr();
    // On 1280 by 720 each grid unit is two thirds of a pixel: 128 becomes 85, 900 becomes 600 and
    // 60 becomes 40.
    const lb_demo_gui_rect rect = {0, 128, 900, 60};
    lv_obj_t * label = lb_demo_gui_create_label(&gui.ctx, screen, &rect, nullptr);
    ASSERT_NE(label, nullptr);
    // LVGL works out positions lazily, so the coordinates read below would be stale without this
    // call.
    lv_obj_update_layout(label);
    lv_area_t area;
    lv_obj_get_coords(label, &area);
    EXPECT_EQ(area.x1, 0);
    EXPECT_EQ(area.y1, 85);
    EXPECT_EQ(lv_area_get_width(&area), 600);
    EXPECT_EQ(lv_area_get_height(&area), 40);
    // A null text gives a label holding one space, not an empty one. The two calls after it show
    // that a null parent or a null rectangle gives no label at all.
    EXPECT_STREQ(lv_label_get_text(label), " ");
    EXPECT_EQ(lb_demo_gui_create_label(&gui.ctx, nullptr, &rect, "x"), nullptr);
    EXPECT_EQ(lb_demo_gui_create_label(&gui.ctx, screen, nullptr, "x"), nullptr);
    // This label hangs on the harness's screen and not on the panel, so deleting the panel in
    // ~BareGui would not take it along.
    lv_obj_del(label);
}

/* Hash signs in a coloured span, drawn by the real label: escaped, the span draws the same letters
 * as the text drawn plainly, signs and all. */
TEST(SorvikGuiHelpers, HashSignsInAColouredSpanAreDrawnAsTheyAre)
{
    BareGui gui(800, 480);
    lv_obj_set_style_bg_color(gui.panel, lv_color_black(), 0);
    // With padding, border and rounding gone, a label placed at 0, 0 starts at pixel 0, 0 of the
    // display. The comparison below relies on that when it uses offsets within the label as
    // display coordinates.
    lv_obj_set_style_pad_all(gui.panel, 0, 0);
    lv_obj_set_style_border_width(gui.panel, 0, 0);
    lv_obj_set_style_radius(gui.panel, 0, 0);
    for(const char * path : {"/logs/#1/run.log", "#", "a##b", "/logs/ #x/end#"}) {
        char escaped[256];
        lb_demo_gui_escape_recolor(escaped, sizeof escaped, path, 0xD70000);
        // A span opens with a sign, six hex digits and a space, and closes with a sign. The
        // escaped path goes in between, so an unescaped sign in it would end the span early.
        const std::string spanned = std::string("#D70000 ") + escaped + "#";
        lv_obj_t * coloured = lv_label_create(gui.panel);
        lv_label_set_recolor(coloured, true);
        /* A sign stands outside the span, in the label's own colour: the same here, so the two
         * draw alike pixel for pixel when the letters are the same. */
        lv_obj_set_style_text_color(coloured, lv_color_hex(0xD70000), 0);
        lv_label_set_text(coloured, spanned.c_str());
        lv_obj_set_pos(coloured, 0, 0);
        lv_obj_t * plain = lv_label_create(gui.panel);
        lv_obj_set_style_text_color(plain, lv_color_hex(0xD70000), 0);
        lv_label_set_text(plain, path);
        // The plain copy is drawn 100 pixels lower, which leaves the two apart as long as a label
        // is less than 100 pixels high.
        lv_obj_set_pos(plain, 0, 100);
        // The fake clock has to move on for LVGL to lay out and draw both labels before pixels are
        // read.
        gui.harness.run(30);
        lv_area_t a, b;
        lv_obj_get_coords(coloured, &a);
        lv_obj_get_coords(plain, &b);
        // The loops below take their limits from the coloured label and use them for both, so
        // unequal sizes must stop the test first. Colour commands take no room on the display,
        // which is why the widths can agree at all.
        ASSERT_EQ(lv_area_get_width(&a), lv_area_get_width(&b)) << spanned;
        ASSERT_EQ(lv_area_get_height(&a), lv_area_get_height(&b)) << spanned;
        int differ = 0;
        for(lv_coord_t y = 0; y < lv_area_get_height(&a); y++) {
            for(lv_coord_t x = 0; x < lv_area_get_width(&a); x++) {
                // Counting the pixels instead of stopping at the first keeps the failure message
                // to one line and shows how far the drawings differ.
                differ += gui.harness.pixel(x, y) != gui.harness.pixel(x, static_cast<lv_coord_t>(100 + y));
            }
        }
        EXPECT_EQ(differ, 0) << spanned << ": not the same letters";
        // Both labels go before the next path, whose pair is drawn at the same two places.
        lv_obj_del(coloured);
        lv_obj_del(plain);
    }
    // After "ab" the escaped form of the sign no longer fits the 8 bytes. The text stops in front
    // of it, and "cd" is dropped too although two plain letters would have fitted. The count
    // returned is that of the characters written, without the terminator.
    char small[8];
    EXPECT_EQ(lb_demo_gui_escape_recolor(small, sizeof small, "ab#cd", 0xD70000), 2u) << "a sign is never cut";
    EXPECT_STREQ(small, "ab");
}

TEST(SorvikGuiHelpers, StatusTextKeepsItsPrefixAndPrefixedLabelsJoin)
{
    BareGui gui(800, 480);
    lv_obj_t * status = nullptr;
    lb_demo_gui_create_status_bar(&gui.ctx, gui.panel, &status);
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(lv_label_get_text(status), "Staus: ");
    // Each call replaces what follows the prefix and does not append to it, and nullptr clears
    // back to the bare prefix. A null label is accepted and ignored.
    lb_demo_gui_set_status(status, "#06418C The tool is running.#");
    EXPECT_STREQ(lv_label_get_text(status), "Staus: #06418C The tool is running.#");
    lb_demo_gui_set_status(status, nullptr);
    EXPECT_STREQ(lv_label_get_text(status), "Staus: ");
    lb_demo_gui_set_status(nullptr, "ignored");

    const lb_demo_gui_rect rect = {0, 0, 960, 60};
    struct Case {
        const char * prefix;
        bool spaced;
        const char * shown;
    };
    // An empty prefix and a null one differ: with spacing on, the empty one still gets its gap and
    // gives " 4", while null leaves the gap out and gives "4".
    const Case cases[] = {{"-n", true, "-n 4"}, {"--size=", false, "--size=4"}, {"", true, " 4"}, {nullptr, true, "4"}};
    for(const Case & c : cases) {
        lv_obj_t * label = lb_demo_gui_create_prefixed_label(&gui.ctx, gui.panel, &rect, c.prefix, "4", c.spaced);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(lv_label_get_text(label), c.shown);
    }
}

TEST(SorvikGuiOptions, RowsFollowOneAnotherByEditorAndHelpTextHeight)
{
    struct Case {
        int32_t type;
        size_t text_len; /* 0: no help text */
        int32_t next_y;
    };
    // Each sum is 120 above the editor, the editor's own height, 36 for every started block of 50
    // help characters, and 60 below. The last case has no help text: 120 + 304 + 60 = 484.
    const Case cases[] = {
        {LB_DEMO_OPTION_TYPE_NONE, 0, 240}, /* 120 + 60 + 60 */
        {LB_DEMO_OPTION_TYPE_LABEL, 50, 276}, /* one started block of 50 characters: 36 */
        {LB_DEMO_OPTION_TYPE_LABEL, 51, 312}, /* two blocks */
        {LB_DEMO_OPTION_TYPE_DROPDOWN, 1, 288}, /* 120 + 72 + 36 + 60 */
        {LB_DEMO_OPTION_TYPE_NUMERICKEY, 120, 592}, /* 120 + 304 + 108 + 60 */
        {LB_DEMO_OPTION_TYPE_IPADDRESS, 0, 484},
    };
    BareGui gui(1920, 1080);
    for(const Case & c : cases) {
        const std::string text(c.text_len, 'h');
        // A length of 0 is passed as a null help text, not as an empty string, the way an option
        // without help is held.
        OptionFixture f(c.type, "-t", "1", c.text_len > 0 ? text.c_str() : nullptr);
        // One value is enough for the dropdown case to have a row to show; the fixture frees it.
        f.option.values_list[0] = strdup("1");
        EXPECT_EQ(lb_demo_gui_add_option_row(&gui.ctx, &f.option, gui.panel, 0), c.next_y)
            << "type " << c.type << ", text of " << c.text_len;
        /* A row lower down continues from its own y. */
        EXPECT_EQ(lb_demo_gui_add_option_row(&gui.ctx, &f.option, gui.panel, 592), 592 + c.next_y);
        // The widgets work on f.option, which ends with this pass of the loop, so they are removed
        // while it still exists.
        lv_obj_clean(gui.panel);
    }
}

// Uses a real touch and not a sent event, which also shows that the switch lies on the display
// where a finger can reach it.
TEST(SorvikGuiOptions, SwitchMarksTheOptionAndDropsTheLastResult)
{
    BareGui gui(1920, 1080);
    OptionFixture f(LB_DEMO_OPTION_TYPE_NONE, "-v", "");
    f.option.use = 0;
    // A result belongs to the settings it was measured with, so changing an option must clear the
    // path and delete the file. Both are checked at the end.
    const std::string result = f.give_result();
    lb_demo_gui_add_option_row(&gui.ctx, &f.option, gui.panel, 0);
    const std::vector<lv_obj_t *> switches = find_all(gui.panel, &lv_switch_class);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_FALSE(lv_obj_has_state(switches[0], LV_STATE_CHECKED));

    lv_obj_update_layout(gui.panel);
    lv_area_t area;
    lv_obj_get_coords(switches[0], &area);
    // The middle of the switch is pressed. Time has to pass between press and release, as LVGL
    // reads the input only while its clock moves on.
    gui.harness.press(static_cast<lv_coord_t>((area.x1 + area.x2) / 2),
                      static_cast<lv_coord_t>((area.y1 + area.y2) / 2));
    gui.harness.run(20);
    gui.harness.release();
    gui.harness.run(20);

    EXPECT_TRUE(lv_obj_has_state(switches[0], LV_STATE_CHECKED));
    EXPECT_EQ(f.option.use, 1);
    // Compared for equality, so the flag for a changed value must not be set along with the one
    // for use.
    EXPECT_EQ(f.option.modified, LB_DEMO_MODIFIED_USE);
    EXPECT_EQ(f.bench.result_path, nullptr);
    EXPECT_FALSE(test_support::file_exists(result));
}

TEST(SorvikGuiEditors, DropdownStartsAfterItsOptionWordAndFitsTheLongestValue)
{
    struct Case {
        const char * option_str;
        std::vector<const char *> values;
        const char * current;
        lv_coord_t x;
        lv_coord_t width;
        uint16_t selected;
    };
    // Expected x is 320, plus 28 per character of the option word, plus a gap of 28 unless the
    // word is empty or ends in "=". Expected width is 14 per character of the longest value plus
    // 56, so "small" gives 5 * 14 + 56 = 126.
    const Case cases[] = {
        {"-t", {"1", "10", "100"}, "10", 404, 98, 1}, // 320 + 56 + 28; 14 * 3 + 56
        {"--size=", {"small", "big"}, "big", 516, 126, 1}, // 320 + 196, no gap after "="
        {"", {"a", "b", "a"}, "a", 320, 70, 2}, // the last equal value is chosen
        {"-m", {"x", "y"}, "z", 404, 70, 0}, // no equal value: the first
    };
    BareGui gui(1920, 1080);
    for(const Case & c : cases) {
        SCOPED_TRACE(c.option_str);
        OptionFixture f(LB_DEMO_OPTION_TYPE_DROPDOWN, c.option_str, c.current);
        for(size_t i = 0; i < c.values.size(); i++) f.option.values_list[i] = strdup(c.values[i]);
        // The row counts as 72 high, while the dropdown itself is 56 high and sits 8 above the y
        // it was given: 200 - 8 = 192.
        EXPECT_EQ(lb_demo_gui_option_dropdown(&gui.ctx, &f.option, gui.panel, 0, 200), 72);
        const std::vector<lv_obj_t *> dropdowns = find_all(gui.panel, &lv_dropdown_class);
        ASSERT_EQ(dropdowns.size(), 1u);
        lv_obj_t * dd = dropdowns[0];
        lv_obj_update_layout(dd);
        // The aligned position is the one that was set, relative to the panel's content, so the
        // panel's padding does not enter into the numbers.
        EXPECT_EQ(lv_obj_get_x_aligned(dd), c.x);
        EXPECT_EQ(lv_obj_get_y_aligned(dd), 192);
        EXPECT_EQ(lv_obj_get_width(dd), c.width);
        EXPECT_EQ(lv_obj_get_height(dd), 56);
        EXPECT_EQ(lv_dropdown_get_option_cnt(dd), c.values.size());
        EXPECT_EQ(lv_dropdown_get_selected(dd), c.selected);
        lv_obj_clean(gui.panel);
    }
}

TEST(SorvikGuiEditors, DropdownOffersAllSixteenValuesAndScalesOnSmallDisplays)
{
    BareGui gui(800, 480);
    OptionFixture f(LB_DEMO_OPTION_TYPE_DROPDOWN, "-t", "v15");
    // Every slot is filled, so there is no null entry behind the last value. The editor has to
    // stop at LB_DEMO_MAX_VALUES and must still offer and find "v15" in the last slot.
    for(int i = 0; i < LB_DEMO_MAX_VALUES; i++) f.option.values_list[i] = strdup(("v" + std::to_string(i)).c_str());
    lb_demo_gui_option_dropdown(&gui.ctx, &f.option, gui.panel, 0, 200);
    lv_obj_t * dd = find_all(gui.panel, &lv_dropdown_class).at(0);
    lv_obj_update_layout(dd);
    EXPECT_EQ(lv_dropdown_get_option_cnt(dd), 16u);
    EXPECT_EQ(lv_dropdown_get_selected(dd), 15);
    // The integer divisions drop the fraction just as the grid helpers do. The width comes to 98 *
    // 800 / 1920 = 40 from 40.8.
    EXPECT_EQ(lv_obj_get_x_aligned(dd), 404 * 800 / 1920); // 168.3
    EXPECT_EQ(lv_obj_get_y_aligned(dd), 192 * 480 / 1080); // 85.3
    EXPECT_EQ(lv_obj_get_width(dd), (14 * 3 + 56) * 800 / 1920);
    /* 24 pixels on the grid, too low for a finger. */
    EXPECT_EQ(lv_obj_get_height(dd), LB_DEMO_GUI_MIN_TOUCH);
}

TEST(SorvikGuiEditorsChoice, EmptyChoiceIsAnEmptyRowAndTheValueInUseIsTheOneShown)
{
    struct Case {
        std::vector<const char *> values;
        const char * current;
        uint16_t selected;
    };
    // The empty value stands in the middle, first and last. If it were left out of the rows, every
    // later index would shift: "b" in the first case would be row 1 in the dropdown but slot 2 in
    // the list.
    const Case cases[] = {
        {{"a", "", "b"}, "b", 2},
        {{"", "x"}, "x", 1},
        {{"a", "b", ""}, "a", 0},
    };
    BareGui gui(1920, 1080);
    for(const Case & c : cases) {
        SCOPED_TRACE(c.current);
        OptionFixture f(LB_DEMO_OPTION_TYPE_DROPDOWN, "--x=", c.current);
        for(size_t i = 0; i < c.values.size(); i++) f.option.values_list[i] = strdup(c.values[i]);
        lb_demo_gui_option_dropdown(&gui.ctx, &f.option, gui.panel, 0, 0);
        lv_obj_t * dd = find_all(gui.panel, &lv_dropdown_class).at(0);
        EXPECT_EQ(lv_dropdown_get_option_cnt(dd), c.values.size());
        EXPECT_EQ(lv_dropdown_get_selected(dd), c.selected);
        char shown[LB_DEMO_TEXT_SIZE + 1];
        // The index alone could be right while the rows are wrong, so the text shown on that row
        // is compared with the value in use as well.
        lv_dropdown_get_selected_str(dd, shown, sizeof shown);
        EXPECT_STREQ(shown, c.current);

        /* Choosing the empty row is refused, and the dropdown goes back to the value in use. */
        const uint16_t empty = static_cast<uint16_t>(
            std::find_if(c.values.begin(), c.values.end(), [](const char * v) { return *v == '\0'; }) -
            c.values.begin());
        // Setting the row from code does not raise the event, so it is sent by hand afterwards, as
        // a user's choice would raise it.
        lv_dropdown_set_selected(dd, empty);
        test_support::stderr_capture err;
        lv_event_send(dd, LV_EVENT_VALUE_CHANGED, nullptr);
        EXPECT_EQ(err.text(), "ERROR!! detected illegal length at Count.\n");
        EXPECT_STREQ(f.option.current_value, c.current);
        // A refused choice leaves no mark, so the option does not count as changed.
        EXPECT_EQ(f.option.modified, 0u);
        EXPECT_EQ(lv_dropdown_get_selected(dd), c.selected);
        lv_obj_clean(gui.panel);
    }
}

TEST(SorvikGuiEditors, TouchingAKeypadEditorBringsItWhollyIntoView)
{
    BareGui gui(1920, 1080);
    /* A panel lower than the editor, as the options column is for an option far down it. */
    lv_obj_set_size(gui.panel, 900, 440);
    // The editor starts at y 120 and is 304 high, so it ends at 424. The panel is 440 high, and
    // its padding and border leave less than that for content.
    OptionFixture f(LB_DEMO_OPTION_TYPE_NUMERICKEY, "--cpu-max-prime=", "10000");
    lb_demo_gui_option_keypad(&gui.ctx, &f.option, gui.panel, 0, 120);
    lv_obj_t * textarea = find_all(gui.panel, &lv_textarea_class).at(0);
    lv_obj_t * keypad = find_all(gui.panel, &lv_btnmatrix_class).at(0);
    lv_obj_update_layout(gui.panel);
    lv_area_t view;
    // The content area is where children can be seen. It belongs to the panel and stays put while
    // the panel scrolls, so it can be read once, before the touch.
    lv_obj_get_content_coords(gui.panel, &view);
    lv_area_t keys;
    lv_obj_get_coords(keypad, &keys);
    // Two conditions on the starting position: the lowest keys are cut off, yet the whole first
    // row is in sight, because the touch below has to land on it.
    ASSERT_GT(keys.y2, view.y2) << "the keys must start partly out of sight for the test to mean anything";
    ASSERT_LT(keys.y1 + lv_area_get_height(&keys) / 4, view.y2);
    /* The middle of the first key, 7. */
    gui.harness.press(static_cast<lv_coord_t>(keys.x1 + lv_area_get_width(&keys) / 8),
                      static_cast<lv_coord_t>(keys.y1 + lv_area_get_height(&keys) / 8));
    gui.harness.run(20);
    gui.harness.release();
    gui.harness.run(20);
    // The touch that scrolls the editor into view must also count as a key press, here a 7
    // appended to "10000".
    EXPECT_STREQ(lv_textarea_get_text(textarea), "100007");
    lv_area_t field;
    // Read again because scrolling has moved the keys since the first reading.
    lv_obj_get_coords(keypad, &keys);
    lv_obj_get_coords(textarea, &field);
    for(const lv_area_t & a : {keys, field}) {
        EXPECT_GE(a.x1, view.x1);
        EXPECT_LE(a.x2, view.x2);
        EXPECT_GE(a.y1, view.y1);
        EXPECT_LE(a.y2, view.y2);
    }
}

/* Touches keys of the keypad by the position its map gives them: four rows, four units wide. */
class Keypad {
public:
    // The keypad's area is read once, so the keypad must not move or scroll while this object is
    // in use.
    Keypad(gfx_test::Harness & harness, lv_obj_t * keypad) : harness_(harness)
    {
        lv_obj_update_layout(keypad);
        lv_obj_get_coords(keypad, &area_);
    }
    /* Column in units of a quarter row; Enter takes the last two. */
    void tap(int row, double column)
    {
        // Kept as double so that narrow keys are still hit in the middle. The added 0.5 goes from
        // a cell's edge to its centre: column 0 is touched at half a unit.
        const double w = lv_area_get_width(&area_) / 4.0;
        const double h = lv_area_get_height(&area_) / 4.0;
        harness_.press(static_cast<lv_coord_t>(area_.x1 + (column + 0.5) * w),
                       static_cast<lv_coord_t>(area_.y1 + (row + 0.5) * h));
        // Each state is held for 20 ms of the fake clock, because a press released before LVGL
        // reads the input would go unseen.
        harness_.run(20);
        harness_.release();
        harness_.run(20);
    }
    void backspace() { tap(0, 3); }
    // Enter covers units 2 and 3, so its middle is at 3 units from the left, which tap reaches
    // from 2.5 + 0.5.
    void enter() { tap(3, 2.5); }

private:
    gfx_test::Harness & harness_;
    lv_area_t area_;
};

struct KeypadEditor {
    KeypadEditor() : gui(1920, 1080), f(LB_DEMO_OPTION_TYPE_NUMERICKEY, "-n", "100")
    {
        EXPECT_EQ(lb_demo_gui_option_keypad(&gui.ctx, &f.option, gui.panel, 0, 120), 304);
        textarea = find_all(gui.panel, &lv_textarea_class).at(0);
        // Built in the body and held by pointer, because the key matrix it measures exists only
        // after the editor has been created in the line before.
        keypad = std::make_unique<Keypad>(gui.harness, find_all(gui.panel, &lv_btnmatrix_class).at(0));
    }
    // The display must be set up before the editor is built on it, and the members are initialised
    // in the order they are declared here.
    BareGui gui;
    OptionFixture f;
    lv_obj_t * textarea = nullptr;
    std::unique_ptr<Keypad> keypad;
};

// Traces one edit: "100" loses two characters to become "1", then grows to "11", "11." and "11.5".
// Option and result file stay as they were until Enter, which stores the value, marks it and drops
// the result in one step.
TEST(SorvikGuiEditors, KeypadEditsTheValueAndEnterStoresIt)
{
    KeypadEditor e;
    const std::string result = e.f.give_result();
    EXPECT_STREQ(lv_textarea_get_text(e.textarea), "100");
    // The field has the focus from the start, without a touch, and still has it after Enter, so
    // typing can go on.
    EXPECT_TRUE(lv_obj_has_state(e.textarea, LV_STATE_FOCUSED));

    e.keypad->backspace();
    e.keypad->backspace();
    e.keypad->tap(2, 0); /* 1 */
    e.keypad->tap(3, 1); /* . */
    e.keypad->tap(1, 1); /* 5 */
    /* The blank keys are hidden and do nothing. */
    e.keypad->tap(1, 3);
    e.keypad->tap(2, 3);
    EXPECT_STREQ(lv_textarea_get_text(e.textarea), "11.5");
    EXPECT_STREQ(e.f.option.current_value, "100"); // nothing stored before Enter
    EXPECT_TRUE(test_support::file_exists(result));

    e.keypad->enter();
    EXPECT_STREQ(e.f.option.current_value, "11.5");
    EXPECT_EQ(e.f.option.modified, LB_DEMO_MODIFIED_VALUE);
    EXPECT_EQ(e.f.bench.result_path, nullptr);
    EXPECT_FALSE(test_support::file_exists(result));
    EXPECT_TRUE(lv_obj_has_state(e.textarea, LV_STATE_FOCUSED));
}

TEST(SorvikGuiEditors, EmptyValueIsRejectedAndNothingChanges)
{
    KeypadEditor e;
    const std::string result = e.f.give_result();
    // One more backspace than there are characters, so the last one also shows that deleting from
    // an empty field does nothing.
    for(int i = 0; i < 4; i++) e.keypad->backspace();
    EXPECT_STREQ(lv_textarea_get_text(e.textarea), "");
    test_support::stderr_capture err;
    e.keypad->enter();
    EXPECT_EQ(err.text(), "ERROR!! detected illegal length at Count.\n");
    EXPECT_STREQ(e.f.option.current_value, "100");
    EXPECT_EQ(e.f.option.modified, 0u);
    EXPECT_TRUE(test_support::file_exists(result));
    // The field is left empty for the user to go on typing. The dropdown differs here: after a
    // refused choice it goes back to the value in use.
    EXPECT_STREQ(lv_textarea_get_text(e.textarea), "");
}

TEST(SorvikGuiEditors, KeypadStopsAtSeventyNineCharacters)
{
    KeypadEditor e;
    // The field starts with the three characters of "100", so 76 of the taps reach the limit of 79
    // and the last four are dropped. Enter then has to store the full length without cutting it.
    for(int i = 0; i < 80; i++) e.keypad->tap(0, 0); /* 7 */
    EXPECT_EQ(std::strlen(lv_textarea_get_text(e.textarea)), 79u);
    e.keypad->enter();
    EXPECT_EQ(std::strlen(e.f.option.current_value), 79u);
}

TEST(SorvikGuiEditors, FixedValuesAreShownWithTheirOptionWord)
{
    struct Case {
        int32_t type;
        const char * option_str;
        const char * value;
        const char * shown;
    };
    const Case cases[] = {
        {LB_DEMO_OPTION_TYPE_LABEL, "-n", "4", "-n 4"},
        {LB_DEMO_OPTION_TYPE_LABEL, "--size=", "4", "--size=4"},
        {LB_DEMO_OPTION_TYPE_NONE, "--verbose", "", "--verbose"},
    };
    BareGui gui(1920, 1080);
    for(const Case & c : cases) {
        OptionFixture f(c.type, c.option_str, c.value);
        // The table is indexed by the option's type, so its order must match the type constants. A
        // height of 60 is what the row sums count for these two types.
        EXPECT_EQ(lb_demo_gui_option_editors[c.type](&gui.ctx, &f.option, gui.panel, 0, 0), 60);
        EXPECT_NE(find_label(gui.panel, "Current value: "), nullptr);
        // An option of type none has no value, and its word stands alone with no space after it.
        EXPECT_NE(find_label(gui.panel, c.shown), nullptr) << c.shown;
        lv_obj_clean(gui.panel);
    }
}

/* The whole GUI on a memory display, started as the entry starts it. */
class WholeGui : public ::testing::Test {
protected:
    // Brings up a display and the GUI for one configuration and can be called again after
    // TearDown. ASSERT macros need a void function and, when they fail, leave only this one.
    void start(lv_coord_t w, lv_coord_t h, const std::string & config)
    {
        // The display has to exist before the GUI starts creating screens on it.
        harness = std::make_unique<gfx_test::Harness>(w, h);
        window.hor_res = static_cast<int16_t>(w);
        window.ver_res = static_cast<int16_t>(h);
        // An empty text stands for a file that does not exist, which is a different case from a
        // file that is there but faulty.
        config_path = config.empty() ? dir.file("missing.toml") : dir.write("config.toml", config);
        ASSERT_EQ(lb_demo_gui(window.hor_res, window.ver_res, &window, config_path.c_str()), 0);
        // The context belongs to the GUI. The pointer ends with lb_demo_gui_exit and is fetched
        // anew on each start.
        ctx = lb_demo_gui_context();
        ASSERT_NE(ctx, nullptr);
    }
    // Tests that loop over several starts call this themselves, and the framework calls it once
    // more at the end. Leaving the GUI must therefore work when none is running. The GUI goes
    // before the display it draws on.
    void TearDown() override
    {
        lb_demo_gui_exit();
        EXPECT_EQ(lb_demo_gui_context(), nullptr);
        harness.reset();
    }
    std::string catalogue(const std::string & tools)
    {
        return "version = \"V1.02.0000\"\nlog_path = \"" + dir.path() + "\"\n" + tools;
    }

    TempDir dir;
    std::unique_ptr<gfx_test::Harness> harness;
    fbdev_window window{};
    std::string config_path;
    lb_demo_gui_ctx * ctx = nullptr;
};

TEST_F(WholeGui, FontAndLogoFollowTheDisplayWidth)
{
    struct Case {
        lv_coord_t w, h;
        uint16_t zoom;
        const lv_font_t * font;
    };
    // LVGL counts a zoom of 256 as natural size, so 512 is double. The zoom follows the width
    // alone, with the fraction dropped: 800 * 512 / 1920 = 213 from 213.3.
    const Case cases[] = {
        {1920, 1080, 512, &font_mono_28},
        {800, 480, 213, &font_mono_12}, /* the width rule's 16 is too wide for the grid's boxes */
        {2560, 1440, 682, &font_mono_32},
        {1366, 768, 364, &font_mono_20},
    };
    for(const Case & c : cases) {
        start(c.w, c.h, "");
        lv_obj_t * logo = find_all(ctx->splash_screen->screen, &lv_img_class).at(0);
        EXPECT_EQ(lv_img_get_zoom(logo), c.zoom) << c.w;
        // The font is looked up through the screen's style, which the widgets on it inherit from.
        EXPECT_EQ(lv_obj_get_style_text_font(ctx->list_screen->screen, 0), c.font) << c.w;
        EXPECT_EQ(lv_obj_get_style_text_font(ctx->tool_screen->screen, 0), c.font) << c.w;
        TearDown();
    }
}

TEST_F(WholeGui, ListComesOnTheSplashTimersSecondTick)
{
    start(800, 480,
          catalogue("[[benchmarks]]\nname = \"alpha\"\nsummary = \"first\"\npath = \"/bin/true\"\n"
                    "[[benchmarks]]\nname = \"beta\"\npath = \"/bin/true\"\n"));
    lv_obj_t * splash = ctx->splash_screen->screen;
    EXPECT_EQ(lv_scr_act(), splash);
    harness->run(1500); /* the first tick only counts */
    EXPECT_EQ(lv_scr_act(), splash);
    // The configuration has not been read at this point; that happens only when the list is about
    // to be shown.
    EXPECT_EQ(ctx->config.bench_list, nullptr);
    // This makes 2100 ms in all, enough for the second tick. Other tests run 2100 at once for the
    // same reason.
    harness->run(600);
    ASSERT_EQ(lv_scr_act(), ctx->list_screen->screen);
    ASSERT_NE(ctx->config.bench_list, nullptr);

    const std::vector<lv_obj_t *> buttons = find_all(ctx->list_screen->screen, &lv_list_btn_class);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NE(find_label(ctx->list_screen->screen, "Benchmark Tools"), nullptr);
    EXPECT_NE(find_label(buttons[0], "alpha: first"), nullptr);
    // A tool without a summary keeps the colon and the space after its name.
    EXPECT_NE(find_label(buttons[1], "beta: "), nullptr);
    EXPECT_STREQ(lv_label_get_text(ctx->list_screen->status_label), "Staus: ");

    /* The second button opens the second tool; Back returns without building the list again. */
    lv_event_send(buttons[1], LV_EVENT_CLICKED, nullptr);
    harness->run(20);
    EXPECT_EQ(lv_scr_act(), ctx->tool_screen->screen);
    // The screen must refer to the entry in the configuration's own list, since edits on it are
    // meant to reach that entry.
    EXPECT_EQ(ctx->tool_screen->bench, ctx->config.bench_list->next);
    lv_event_send(ctx->tool_screen->back_btn, LV_EVENT_CLICKED, nullptr);
    harness->run(20);
    EXPECT_EQ(lv_scr_act(), ctx->list_screen->screen);
    // Still two buttons; a list built again on return would have added more.
    EXPECT_EQ(find_all(ctx->list_screen->screen, &lv_list_btn_class).size(), 2u);
}

TEST_F(WholeGui, ToolThatIsNotInstalledIsDimmedAndMarkedButStillOpens)
{
    // Three ways to look up a program: a full path that exists, a full path that does not, and a
    // bare name that no folder holds.
    start(800, 480,
          catalogue("[[benchmarks]]\nname = \"here\"\nsummary = \"s\"\npath = \"/bin/true\"\n"
                    "[[benchmarks]]\nname = \"gone\"\nsummary = \"s\"\npath = \"" +
                    dir.file("no-such-tool") +
                    "\"\n"
                    "[[benchmarks]]\nname = \"bare\"\npath = \"sorvik-no-such-tool-anywhere\"\n"));
    harness->run(2100);
    const std::vector<lv_obj_t *> buttons = find_all(ctx->list_screen->screen, &lv_list_btn_class);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_NE(find_label(buttons[0], "here: s"), nullptr);
    EXPECT_NE(find_label(buttons[1], "gone: s (not installed)"), nullptr);
    // Without a summary the mark follows the colon directly, with a single space between them.
    EXPECT_NE(find_label(buttons[2], "bare: (not installed)"), nullptr);
    EXPECT_EQ(lv_obj_get_style_text_color(buttons[0], 0).full, lv_color_white().full);
    // Only the difference from the normal white is checked, so the shade used for dimming can
    // change without breaking the test.
    EXPECT_NE(lv_obj_get_style_text_color(buttons[1], 0).full, lv_color_white().full);
    lv_event_send(buttons[1], LV_EVENT_CLICKED, nullptr);
    harness->run(20);
    EXPECT_EQ(lv_scr_act(), ctx->tool_screen->screen);
    EXPECT_EQ(ctx->tool_screen->bench, ctx->config.bench_list->next);
}

TEST_F(WholeGui, UnreadableConfigurationLeavesTheHeadingAndSaysSo)
{
    const std::string broken = catalogue("[[benchmarks]]\nname = \"alpha\"\n"); // no path
    for(const std::string & config : {std::string(), broken}) {
        start(800, 480, config);
        // Captured after the start, so what is read here comes from the timer ticks, which is when
        // the configuration is read.
        test_support::stderr_capture err;
        harness->run(2100);
        EXPECT_NE(err.text().find("ERROR!! lb_demo_fileio_read_cfgfile() failed.\n"), std::string::npos);
        EXPECT_EQ(ctx->cfg_read_failed, 1);
        ASSERT_EQ(lv_scr_act(), ctx->list_screen->screen);
        EXPECT_TRUE(find_all(ctx->list_screen->screen, &lv_list_btn_class).empty());
        EXPECT_NE(find_label(ctx->list_screen->screen, "Benchmark Tools"), nullptr);
        /* The place of the fault follows the stock words. */
        const std::string place = config.empty()
                                      ? config_path + ": No such file or directory."
                                      : "The fault is at line 3 of " + config_path + ": tool 1 (alpha), key path.";
        // Two red spans with plain words between them. The sign after "failed. " closes the first,
        // and the second holds the place.
        EXPECT_EQ(std::string(lv_label_get_text(ctx->list_screen->status_label)),
                  "Staus: #D70000 ERROR!! Reading the configuration file failed. #Please confirm whether the "
                  "configuration file is correct.#D70000  " +
                      place + "#");
        TearDown();
    }
}

TEST_F(WholeGui, OptionRowsOfAToolStackOnThePanel)
{
    const std::string help(120, 'h');
    // 120 characters of help make three started blocks, so the first row takes 120 + 304 + 108 +
    // 60 = 592. At 1920 by 1080 the grid is not scaled, and that is the y expected of the second
    // row's name.
    start(1920, 1080,
          catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"/bin/true\"\ntime = \"5 s\"\n"
                    "  [[benchmarks.options]]\n  name = \"Count\"\n  option_str = \"-n\"\n  use = true\n"
                    "  type = \"numerickey\"\n  option_text = \"" +
                    help +
                    "\"\n  current_value = \"100\"\n"
                    "  [[benchmarks.options]]\n  name = \"Verbose\"\n  option_str = \"-v\"\n  use = false\n"
                    "  type = \"none\"\n"));
    harness->run(2100);
    lb_demo_gui_set_tool(ctx, ctx->config.bench_list);
    ctx->tool_screen->bench = ctx->config.bench_list;
    lv_obj_t * panel = ctx->tool_screen->options_panel;
    ASSERT_NE(panel, nullptr);
    lv_obj_t * second = find_label(panel, "Verbose");
    ASSERT_NE(second, nullptr);
    lv_obj_update_layout(second);
    EXPECT_EQ(lv_obj_get_y_aligned(second), 592);
    // As in the list, the heading keeps its colon and space when the tool has no summary.
    EXPECT_NE(find_label(ctx->tool_screen->config_tab, "alpha: "), nullptr);
    EXPECT_NE(find_label(ctx->tool_screen->config_tab, "This benchmark takes about 5 s to complete measurement."),
              nullptr);
    EXPECT_STREQ(lv_label_get_text(ctx->tool_screen->status_label), "Staus: ");
}

} // namespace

namespace {

/* Opens the first tool and selects its Measurement tab as a tap on the tab bar does. */
void show_measurement_tab(gfx_test::Harness & harness, lb_demo_gui_ctx * ctx)
{
    harness.run(2100);
    // The tool is set up directly instead of through its list button. The first tool is the head
    // of the list, so bench_list itself is passed.
    ctx->tool_screen->bench = ctx->config.bench_list;
    lb_demo_gui_set_tool(ctx, ctx->config.bench_list);
    lv_disp_load_scr(ctx->tool_screen->screen);
    // Without animation the new tab is active at once, so a handler of the event sent next already
    // finds tab 1.
    lv_tabview_set_act(ctx->tool_screen->tabview, 1, LV_ANIM_OFF);
    lv_event_send(ctx->tool_screen->tabview, LV_EVENT_VALUE_CHANGED, nullptr);
}

TEST_F(WholeGui, SaveOfAConfigurationThatCannotBeWrittenSaysSoAtOnce)
{
    const std::string text = catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"/bin/true\"\n"
                                       "  [[benchmarks.options]]\n  name = \"Verbose\"\n  option_str = \"-v\"\n"
                                       "  use = false\n  type = \"none\"\n");
    start(800, 480, text);
    harness->run(2100);
    lb_demo_tool_screen * tool = ctx->tool_screen;
    tool->bench = ctx->config.bench_list;
    lb_demo_gui_set_tool(ctx, ctx->config.bench_list);
    lv_disp_load_scr(tool->screen);
    lv_obj_t * toggle = find_all(tool->options_panel, &lv_switch_class).at(0);
    // Adding the state from code does not raise the event, so it is sent by hand to make the
    // option follow the switch.
    lv_obj_add_state(toggle, LV_STATE_CHECKED);
    lv_event_send(toggle, LV_EVENT_VALUE_CHANGED, nullptr);
    // The button carries no name of its own; it is found through its label, whose parent receives
    // the click.
    lv_obj_t * save_label = find_label(tool->config_tab, "Save");
    ASSERT_NE(save_label, nullptr);

    /* A file that can take the change: nothing to tell, and the trial leaves no file behind. */
    lv_event_send(lv_obj_get_parent(save_label), LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(ctx->config.bench_list->save_requested, 1);
    EXPECT_STREQ(lv_label_get_text(tool->status_label), "Staus: ");
    // rfind with position 0 matches only at the start, so it tells whether a name begins with
    // config_tmp_.
    for(const auto & entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("config_tmp_", 0), std::string::npos) << entry.path();
    }

    test_support::stderr_capture err;
    {
        // mkstemp fails with EROFS while this object lives. The inner braces end that right after
        // the click, so later calls are not affected.
        fault::scoped no_temporary(fault::call::mkstemp, 1, EROFS);
        lv_event_send(lv_obj_get_parent(save_label), LV_EVENT_CLICKED, nullptr);
    }
    EXPECT_STREQ(lv_label_get_text(tool->status_label),
                 "Staus: #D70000 ERROR!! The configuration file cannot be written back; changes are kept only until "
                 "the program ends.#");
    EXPECT_NE(err.text().find("ERROR!! mkstemp() failed on " + dir.path() +
                              "/config_tmp_XXXXXX: Read-only file "
                              "system.\n"),
              std::string::npos)
        << err.text();
    /* The change stays in memory for the rest of the run. */
    EXPECT_EQ(ctx->config.bench_list->save_requested, 1);
    EXPECT_EQ(ctx->config.bench_list->options->use, 1);
    // The click on Save does not rewrite the file itself; after both clicks it still holds the
    // text it started with.
    EXPECT_EQ(dir.read("config.toml"), text);
}

TEST_F(WholeGui, RunThatCannotStartReturnsToStoppedAndShowsWhy)
{
    start(800, 480, catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"/bin/true\"\n"));
    show_measurement_tab(*harness, ctx);
    lb_demo_tool_screen * tool = ctx->tool_screen;
    EXPECT_STREQ(lv_label_get_text(tool->status_label), "Staus: #06418C The tool is stopped.#");
    // The command line keeps the space after the path even when no option follows.
    EXPECT_STREQ(lv_label_get_text(tool->measure_widgets->cmdline_label), "/bin/true ");
    {
        test_support::stderr_capture err;
        // The start needs a temporary file for the result, so refusing it stops the run before a
        // program is launched. The same message must reach both stderr and the result label.
        fault::scoped no_result_file(fault::call::mkstemp, 1);
        lv_event_send(tool->measure_widgets->start_btn, LV_EVENT_CLICKED, nullptr);
        EXPECT_EQ(err.text(), "ERROR!! mkstemp() failed.\n");
    }
    EXPECT_EQ(tool->running, 0);
    EXPECT_STREQ(lv_label_get_text(tool->status_label), "Staus: #D70000 ERROR!! The tool could not be started.#");
    EXPECT_STREQ(lv_label_get_text(tool->measure_widgets->result_label), "ERROR!! mkstemp() failed.\n");
    // The buttons must return to their stopped state: Start and Back usable again, Cancel not.
    EXPECT_FALSE(lv_obj_has_state(tool->measure_widgets->start_btn, LV_STATE_DISABLED));
    EXPECT_TRUE(lv_obj_has_state(tool->measure_widgets->cancel_btn, LV_STATE_DISABLED));
    EXPECT_FALSE(lv_obj_has_state(tool->back_btn, LV_STATE_DISABLED));
    /* No poll is left to overwrite the reason later. */
    harness->run(500);
    EXPECT_STREQ(lv_label_get_text(tool->measure_widgets->result_label), "ERROR!! mkstemp() failed.\n");
}

TEST_F(WholeGui, MissingProgramIsToldAsAFailedStartEvenThroughAFilter)
{
    const std::string missing = dir.file("no-such-tool");
    // The filter keeps only lines with "score", which the error text does not contain. It must
    // still be shown, so a failed start may not depend on what the filter lets through.
    start(800, 480,
          catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"" + missing +
                    "\"\nfilter = \"grep score tolv_bench_XXXXXX\"\n"));
    show_measurement_tab(*harness, ctx);
    lb_demo_tool_screen * tool = ctx->tool_screen;
    lv_event_send(tool->measure_widgets->start_btn, LV_EVENT_CLICKED, nullptr);
    // The start itself succeeds here, since the program is found to be absent only when the new
    // process tries to execute it. The failure is told by a later poll.
    ASSERT_EQ(tool->running, 1);
    // The child runs in real time and the poll on the fake clock. The loop has to let real time
    // pass and push the fake clock forward, or one would wait for the other.
    ASSERT_TRUE(test_support::wait_for([&] {
        harness->run(100);
        return tool->running == 0;
    }));
    EXPECT_STREQ(lv_label_get_text(tool->status_label), "Staus: #D70000 ERROR!! The tool could not be started.#");
    EXPECT_EQ(std::string(lv_label_get_text(tool->measure_widgets->result_label)),
              "ERROR!! execvp() " + missing + " failed: No such file or directory.\n");
    EXPECT_FALSE(lv_obj_has_state(tool->measure_widgets->start_btn, LV_STATE_DISABLED));
    EXPECT_TRUE(lv_obj_has_state(tool->measure_widgets->cancel_btn, LV_STATE_DISABLED));
}

/* Starts the shown tool and lets the fake clock run with the poll until the run has ended. */
void run_to_end(gfx_test::Harness & harness, lb_demo_tool_screen * tool)
{
    lv_event_send(tool->measure_widgets->start_btn, LV_EVENT_CLICKED, nullptr);
    ASSERT_EQ(tool->running, 1);
    ASSERT_TRUE(test_support::wait_for([&] {
        harness.run(100);
        return tool->running == 0;
    }));
}

std::string status_of(const lb_demo_tool_screen * tool)
{
    // A copy is returned, so a text kept by a test stays the same when the label changes later.
    return lv_label_get_text(tool->status_label);
}

TEST_F(WholeGui, HowARunEndedStaysOnTheStatusLineAndSaveSaysWhereTheLogWent)
{
    const std::string tool_path = dir.file("tool");
    // The script writes only to stderr and exits with 1, which shows that stderr reaches the
    // result as well and that the status is reported.
    test_support::write_script(tool_path, "echo \"uname: extra operand 4\" >&2\nexit 1\n");
    start(800, 480, catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"" + tool_path + "\"\n"));
    show_measurement_tab(*harness, ctx);
    lb_demo_tool_screen * tool = ctx->tool_screen;
    run_to_end(*harness, tool);
    // Two spans in different colours: that the tool has stopped, and in red how it ended. Later
    // messages are appended to this text, so it is kept for the checks that follow.
    const std::string failed = "Staus: #06418C The tool is stopped.# #D70000 It exited with status 1.#";
    EXPECT_EQ(status_of(tool), failed);
    EXPECT_STREQ(lv_label_get_text(tool->measure_widgets->result_label), "uname: extra operand 4\n");

    /* Save names the log; the log ends with the same words. */
    lv_event_send(tool->measure_widgets->save_btn, LV_EVENT_CLICKED, nullptr);
    const std::string shown = status_of(tool);
    const std::string prefix = failed + " #06418C Saved to " + dir.path() + "/alpha_";
    ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
    ASSERT_EQ(shown.substr(shown.size() - 5), ".log#");
    // "Saved to " is 9 characters long, so the path begins 9 after it is found. The length taken
    // leaves out the last character, the sign that closes the span.
    const size_t path_at = shown.find("Saved to ") + 9;
    const std::string log_path = shown.substr(path_at, shown.size() - 1 - path_at);
    // The log holds the command line with its trailing space, two empty lines, the output and then
    // the closing words without their colour commands.
    EXPECT_EQ(test_support::read_file(log_path),
              tool_path + " \n\n\nuname: extra operand 4\nThe tool is stopped. It exited with status 1.\n");

    /* A log folder that has gone: the reason in red, and Save stays for another try. */
    std::free(ctx->config.log_path);
    // Replaced by another heap string, since the configuration's string was freed in the line
    // before.
    ctx->config.log_path = strdup(dir.file("gone").c_str());
    {
        test_support::stderr_capture err;
        lv_event_send(tool->measure_widgets->save_btn, LV_EVENT_CLICKED, nullptr);
    }
    // The new message takes the place of the earlier "Saved to" part and does not stand behind it.
    EXPECT_EQ(status_of(tool), failed + " #D70000 ERROR!! The result could not be saved: " + dir.file("gone") +
                                   ": No such file or directory.#");
    EXPECT_FALSE(lv_obj_has_state(tool->measure_widgets->save_btn, LV_STATE_DISABLED));

    /* Coming back to the tab, the result and how its run ended are still told. */
    lv_tabview_set_act(tool->tabview, 0, LV_ANIM_OFF);
    lv_event_send(tool->tabview, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(status_of(tool), "Staus: ");
    lv_tabview_set_act(tool->tabview, 1, LV_ANIM_OFF);
    lv_event_send(tool->tabview, LV_EVENT_VALUE_CHANGED, nullptr);
    // Only the end of the run comes back; the message of the last save does not return with it.
    EXPECT_EQ(status_of(tool), failed);
}

TEST_F(WholeGui, OutputIsShownAsItArrivesWithTheSecondsSinceStart)
{
    const std::string tool_path = dir.file("tool");
    const std::string gate = dir.file("gate");
    // The script waits for the gate file between its two lines, so the test decides how long the
    // tool stays in the state where only "first" has arrived.
    test_support::write_script(tool_path,
                               "echo first\nwhile [ ! -e " + gate + " ]; do sleep 0.01; done\necho second\n");
    start(800, 480, catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"" + tool_path + "\"\n"));
    show_measurement_tab(*harness, ctx);
    lb_demo_tool_screen * tool = ctx->tool_screen;
    lv_obj_t * result = tool->measure_widgets->result_label;
    // Old text is put in so that the check after Start proves it was cleared.
    lv_label_set_text(result, "the last run's output");
    lv_event_send(tool->measure_widgets->start_btn, LV_EVENT_CLICKED, nullptr);
    EXPECT_STREQ(lv_label_get_text(result), " ");
    EXPECT_EQ(status_of(tool), "Staus: #06418C The tool is running.#");
    ASSERT_TRUE(test_support::wait_for([&] {
        harness->run(100);
        return std::string(lv_label_get_text(result)) == "first\n";
    }));
    // Two more seconds on the clock while the gate is still closed: the run must go on, and the
    // seconds on the status line must have left 0. The exact number is not fixed.
    harness->run(2000);
    EXPECT_EQ(tool->running, 1);
    EXPECT_EQ(status_of(tool).rfind("Staus: #06418C The tool is running. ", 0), 0u) << status_of(tool);
    EXPECT_NE(status_of(tool), "Staus: #06418C The tool is running. 0 s#");

    // Creating the file ends the script's loop and lets it finish.
    test_support::write_file(gate, "");
    ASSERT_TRUE(test_support::wait_for([&] {
        harness->run(100);
        return tool->running == 0;
    }));
    EXPECT_STREQ(lv_label_get_text(result), "first\nsecond\n");
    EXPECT_EQ(status_of(tool), "Staus: #06418C The tool is stopped.#");
}

TEST_F(WholeGui, CancelIsToldAndAFailingFilterShowsWhyInRed)
{
    const std::string tool_path = dir.file("tool");
    // exec replaces the shell by sleep, so cancelling reaches the long-running process itself and
    // not a shell that has a child left behind.
    test_support::write_script(tool_path, "echo partial\nexec sleep 60\n");
    start(800, 480,
          catalogue("[[benchmarks]]\nname = \"alpha\"\npath = \"" + tool_path +
                    "\"\nfilter = \"no_such_command_xyz tolv_bench_XXXXXX\"\n"));
    show_measurement_tab(*harness, ctx);
    lb_demo_tool_screen * tool = ctx->tool_screen;
    lv_obj_t * result = tool->measure_widgets->result_label;
    lv_event_send(tool->measure_widgets->start_btn, LV_EVENT_CLICKED, nullptr);
    ASSERT_TRUE(test_support::wait_for([&] {
        harness->run(100);
        return std::string(lv_label_get_text(result)) == "partial\n";
    }));
    // Partial output appears in the normal colour while the tool runs. Red comes only with the
    // filter's failure, checked at the end.
    EXPECT_EQ(lv_obj_get_style_text_color(result, 0).full, lv_color_white().full);
    lv_event_send(tool->measure_widgets->cancel_btn, LV_EVENT_CLICKED, nullptr);
    test_support::stderr_capture err;
    ASSERT_TRUE(test_support::wait_for([&] {
        harness->run(100);
        return tool->running == 0;
    }));
    EXPECT_EQ(status_of(tool), "Staus: #06418C The tool is stopped. It was cancelled.#");
    const std::string shown = lv_label_get_text(result);
    // 127 is the shell's status for a command it cannot find. The message must come first, with
    // the shell's own words somewhere after it.
    EXPECT_EQ(shown.rfind("ERROR!! The filter exited with status 127.\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("no_such_command_xyz: not found"), std::string::npos) << shown;
    EXPECT_EQ(lv_obj_get_style_text_color(result, 0).full, lv_color_hex(0xD70000).full);
}

TEST_F(WholeGui, CommandLineTooLongForItsBufferCannotBeStarted)
{
    /* A 4000-character path and 16 options of two 79-character words do not fit 6556 bytes. */
    std::string tool = "[[benchmarks]]\nname = \"alpha\"\npath = \"/" + std::string(3999, 'p') + "\"\n";
    // Each option adds 79 + 79 characters and a space before each word, 160 in all. With the path
    // that is 4000 + 16 * 160 = 6560, just over the buffer; the letters alone, 6528, would still
    // fit.
    for(int i = 0; i < 16; i++) {
        tool += "  [[benchmarks.options]]\n  name = \"o" + std::to_string(i) + "\"\n  option_str = \"" +
                std::string(79, 'o') + "\"\n  use = true\n  type = \"label\"\n  current_value = \"" +
                std::string(79, 'v') + "\"\n";
    }
    start(800, 480, catalogue(tool));
    test_support::stderr_capture err;
    show_measurement_tab(*harness, ctx);
    // The complaint comes when the tab is shown, before anyone presses Start.
    EXPECT_EQ(err.text(), "ERROR!! the command line of alpha is too long.\n");
    lb_demo_tool_screen * t = ctx->tool_screen;
    EXPECT_STREQ(lv_label_get_text(t->measure_widgets->cmdline_label), "");
    EXPECT_STREQ(lv_label_get_text(t->status_label),
                 "Staus: #D70000 ERROR!! The command line of the tool is too long, so it cannot be started.#");
    EXPECT_TRUE(lv_obj_has_state(t->measure_widgets->start_btn, LV_STATE_DISABLED));
    // Sending the event directly gets past the disabled state, which only holds back touches. The
    // handler itself must refuse, and no result file may be made.
    lv_event_send(t->measure_widgets->start_btn, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(t->running, 0);
    EXPECT_EQ(ctx->config.bench_list->result_path, nullptr);
}

} // namespace

namespace {

TEST(SorvikGuiEditorsChoice, ChosenValueIsStoredMarkedAndDropsTheResult)
{
    BareGui gui(800, 480);
    OptionFixture f(LB_DEMO_OPTION_TYPE_DROPDOWN, "-t", "10");
    f.option.values_list[0] = strdup("1");
    f.option.values_list[1] = strdup("10");
    f.option.values_list[2] = strdup("100");
    const std::string result = f.give_result();
    lb_demo_gui_option_dropdown(&gui.ctx, &f.option, gui.panel, 0, 0);
    lv_obj_t * dd = find_all(gui.panel, &lv_dropdown_class).at(0);
    /* Events other than a new choice change nothing. */
    lv_event_send(dd, LV_EVENT_CLICKED, nullptr);
    // A mere click on the dropdown opens its list; neither the value nor the result may be touched
    // before a choice is made.
    EXPECT_EQ(f.option.modified, 0u);
    lv_dropdown_set_selected(dd, 2);
    // One choice has to do three things: store the text of row 2, set only the value mark, and
    // drop the result that belonged to the old value.
    lv_event_send(dd, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_STREQ(f.option.current_value, "100");
    EXPECT_EQ(f.option.modified, LB_DEMO_MODIFIED_VALUE);
    EXPECT_EQ(f.bench.result_path, nullptr);
    EXPECT_FALSE(test_support::file_exists(result));
}

TEST_F(WholeGui, ExitDialogRecordsTheChoiceAndCancelLeavesAllAsItWas)
{
    struct Case {
        const char * button;
        int32_t action;
        bool quit;
    };
    // Cancel and Quit both record action 0, so only the window's quit flag tells them apart.
    const Case cases[] = {{"Cancel", 0, false}, {"Quit", 0, true}, {"Power Off", 1, true}, {"Reboot", 2, true}};
    for(const Case & c : cases) {
        SCOPED_TRACE(c.button);
        start(1920, 1080, "");
        harness->run(2100);
        // List buttons also count as lv_btn_class. The empty configuration creates none, which
        // leaves the screen's own button as the first match.
        lv_obj_t * quit = find_all(ctx->list_screen->screen, &lv_btn_class).at(0);
        lv_event_send(quit, LV_EVENT_CLICKED, nullptr);
        // The dialog is looked for on the top layer, which lies above whichever screen is loaded.
        const std::vector<lv_obj_t *> boxes = find_all(lv_layer_top(), &lv_msgbox_class);
        ASSERT_EQ(boxes.size(), 1u);
        lv_obj_t * box = boxes[0];
        lv_obj_update_layout(box);
        EXPECT_EQ(lv_obj_get_width(box), 896);
        EXPECT_EQ(lv_obj_get_height(box), 504);
        EXPECT_EQ(lv_obj_get_height(lv_msgbox_get_btns(box)), 96);
        EXPECT_STREQ(lv_label_get_text(lv_msgbox_get_text(box)), lb_demo_gui_exit_text);

        // The button is looked up by its words in the table of button texts, so the test keeps
        // working if their order changes. The words must be in that table, as the search has no
        // other end.
        uint16_t index = 0;
        while(std::strcmp(lb_demo_gui_exit_btns[index], c.button) != 0) index++;
        // The choice is set before the event goes out, so a handler that asks the matrix for the
        // selected button gets the right one.
        lv_btnmatrix_set_selected_btn(lv_msgbox_get_btns(box), index);
        lv_event_send(lv_msgbox_get_btns(box), LV_EVENT_VALUE_CHANGED, &index);
        EXPECT_TRUE(find_all(lv_layer_top(), &lv_msgbox_class).empty());
        EXPECT_EQ(lb_demo_gui_exit_action(), c.action);
        EXPECT_EQ(window.quit, c.quit);
        TearDown();
        // The window outlives each start of the GUI, and start sets only its size, so the flag
        // must be cleared for the next case.
        window.quit = false;
    }
}

} // namespace
