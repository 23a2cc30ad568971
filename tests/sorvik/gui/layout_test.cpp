/* sorvik's screens measured from the object tree at the display sizes panels come in: every text
 * whole inside its box, nothing drawn over anything else, every control big enough for a finger
 * and on the screen, and a page that stays where it is when touched. */
#include "sorvik/gui/lb_demo_gui.h"

#include "orvane_test/gfx_harness.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Test parameter: display width and height in pixels, in that order, as the suite instantiation at
// the end fills them in.
struct Size {
    lv_coord_t w, h;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Size. A failing
// case is then reported as 800x480 instead of a dump of bytes.
void PrintTo(const Size & s, std::ostream * os)
{
    *os << s.w << "x" << s.h;
}

/* Sixteen options of every kind, with help texts that wrap, a long title, values of every length a
 * dropdown shows, option words too long to stand beside their editors, and all of it in use: a
 * command line of some 300 characters. */
std::string sixteen_options(const std::string & log_dir, const std::string & peripheral)
{
    // Options take their kind by i % 5, so "none" falls to 0, 5, 10 and 15 and each other kind to
    // three options, dropdown for example to 2, 7 and 12.
    static const char * kinds[] = {"none", "label", "dropdown", "numerickey", "ipaddress"};
    // The order matters in TOML: version and log_path are top-level keys and must come before the
    // first table header. The peripheral line is added last, so it still belongs to the benchmark
    // and not to an option.
    std::string text = "version = \"V1.02.0000\"\nlog_path = \"" + log_dir +
                       "\"\n\n[[benchmarks]]\nname = \"memspeed\"\npath = \"/bin/true\"\n"
                       "summary = \"Memory bandwidth of copy, scale, add and triad kernels over large arrays\"\n"
                       "features = \"Measures sustained memory bandwidth in MB/s.\\nEach kernel runs ten times.\"\n"
                       "time = \"30 seconds\"\n" +
                       peripheral;
    for(int i = 0; i < 16; i++) {
        const std::string kind = kinds[i % 5];
        // Options 11 to 14 get the long word: one label, one dropdown, one numerickey and one
        // ipaddress. Of the rest, 0, 3, 6, 9 and 15 get "--size=" and the others "-o".
        const std::string word = i >= 11 && i <= 14
                                     ? "--a-rather-long-option-name-of-this-tool-" + std::to_string(i) + "="
                                 : i % 3 == 0 ? "--size="
                                              : "-o";
        text += "\n[[benchmarks.options]]\nname = \"Option " + std::to_string(i) + "\"\noption_str = \"" + word +
                "\"\nuse = true\ntype = \"" + kind + "\"\n";
        // Options 1, 5, 9 and 13 carry help, so rows with and without a help text stand next to
        // each other in the same panel.
        if(i % 4 == 1) {
            text += "option_text = \"Help for this option, long enough to wrap over more than one line of the "
                    "options panel at every size.\"\n";
        }
        // "fastest" is meant to be the widest value: the dropdown test measures that very word
        // against the opened list, so a wider value added here has to be measured there too.
        if(kind == "dropdown") {
            text += "values_list = [\"1\", \"10\", \"100\", \"fastest\", \"sixteen\"]\ncurrent_value = \"10\"\n";
        }
        else if(kind == "ipaddress") {
            text += "current_value = \"192.168.100.200\"\n";
        }
        else {
            // Gives values of one to four digits, from 0 for option 0 to 1500 for option 15.
            text += "current_value = \"" + std::to_string(i * 100) + "\"\n";
        }
    }
    return text;
}

// A hidden ancestor hides the object too, so the whole chain up to the screen is walked. Being
// scrolled away or clipped does not count as hidden here; shown_part() deals with that.
bool visible(lv_obj_t * obj)
{
    for(lv_obj_t * o = obj; o != nullptr; o = lv_obj_get_parent(o)) {
        if(lv_obj_has_flag(o, LV_OBJ_FLAG_HIDDEN)) return false;
    }
    return true;
}

// Positions are those of the last layout pass, so after a change of text or size the layout has to
// be updated before this is read. Both corners belong to the area.
lv_area_t coords(lv_obj_t * obj)
{
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    return a;
}

// Shared edges count as inside. On a screen 800 wide, whose x2 is 799, a box ending at 799 passes
// and one ending at 800 does not.
bool inside(const lv_area_t & in, const lv_area_t & out)
{
    return in.x1 >= out.x1 && in.y1 >= out.y1 && in.x2 <= out.x2 && in.y2 <= out.y2;
}

// Corners are inclusive, so a single shared pixel column or row is an overlap, while a box ending
// at x 99 and its neighbour starting at 100 are apart.
bool overlap(const lv_area_t & a, const lv_area_t & b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

std::string str(const lv_area_t & a)
{
    std::ostringstream s;
    s << "(" << a.x1 << "," << a.y1 << ")-(" << a.x2 << "," << a.y2 << ")";
    return s.str();
}

/* What the label draws: its lines as the label wraps them, without the blanks that end the text
 * (they draw nothing). */
lv_area_t text_extent(lv_obj_t * label)
{
    // Works on a copy, so the label keeps its text. One character is left even when the text is
    // all blanks.
    std::string text = lv_label_get_text(label);
    while(text.size() > 1 && text.back() == ' ') text.pop_back();
    lv_area_t content;
    lv_obj_get_content_coords(label, &content);
    // A label sized to its content breaks only at newlines, so it is measured with no width limit;
    // one with a width of its own wraps at its content width, and has to be measured with that
    // width to get the same lines.
    const bool fixed_width = lv_obj_get_style_width(label, LV_PART_MAIN) != LV_SIZE_CONTENT;
    // With recolouring on, markup such as "#D70000 " is not drawn. Measured without the flag it
    // would count as text and make the extent too wide.
    const lv_text_flag_t flags = lv_label_get_recolor(label) ? LV_TEXT_FLAG_RECOLOR : LV_TEXT_FLAG_NONE;
    lv_point_t size;
    lv_txt_get_size(&size, text.c_str(), lv_obj_get_style_text_font(label, LV_PART_MAIN),
                    lv_obj_get_style_text_letter_space(label, LV_PART_MAIN),
                    lv_obj_get_style_text_line_space(label, LV_PART_MAIN),
                    fixed_width ? lv_area_get_width(&content) : LV_COORD_MAX, flags);
    // The 1 is taken off because corners are inclusive: text 50 wide starting at x 10 ends at 59.
    return {content.x1, content.y1, static_cast<lv_coord_t>(content.x1 + size.x - 1),
            static_cast<lv_coord_t>(content.y1 + size.y - 1)};
}

// lv_obj_has_class also matches derived classes, so a list's buttons count as buttons. A class
// missing here is neither measured nor tapped by the tests below.
bool is_control(lv_obj_t * obj)
{
    return lv_obj_has_class(obj, &lv_btn_class) || lv_obj_has_class(obj, &lv_switch_class) ||
           lv_obj_has_class(obj, &lv_dropdown_class) || lv_obj_has_class(obj, &lv_textarea_class) ||
           lv_obj_has_class(obj, &lv_btnmatrix_class);
}

// The walk starts at the parent, so an object is not its own ancestor.
bool is_ancestor(lv_obj_t * maybe, lv_obj_t * obj)
{
    for(lv_obj_t * o = lv_obj_get_parent(obj); o != nullptr; o = lv_obj_get_parent(o)) {
        if(o == maybe) return true;
    }
    return false;
}

/* A text or a control, in sight or a scroll away: its area, and the part of it that its ancestors
 * let through now (in_view unless none). */
struct Item {
    // Not unique among items: a button matrix gives one item per visible key, all with the same
    // object.
    lv_obj_t * obj;
    // Unclipped screen coordinates: the drawn extent of a text, the rectangle of one key, or the
    // whole box of another control.
    lv_area_t area;
    // Meaningful only while in_view is true; when an ancestor cuts everything off, the walk stops
    // early and leaves an unfinished result here.
    lv_area_t shown;
    bool text;
    // Set by add_item(); the value given when the item is built is a placeholder.
    bool in_view;
};

bool add_item(Item item, std::vector<Item> & out);

// Declared ahead because gather() needs the keys before the function is defined, further down
// beside key_units().
std::vector<lv_area_t> keys_of(lv_obj_t * matrix);

/* The part of area its ancestors let through. With scrolling, a box that scrolls up and down cuts
 * nothing off below or above, nor do the boxes around it: what it hides there is a scroll away. */
bool shown_part(lv_obj_t * obj, const lv_area_t & area, lv_area_t & shown, bool scrolling = false)
{
    shown = area;
    bool scrolled_away = false;
    // Clipping starts at the parent; the object's own box does not cut the area.
    for(lv_obj_t * o = lv_obj_get_parent(obj); o != nullptr; o = lv_obj_get_parent(o)) {
        lv_area_t clip = coords(o);
        // Stays set once a vertically scrolling box is met, so outer boxes stop cutting above and
        // below as well. A row at y 900 in a panel that ends at y 439 thus counts as reachable,
        // but its sides are still cut by each ancestor.
        scrolled_away |=
            scrolling && lv_obj_get_scroll_dir(o) & LV_DIR_VER && lv_obj_has_flag(o, LV_OBJ_FLAG_SCROLLABLE);
        if(scrolled_away) {
            clip.y1 = LV_COORD_MIN;
            clip.y2 = LV_COORD_MAX;
        }
        // Narrows shown in place, one ancestor at a time, and gives up at the first with nothing
        // in common.
        if(!_lv_area_intersect(&shown, &shown, &clip)) return false;
    }
    return true;
}

bool reachable(lv_obj_t * obj, const lv_area_t & area)
{
    lv_area_t part;
    return shown_part(obj, area, part, true);
}

/* Gathers an item a scroll can bring into view; and one wholly past the side of a box that never
 * scrolls sideways, which no scroll can, when that box itself is. */
bool add_item(Item item, std::vector<Item> & out)
{
    lv_obj_t * parent = lv_obj_get_parent(item.obj);
    // An unreachable item is dropped if it has no parent, if its parent scrolls sideways, or if
    // the parent is out of reach too, as with controls on a tab page that is scrolled aside. What
    // remains is kept on purpose, so that the checks below report it instead of overlooking it.
    if(!reachable(item.obj, item.area) &&
       (parent == nullptr || lv_obj_get_scroll_dir(parent) & LV_DIR_HOR || !reachable(parent, coords(parent)))) {
        return false;
    }
    item.in_view = shown_part(item.obj, item.area, item.shown);
    out.push_back(item);
    return true;
}

// Walks depth first and appends to out; obj itself is not gathered. A hidden child is skipped with
// its whole subtree. The walk goes on below controls too, so a button's label becomes an item of
// its own.
void gather(lv_obj_t * obj, std::vector<Item> & out)
{
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) {
        lv_obj_t * child = lv_obj_get_child(obj, static_cast<int32_t>(i));
        if(!visible(child)) continue;
        // The label inside a text area is left out, since the text area stands for it as a control
        // and scrolls its text by itself.
        const bool text = lv_obj_has_class(child, &lv_label_class) && lv_obj_get_parent(child) != nullptr &&
                          !lv_obj_has_class(lv_obj_get_parent(child), &lv_textarea_class);
        if(lv_obj_has_class(child, &lv_btnmatrix_class)) {
            /* A matrix is its keys: a tab bar leaves room beside its tabs for other buttons. */
            for(const lv_area_t & key : keys_of(child)) add_item({child, key, {}, false, false}, out);
        }
        else if(text || is_control(child)) {
            // A text counts with what it draws and not with its label's box, so a wide label
            // holding a short word does not collide with what stands in its empty part.
            add_item({child, text ? text_extent(child) : coords(child), {}, text, false}, out);
        }
        gather(child, out);
    }
}

std::string describe(const Item & item)
{
    if(item.text) return std::string("\"") + lv_label_get_text(item.obj) + "\"";
    if(lv_obj_has_class(item.obj, &lv_switch_class)) return "a switch";
    if(lv_obj_has_class(item.obj, &lv_dropdown_class)) return "a dropdown";
    if(lv_obj_has_class(item.obj, &lv_textarea_class)) return "a text area";
    if(lv_obj_has_class(item.obj, &lv_btnmatrix_class)) return "a button matrix";
    // A button is named by its first child when that is a label, so a failure message tells which
    // button it was.
    lv_obj_t * label = lv_obj_get_child(item.obj, 0);
    if(label != nullptr && lv_obj_has_class(label, &lv_label_class)) {
        return std::string("button \"") + lv_label_get_text(label) + "\"";
    }
    return "a button";
}

/* Texts whole in their own box, their parent and the screen; no text over another text or over
 * a control it does not belong to. Texts in a box that scrolls may leave it downwards. */
void expect_texts_whole_and_apart(lv_obj_t * root, const lv_area_t & screen)
{
    std::vector<Item> items;
    gather(root, items);
    for(const Item & a : items) {
        if(!a.text) continue;
        // First check: the drawn text against the label's own content box, which catches a label
        // too small for its wrapped lines.
        lv_area_t box;
        lv_obj_get_content_coords(a.obj, &box);
        EXPECT_TRUE(inside(a.area, box)) << describe(a) << " " << str(a.area) << " is cut by its box " << str(box);
        lv_obj_t * parent = lv_obj_get_parent(a.obj);
        lv_area_t outer = coords(parent);
        // The bottom limit is lifted for a parent that scrolls up and down. LV_COORD_MAX then also
        // serves as the mark that skips the screen check below, as such a text may lie under the
        // screen's edge until scrolled.
        if(lv_obj_get_scroll_dir(parent) & LV_DIR_VER && lv_obj_has_flag(parent, LV_OBJ_FLAG_SCROLLABLE)) {
            outer.y2 = LV_COORD_MAX;
        }
        EXPECT_TRUE(inside(a.area, outer))
            << describe(a) << " " << str(a.area) << " is cut by its parent " << str(outer);
        if(outer.y2 != LV_COORD_MAX) {
            EXPECT_TRUE(inside(a.area, screen)) << describe(a) << " " << str(a.area) << " leaves the screen";
        }
    }
    for(size_t i = 0; i < items.size(); i++) {
        // Starting at i + 1 compares each pair once and no item with itself.
        for(size_t j = i + 1; j < items.size(); j++) {
            const Item & a = items[i];
            const Item & b = items[j];
            // Two controls are not compared with each other; at least one of the pair has to be a
            // text.
            if(!a.text && !b.text) continue;
            // A label lies on its own button by design, so a text and its container are no
            // overlap.
            if(is_ancestor(a.obj, b.obj) || is_ancestor(b.obj, a.obj)) continue;
            /* Rows that scrolled out of sight are compared where they are, among themselves. */
            const bool siblings = lv_obj_get_parent(a.obj) == lv_obj_get_parent(b.obj);
            if(!siblings && !(a.in_view && b.in_view)) continue;
            // Siblings move together when their box scrolls, so their full areas can be compared
            // even out of sight. Others are compared by their clipped parts: a row partly scrolled
            // under the status bar shares coordinates with the bar's text, but is not drawn there.
            EXPECT_FALSE(siblings ? overlap(a.area, b.area) : overlap(a.shown, b.shown))
                << describe(a) << " " << str(a.area) << " and " << describe(b) << " " << str(b.area) << " overlap";
        }
    }
}

/* The keypad's Enter is two keys wide; every other key one. */
uint32_t key_units(const char * key)
{
    return std::strcmp(key, "Enter") == 0 ? 2 : 1;
}

/* Keys of a button matrix, laid out as the matrix lays them: rows split the content height,
 * keys share their row by their width units. */
std::vector<lv_area_t> keys_of(lv_obj_t * matrix)
{
    lv_area_t content;
    lv_obj_get_content_coords(matrix, &content);
    const char ** map = lv_btnmatrix_get_map(matrix);
    const lv_coord_t gap_x = lv_obj_get_style_pad_column(matrix, LV_PART_MAIN);
    const lv_coord_t gap_y = lv_obj_get_style_pad_row(matrix, LV_PART_MAIN);
    // Begins with one empty row so that rows.back() is valid for the first key. A "\n" entry in
    // the map opens the next row, and an empty string ends the map.
    std::vector<std::vector<const char *>> rows(1);
    for(size_t i = 0; map[i] != nullptr && map[i][0] != '\0'; i++) {
        if(std::strcmp(map[i], "\n") == 0) rows.emplace_back();
        else rows.back().push_back(map[i]);
    }
    std::vector<lv_area_t> keys;
    // Whole-number division: 4 rows in a height of 200 with gaps of 8 give (200 - 24) / 4 = 44
    // each. Pixels left over stay unused at the bottom.
    const lv_coord_t row_h = static_cast<lv_coord_t>(
        (lv_area_get_height(&content) - gap_y * (lv_coord_t)(rows.size() - 1)) / (lv_coord_t)rows.size());
    // Counts as the matrix numbers its buttons: on across rows, without the "\n" entries but with
    // hidden keys. Skipping hidden ones would read the flags of the wrong key.
    uint16_t id = 0;
    for(size_t r = 0; r < rows.size(); r++) {
        uint32_t units = 0;
        for(const char * key : rows[r]) units += key_units(key);
        const lv_coord_t free_w =
            static_cast<lv_coord_t>(lv_area_get_width(&content) - gap_x * (lv_coord_t)(rows[r].size() - 1));
        lv_coord_t x = content.x1;
        for(size_t k = 0; k < rows[r].size(); k++, id++) {
            // With a free width of 400, a row of two plain keys and Enter has 4 units, which makes
            // the keys 100, 100 and 200 wide.
            const lv_coord_t w = static_cast<lv_coord_t>(free_w * key_units(rows[r][k]) / units);
            const lv_coord_t y = static_cast<lv_coord_t>(content.y1 + r * (row_h + gap_y));
            // A hidden key is left out of the result but still takes up its width, because x moves
            // on below either way.
            if(!lv_btnmatrix_has_btn_ctrl(matrix, id, LV_BTNMATRIX_CTRL_HIDDEN)) {
                keys.push_back({x, y, static_cast<lv_coord_t>(x + w - 1), static_cast<lv_coord_t>(y + row_h - 1)});
            }
            x = static_cast<lv_coord_t>(x + w + gap_x);
        }
    }
    return keys;
}

// The area that reacts to a finger, which may be larger than what is drawn: a button 30 wide with
// a click padding of 10 takes touches over 50. LVGL allocates spec_attr only on demand, so null
// means no padding was set.
lv_area_t touch_area(lv_obj_t * obj)
{
    lv_area_t a = coords(obj);
    const lv_coord_t ext = obj->spec_attr != nullptr ? obj->spec_attr->ext_click_pad : 0;
    return {static_cast<lv_coord_t>(a.x1 - ext), static_cast<lv_coord_t>(a.y1 - ext),
            static_cast<lv_coord_t>(a.x2 + ext), static_cast<lv_coord_t>(a.y2 + ext)};
}

// Uses non-fatal checks, so one run reports each control that is too small and not just the first.
void expect_finger_sized(const lv_area_t & a, const std::string & what)
{
    EXPECT_GE(lv_area_get_width(&a), LB_DEMO_GUI_MIN_TOUCH) << what << " " << str(a);
    EXPECT_GE(lv_area_get_height(&a), LB_DEMO_GUI_MIN_TOUCH) << what << " " << str(a);
}

/* Buttons, switches, dropdowns and keys: big enough for a finger and, once their box is scrolled to
 * them, wholly on the screen; keys hold their labels. */
void expect_controls_touchable(lv_obj_t * root, const lv_area_t & screen)
{
    std::vector<Item> items;
    gather(root, items);
    // A matrix comes once per key in items, but is checked as a whole the first time it is met.
    std::vector<lv_obj_t *> seen;
    for(const Item & item : items) {
        lv_obj_t * obj = item.obj;
        if(item.text || std::find(seen.begin(), seen.end(), obj) != seen.end()) continue;
        seen.push_back(obj);
        /* A box that never scrolls sideways must hold its controls across: nothing brings the rest
         * into view. */
        const lv_area_t box = coords(lv_obj_get_parent(obj));
        if(!(lv_obj_get_scroll_dir(lv_obj_get_parent(obj)) & LV_DIR_HOR)) {
            EXPECT_TRUE(coords(obj).x1 >= box.x1 && coords(obj).x2 <= box.x2)
                << describe(item) << " " << str(coords(obj)) << " runs past the side of " << str(box);
        }
        // A text area has only its sides checked; the scroll, screen and size checks below are for
        // the other controls.
        if(lv_obj_has_class(obj, &lv_textarea_class)) continue;
        // Moves the page for real and leaves it there. From here on item.area is out of date,
        // which is why coords() and keys_of() are asked again, and a later check in the same test
        // starts from the scrolled position.
        lv_obj_scroll_to_view_recursive(obj, LV_ANIM_OFF);
        lv_obj_update_layout(obj);
        const std::string what = describe(item);
        EXPECT_TRUE(inside(coords(obj), screen)) << what << " " << str(coords(obj)) << " is off the screen";
        if(!lv_obj_has_class(obj, &lv_btnmatrix_class)) {
            expect_finger_sized(touch_area(obj), what);
            continue;
        }
        const char ** map = lv_btnmatrix_get_map(obj);
        const std::vector<lv_area_t> keys = keys_of(obj);
        // Index into keys, which holds no hidden keys. The loop skips blank " " entries to keep in
        // step, so this relies on the blank keys of a matrix being hidden ones.
        size_t shown = 0;
        for(size_t i = 0; map[i] != nullptr && map[i][0] != '\0'; i++) {
            if(std::strcmp(map[i], "\n") == 0 || std::strcmp(map[i], " ") == 0) continue;
            ASSERT_LT(shown, keys.size());
            const lv_area_t & key = keys[shown++];
            expect_finger_sized(key, std::string("key ") + map[i]);
            lv_point_t text;
            // Measured unwrapped on one line and without letter spacing, then held against the
            // width of the key.
            lv_txt_get_size(&text, map[i], lv_obj_get_style_text_font(obj, LV_PART_ITEMS), 0, 0, LV_COORD_MAX,
                            LV_TEXT_FLAG_NONE);
            EXPECT_LE(text.x, lv_area_get_width(&key)) << "key " << map[i] << " does not hold its label";
        }
    }
}

// Each test calls start() first, then open_tool() and show_tab() as needed, because ctx is null
// until start() has run the GUI.
class SorvikLayout : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        const Size s = GetParam();
        harness = std::make_unique<gfx_test::Harness>(s.w, s.h);
        window.hor_res = static_cast<int16_t>(s.w);
        window.ver_res = static_cast<int16_t>(s.h);
        // Inclusive corners again: 800x480 becomes (0,0)-(799,479).
        screen = {0, 0, static_cast<lv_coord_t>(s.w - 1), static_cast<lv_coord_t>(s.h - 1)};
    }
    // Writes the catalogue into the temporary folder, starts the GUI on it and ends on the list
    // screen. peripheral is an extra TOML line for the benchmark, empty in most tests.
    void start(const std::string & peripheral = "")
    {
        config = dir.write("config.toml", sixteen_options(dir.path(), peripheral));
        ASSERT_EQ(lb_demo_gui(window.hor_res, window.ver_res, &window, config.c_str()), 0);
        ctx = lb_demo_gui_context();
        // Long enough to get past the splash, whose second tick reads the catalogue and shows the
        // list.
        harness->run(2100);
        ASSERT_EQ(lv_scr_act(), ctx->list_screen->screen);
    }
    // Opens the first benchmark by calling the GUI's functions directly, not by a click in the
    // list, so the layout tests do not depend on where the list's button is.
    void open_tool()
    {
        ctx->tool_screen->bench = ctx->config.bench_list;
        lb_demo_gui_set_tool(ctx, ctx->config.bench_list);
        lv_disp_load_scr(ctx->tool_screen->screen);
        harness->run(50);
    }
    // The change of tab is made without animation, and its event is sent by hand so that the
    // handlers run as they would after a tap on the tab.
    void show_tab(uint16_t tab)
    {
        lv_tabview_set_act(ctx->tool_screen->tabview, tab, LV_ANIM_OFF);
        lv_event_send(ctx->tool_screen->tabview, LV_EVENT_VALUE_CHANGED, nullptr);
        harness->run(50);
    }
    // ctx is still null if start() never got that far, and then there is no GUI to shut down. The
    // GUI goes first, while the harness and its display still exist.
    void TearDown() override
    {
        if(ctx != nullptr) lb_demo_gui_exit();
        harness.reset();
    }
    // Presses the middle of the area, (149,69) for (100,50)-(199,89), and runs the GUI between
    // press and release so that it sees both states.
    void tap(const lv_area_t & a)
    {
        harness->press(static_cast<lv_coord_t>((a.x1 + a.x2) / 2), static_cast<lv_coord_t>((a.y1 + a.y2) / 2));
        harness->run(30);
        harness->release();
        harness->run(30);
    }

    // Declared first and therefore destroyed last, so the folder with the configuration and the
    // logs outlasts the harness.
    test_support::TempDir dir;
    // A member, so the pointer handed to lb_demo_gui() stays valid for the whole test.
    std::string config;
    std::unique_ptr<gfx_test::Harness> harness;
    fbdev_window window{};
    lb_demo_gui_ctx * ctx = nullptr;
    lv_area_t screen{};
};

TEST_P(SorvikLayout, ToolListAndItsStatusBarWithATwoLineError)
{
    start();
    lv_obj_update_layout(lv_scr_act());
    expect_texts_whole_and_apart(lv_scr_act(), screen);
    expect_controls_touchable(lv_scr_act(), screen);

    lv_obj_t * status = ctx->list_screen->status_label;
    lb_demo_gui_set_status(status, "#D70000 ERROR!! Reading the configuration file failed. #Please confirm whether the "
                                   "configuration file is correct.#");
    lv_obj_update_layout(status);
    const lv_area_t text = text_extent(status);
    // Two line heights prove that the message wrapped, so the checks that follow really cover the
    // two-line case.
    EXPECT_GE(lv_area_get_height(&text), 2 * lv_font_get_line_height(lb_demo_gui_font(ctx))) << "one line only";
    lv_area_t bar;
    lv_obj_get_content_coords(lv_obj_get_parent(status), &bar);
    // Lets the last line reach into the bottom padding, up to two pixels above the bar's lower
    // edge.
    bar.y2 = static_cast<lv_coord_t>(coords(lv_obj_get_parent(status)).y2 - 2);
    EXPECT_TRUE(inside(text, bar)) << "status text " << str(text) << " in the bar " << str(bar);
    expect_texts_whole_and_apart(lv_scr_act(), screen);
}

/* The bar's text whole inside it (its last line may use the bottom padding), the bar on the screen
 * and no more than a quarter of it, and the content above ending where the bar begins. */
void expect_status_whole(lv_obj_t * status, lv_obj_t * above, const lv_area_t & screen)
{
    lv_obj_update_layout(status);
    lv_obj_t * bar = lv_obj_get_parent(status);
    const lv_area_t text = text_extent(status);
    lv_area_t room;
    lv_obj_get_content_coords(bar, &room);
    room.y2 = static_cast<lv_coord_t>(coords(bar).y2 - 2);
    EXPECT_TRUE(inside(text, room)) << "status text " << str(text) << " in the bar " << str(room);
    EXPECT_TRUE(inside(coords(bar), screen)) << str(coords(bar));
    const lv_area_t bar_area = coords(bar);
    // Multiplied out to avoid rounding: on a screen 480 high the bar may take up to 120.
    EXPECT_LE(lv_area_get_height(&bar_area) * 4, lv_area_get_height(&screen)) << str(bar_area);
    // Strictly less, because y2 is the last row of the screen above and y1 the first row of the
    // bar.
    EXPECT_LT(coords(above).y2, coords(bar).y1) << "the screen above runs under the bar";
}

/* Outcomes that name a folder, a log file or the place of a fault, as long as they come. */
TEST_P(SorvikLayout, LongOutcomesAreWholeInAStatusBarThatGrowsAndShrinksBack)
{
    const std::string folder = "/home/operator/benchmark_results/board-07/run-archive";
    const std::string saved = "#06418C The tool is stopped.# #D70000 It exited with status 1.# #06418C Saved to " +
                              folder + "/sysbench-cpu_04-01-2027_02-55.log#";
    const std::string unsaved =
        "#06418C The tool is stopped.# #D70000 It was ended by signal 9 (Killed).# #D70000 ERROR!! The result "
        "could not be saved: " +
        folder + ": Read-only file system.#";
    const std::string fault = "#D70000 ERROR!! Reading the configuration file failed. #Please confirm whether the "
                              "configuration file is correct.#D70000  The fault is at line 15 of "
                              "/usr/share/benchmark_demo/tolv_bench_config.toml: tool 1 (sysbench-cpu), option 1 "
                              "(Threads), key current_value.#";
    start();
    open_tool();
    show_tab(LB_DEMO_GUI_MEASUREMENT_TAB);
    lv_obj_t * tabview = ctx->tool_screen->tabview;
    lv_obj_update_layout(tabview);
    const lv_area_t tabview_before = coords(tabview);
    // Each outcome replaces the one before without clearing it, so the bar has to resize from one
    // long text to the next.
    for(const std::string & outcome : {saved, unsaved, fault}) {
        lb_demo_gui_set_status(ctx->tool_screen->status_label, outcome.c_str());
        expect_status_whole(ctx->tool_screen->status_label, tabview, screen);
        lv_obj_update_layout(lv_scr_act());
        expect_texts_whole_and_apart(lv_scr_act(), screen);
        expect_controls_touchable(lv_scr_act(), screen);
    }
    // A null text clears the status, after which the tab view must get back exactly the rectangle
    // it had before the first outcome.
    lb_demo_gui_set_status(ctx->tool_screen->status_label, nullptr);
    lv_obj_update_layout(tabview);
    const lv_area_t tabview_after = coords(tabview);
    EXPECT_EQ(str(tabview_after), str(tabview_before)) << "the screen above is not given back its room";

    lv_disp_load_scr(ctx->list_screen->screen);
    harness->run(50);
    lb_demo_gui_set_status(ctx->list_screen->status_label, fault.c_str());
    // Index -1 is the last child, a fallback in case the loop finds no list widget among the
    // screen's children.
    lv_obj_t * list = lv_obj_get_child(ctx->list_screen->screen, -1);
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(ctx->list_screen->screen); i++) {
        lv_obj_t * child = lv_obj_get_child(ctx->list_screen->screen, static_cast<int32_t>(i));
        if(lv_obj_has_class(child, &lv_list_class)) list = child;
    }
    expect_status_whole(ctx->list_screen->status_label, list, screen);
    lv_obj_update_layout(lv_scr_act());
    expect_texts_whole_and_apart(lv_scr_act(), screen);
}

TEST_P(SorvikLayout, BothTabsOfASixteenOptionToolWithEveryEditorOpenInTurn)
{
    start();
    open_tool();
    lv_obj_t * panel = ctx->tool_screen->options_panel;
    lv_obj_update_layout(panel);
    expect_texts_whole_and_apart(lv_scr_act(), screen);
    expect_controls_touchable(lv_scr_act(), screen);
    // Masks the left and right bits; zero means neither direction is allowed.
    EXPECT_EQ(lv_obj_get_scroll_dir(panel) & LV_DIR_HOR, 0) << "the options panel scrolls sideways";

    /* Each dropdown's list, opened over the screen: whole, and as wide as its values. */
    std::vector<lv_obj_t *> dropdowns;
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(panel); i++) {
        lv_obj_t * child = lv_obj_get_child(panel, static_cast<int32_t>(i));
        if(lv_obj_has_class(child, &lv_dropdown_class)) dropdowns.push_back(child);
    }
    // Without this the loop below would pass on a panel that shows no dropdown at all.
    ASSERT_FALSE(dropdowns.empty());
    for(lv_obj_t * dd : dropdowns) {
        // Scrolled into view first, because the list opens next to its dropdown and could not be
        // whole on the screen if that were out of sight.
        lv_obj_scroll_to_view_recursive(dd, LV_ANIM_OFF);
        lv_dropdown_open(dd);
        lv_obj_t * list = lv_dropdown_get_list(dd);
        lv_obj_update_layout(list);
        EXPECT_TRUE(inside(coords(list), screen)) << "list " << str(coords(list));
        lv_area_t content;
        lv_obj_get_content_coords(list, &content);
        lv_point_t widest;
        lv_txt_get_size(&widest, "fastest", lv_obj_get_style_text_font(list, LV_PART_MAIN), 0, 0, LV_COORD_MAX,
                        LV_TEXT_FLAG_NONE);
        EXPECT_LE(widest.x, lv_area_get_width(&content)) << "list entries are cut";
        /* Where the entries are drawn, as the list opened for the first time. */
        const lv_area_t entries = text_extent(lv_obj_get_child(list, 0));
        EXPECT_TRUE(entries.x1 >= content.x1 && entries.x2 <= content.x2)
            << "list entries " << str(entries) << " run out of " << str(content);
        // Closed before the next one opens, so no list lies over the screen when the other tab is
        // measured.
        lv_dropdown_close(dd);
    }

    show_tab(LB_DEMO_GUI_MEASUREMENT_TAB);
    lv_obj_update_layout(lv_scr_act());
    expect_texts_whole_and_apart(lv_scr_act(), screen);
    expect_controls_touchable(lv_scr_act(), screen);
    /* The command line wraps and reads whole in its box, which does not scroll sideways. */
    lv_obj_t * cmdline = ctx->tool_screen->measure_widgets->cmdline_label;
    lv_area_t box = coords(lv_obj_get_parent(cmdline));
    const lv_area_t text = text_extent(cmdline);
    EXPECT_TRUE(inside(text, box)) << str(text) << " in " << str(box);
    EXPECT_GE(lv_area_get_height(&text), 2 * lv_font_get_line_height(lb_demo_gui_font(ctx))) << "one line only";
    // Nothing left to scroll to on the right means that no part of the command line sticks out
    // sideways.
    EXPECT_LE(lv_obj_get_scroll_right(lv_obj_get_parent(cmdline)), 0);
}

TEST_P(SorvikLayout, PeripheralErrorFillsTwoStatusLinesBesideTheFrame)
{
    start("peripheral = [\"Ethernet\"]\n");
    open_tool();
    lv_obj_t * status = ctx->tool_screen->status_label;
    // Makes sure the error is there before it is measured; another status text would make the size
    // checks meaningless.
    ASSERT_NE(std::string(lv_label_get_text(status)).find("ERROR!!"), std::string::npos);
    lv_obj_update_layout(status);
    const lv_area_t text = text_extent(status);
    EXPECT_GE(lv_area_get_height(&text), 2 * lv_font_get_line_height(lb_demo_gui_font(ctx)));
    EXPECT_TRUE(inside(text, coords(lv_obj_get_parent(status)))) << str(text);
    expect_texts_whole_and_apart(lv_scr_act(), screen);
}

TEST_P(SorvikLayout, ExitDialogShowsItsTextAndFourButtonsWithoutScrolling)
{
    start();
    open_tool();
    lv_event_send(ctx->tool_screen->quit_btn, LV_EVENT_CLICKED, nullptr);
    // A modal message box sits on a backdrop in the top layer, so the box is the first child of
    // that layer's first child.
    lv_obj_t * box = lv_obj_get_child(lv_obj_get_child(lv_layer_top(), 0), 0);
    ASSERT_TRUE(box != nullptr && lv_obj_has_class(box, &lv_msgbox_class));
    lv_obj_update_layout(box);
    EXPECT_TRUE(inside(coords(box), screen)) << str(coords(box));
    EXPECT_EQ(lv_obj_get_scroll_y(box), 0);
    lv_area_t inner;
    lv_obj_get_content_coords(box, &inner);
    inner.y2 = static_cast<lv_coord_t>(coords(box).y2 - 2);
    EXPECT_TRUE(inside(coords(lv_msgbox_get_btns(box)), inner)) << "the buttons are below the box";
    EXPECT_TRUE(inside(text_extent(lv_msgbox_get_text(box)), coords(box)));
    expect_texts_whole_and_apart(box, screen);
    expect_controls_touchable(box, screen);
}

TEST_P(SorvikLayout, TapsOnEveryControlAndASidewaysSwipeLeaveThePageWhereItWas)
{
    start();
    open_tool();
    for(const uint16_t tab : {LB_DEMO_GUI_CONFIGURATION_TAB, LB_DEMO_GUI_MEASUREMENT_TAB}) {
        show_tab(tab);
        lv_obj_t * page =
            tab == LB_DEMO_GUI_CONFIGURATION_TAB ? ctx->tool_screen->config_tab : ctx->tool_screen->measure_tab;
        std::vector<Item> items;
        gather(page, items);
        int tapped = 0;
        for(const Item & item : items) {
            if(item.text || !lv_obj_has_flag(item.obj, LV_OBJ_FLAG_CLICKABLE)) continue;
            lv_area_t spot;
            // Asked anew for each item, since earlier taps may have moved things, and only the
            // visible part is tapped. Controls out of sight are passed over: scrolling to them
            // would spoil the check that the page stays put.
            if(!shown_part(item.obj, coords(item.obj), spot)) continue;
            tap(spot);
            ++tapped;
            /* Start runs the tool; its end is awaited so nothing runs past the test. */
            ASSERT_TRUE(test_support::wait_for([&] {
                harness->run(100);
                return ctx->tool_screen->running == 0;
            }));
            // An open list would lie over other controls and catch the taps meant for them.
            if(lv_obj_has_class(item.obj, &lv_dropdown_class) && lv_dropdown_is_open(item.obj))
                lv_dropdown_close(item.obj);
            EXPECT_EQ(lv_obj_get_scroll_x(page), 0) << describe(item);
            EXPECT_EQ(lv_obj_get_scroll_y(page), 0) << describe(item);
        }
        EXPECT_GT(tapped, 0) << "no control of the page was in view to be tapped";
        // A swipe to the left at three fifths of the height: on 800x480 from x 266 to x 99 at y
        // 287. A tab view that still scrolled sideways would follow it.
        const lv_coord_t y = static_cast<lv_coord_t>(screen.y2 * 3 / 5);
        harness->drag({static_cast<lv_coord_t>(screen.x2 / 3), y}, {static_cast<lv_coord_t>(screen.x2 / 8), y}, 10);
        // Gives a scroll animation time to end, so the position read next is the final one.
        harness->run(500);
        EXPECT_EQ(lv_obj_get_scroll_x(page), 0) << "swiped sideways";
        EXPECT_EQ(lv_tabview_get_tab_act(ctx->tool_screen->tabview), tab);
    }
}

// Each of the six tests runs once per size, which makes 24 cases.
INSTANTIATE_TEST_SUITE_P(Panels, SorvikLayout,
                         ::testing::Values(Size{800, 480}, Size{1024, 600}, Size{1280, 720}, Size{1920, 1080}));

} // namespace
