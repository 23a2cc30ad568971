#include "screen_twin.h"

#include "orvane_test/gfx_harness.h"
#include "shared_assets.h"
#include "sorvik/gui/lb_demo_gui.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace sorvik_e2e {

namespace {

/* Fake time the twin is given after a touch: longer than any scroll, fade or list animation. */
constexpr uint32_t kTwinSettleMs = 1000;
/* A channel may differ this much between the two screens: both draw with the same code, so in
 * practice they are equal. */
constexpr int kChannelTolerance = 8;
/* Around a text area's cursor, for its anti-aliased edges. */
constexpr lv_coord_t kCursorMargin = 2;

lv_area_t coords_of(lv_obj_t * obj)
{
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    return a;
}

Point middle(const lv_area_t & a)
{
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
}

/* Inside every ancestor of obj: none has it scrolled or cut out of sight. */
bool wholly_in_sight(lv_obj_t * obj, const lv_area_t & area)
{
    for(lv_obj_t * o = lv_obj_get_parent(obj); o != nullptr; o = lv_obj_get_parent(o)) {
        const lv_area_t clip = coords_of(o);
        if(area.x1 < clip.x1 || area.y1 < clip.y1 || area.x2 > clip.x2 || area.y2 > clip.y2) return false;
    }
    return true;
}

} // namespace

struct ScreenTwin::Gui {
    gfx_test::Harness harness;
    fbdev_window window{};
    std::string catalogue;
    lb_demo_gui_ctx * ctx = nullptr;

    Gui(int w, int h, std::string copy)
        : harness(static_cast<lv_coord_t>(w), static_cast<lv_coord_t>(h)), catalogue(std::move(copy))
    {
        window.hor_res = static_cast<int16_t>(w);
        window.ver_res = static_cast<int16_t>(h);
        /* The pointer's cursor, as the program's display runtime shows it over everything. */
        lv_obj_t * cursor = lv_img_create(lv_disp_get_scr_act(harness.disp()));
        lv_img_set_src(cursor, &img_mouse_cursor);
        lv_indev_set_cursor(harness.indev(), cursor);
        if(lb_demo_gui(window.hor_res, window.ver_res, &window, catalogue.c_str()) == 0) ctx = lb_demo_gui_context();
        /* Past the splash, which reads the catalogue and shows the list. */
        harness.run(2100 + kTwinSettleMs);
    }
    ~Gui()
    {
        if(ctx != nullptr) lb_demo_gui_exit();
    }

    void settle() { harness.run(kTwinSettleMs); }

    lb_demo_option_info * option(int n) const
    {
        if(ctx == nullptr || ctx->tool_screen->bench == nullptr) return nullptr;
        lb_demo_option_info * o = ctx->tool_screen->bench->options;
        for(int i = 0; o != nullptr && i < n; i++) o = o->next;
        return o;
    }

    /* The panel's child that calls cb with this user data. */
    lv_obj_t * control(lv_event_cb_t cb, const void * user_data) const
    {
        lv_obj_t * panel = ctx != nullptr ? ctx->tool_screen->options_panel : nullptr;
        if(panel == nullptr) return nullptr;
        for(uint32_t i = 0; i < lv_obj_get_child_cnt(panel); i++) {
            lv_obj_t * child = lv_obj_get_child(panel, static_cast<int32_t>(i));
            if(lv_obj_get_event_user_data(child, cb) == user_data) return child;
        }
        return nullptr;
    }
};

ScreenTwin::ScreenTwin(SorvikApp & app, const std::string & catalogue) : app_(app)
{
    const std::string copy = files_.file("config.toml");
    std::filesystem::copy_file(catalogue.empty() ? app.config_path() : catalogue, copy);
    /* The screens look tools and probe commands up on PATH: the twin sees the program's. */
    const char * path = std::getenv("PATH");
    if(path != nullptr) test_path_ = path;
    setenv("PATH", app.program_path().c_str(), 1);
    gui_ = std::make_unique<Gui>(app.width(), app.height(), copy);
    if(gui_->ctx == nullptr) ADD_FAILURE() << "the twin could not build the screens";
}

ScreenTwin::~ScreenTwin()
{
    gui_.reset();
    if(test_path_.has_value()) {
        setenv("PATH", test_path_->c_str(), 1);
    }
    else {
        unsetenv("PATH");
    }
}

e2e::Frame ScreenTwin::frame() const
{
    /* The memory display holds 0x00RRGGBB words: in memory the program's B, G, R, X bytes. */
    const std::vector<uint32_t> & px = gui_->harness.frame();
    std::vector<uint8_t> bytes(px.size() * 4);
    std::memcpy(bytes.data(), px.data(), bytes.size());
    return e2e::Frame(static_cast<uint32_t>(app_.width()), static_cast<uint32_t>(app_.height()), std::move(bytes));
}

::testing::AssertionResult ScreenTwin::in_step(const char * what)
{
    gui_->settle();
    const e2e::Frame want = frame();
    /* Left out: a text area's cursor, which blinks on each one's own clock, and the pointer's
     * cursor wherever a touch the twin was not given left the program's. */
    std::vector<lv_area_t> left_out;
    lv_obj_t * panel = gui_->ctx->tool_screen->options_panel;
    for(uint32_t i = 0; panel != nullptr && i < lv_obj_get_child_cnt(panel); i++) {
        lv_obj_t * child = lv_obj_get_child(panel, static_cast<int32_t>(i));
        if(!lv_obj_has_class(child, &lv_textarea_class)) continue;
        lv_area_t cursor = reinterpret_cast<const lv_textarea_t *>(child)->cursor.area;
        lv_area_move(&cursor, child->coords.x1, child->coords.y1);
        lv_area_increase(&cursor, kCursorMargin, kCursorMargin);
        left_out.push_back(cursor);
    }
    const auto [px, py] = app_.program().pointer();
    for(const Point p : {Point{px, py}, pointer_}) {
        left_out.push_back({static_cast<lv_coord_t>(p.x), static_cast<lv_coord_t>(p.y),
                            static_cast<lv_coord_t>(p.x + img_mouse_cursor.header.w - 1),
                            static_cast<lv_coord_t>(p.y + img_mouse_cursor.header.h - 1)});
    }
    const auto compared = [&](int x, int y) {
        for(const lv_area_t & a : left_out) {
            if(x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2) return false;
        }
        return true;
    };
    size_t differing = 0;
    const auto same = [&](const e2e::Frame & f) {
        differing = 0;
        for(uint32_t y = 0; y < want.height(); y++) {
            for(uint32_t x = 0; x < want.width(); x++) {
                if(!e2e::near(f.at(x, y), want.at(x, y), kChannelTolerance) && compared(int(x), int(y))) differing++;
            }
        }
        return differing == 0;
    };
    if(app_.program().wait_for_frame(same)) return ::testing::AssertionSuccess();
    const char * shots = std::getenv("SORVIK_E2E_SHOTS");
    if(shots != nullptr) {
        want.save_png(std::string(shots) + "/twin.png");
        app_.program().frame().save_png(std::string(shots) + "/program.png");
    }
    return ::testing::AssertionFailure() << "after " << what << " the program's screen differs from the layout's in "
                                         << differing << " pixels";
}

::testing::AssertionResult ScreenTwin::open_tool(int n)
{
    lv_obj_t * list = nullptr;
    lv_obj_t * screen = gui_->ctx != nullptr ? gui_->ctx->list_screen->screen : nullptr;
    for(uint32_t i = 0; screen != nullptr && i < lv_obj_get_child_cnt(screen); i++) {
        lv_obj_t * child = lv_obj_get_child(screen, static_cast<int32_t>(i));
        if(lv_obj_has_class(child, &lv_list_class)) list = child;
    }
    /* Child 0 is the list's heading. */
    lv_obj_t * btn = list != nullptr ? lv_obj_get_child(list, n + 1) : nullptr;
    if(btn == nullptr) return ::testing::AssertionFailure() << "no tool " << n << " in the list";
    return touch(middle(coords_of(btn)));
}

::testing::AssertionResult ScreenTwin::touch(Point p)
{
    if(!p.valid()) return ::testing::AssertionFailure() << "nowhere to touch";
    app_.program().tap(p.x, p.y);
    pointer_ = p;
    gui_->harness.press(static_cast<lv_coord_t>(p.x), static_cast<lv_coord_t>(p.y));
    gui_->harness.release();
    return in_step("a touch");
}

::testing::AssertionResult ScreenTwin::drag(Point from, Point to)
{
    /* The program's drag: press, ten even steps, release, each a pointer sample of its own. */
    constexpr int kSteps = 10;
    app_.program().drag(from.x, from.y, to.x, to.y, kSteps);
    pointer_ = to;
    gfx_test::Harness & h = gui_->harness;
    h.press(static_cast<lv_coord_t>(from.x), static_cast<lv_coord_t>(from.y));
    for(int i = 1; i <= kSteps; i++) {
        h.press(static_cast<lv_coord_t>(from.x + (to.x - from.x) * i / kSteps),
                static_cast<lv_coord_t>(from.y + (to.y - from.y) * i / kSteps));
    }
    h.release();
    return in_step("a drag");
}

::testing::AssertionResult ScreenTwin::back()
{
    lv_obj_t * btn = gui_->ctx != nullptr ? gui_->ctx->tool_screen->back_btn : nullptr;
    if(btn == nullptr) return ::testing::AssertionFailure() << "no Back button";
    return touch(middle(coords_of(btn)));
}

::testing::AssertionResult ScreenTwin::scroll_options_to_end()
{
    lv_obj_t * panel = gui_->ctx != nullptr ? gui_->ctx->tool_screen->options_panel : nullptr;
    if(panel == nullptr) return ::testing::AssertionFailure() << "no options panel";
    /* A drag from the panel's own right margin, where no control takes the press, up past the
     * panel: the end stops both wherever the finger's throw would have carried each of them. */
    for(int attempt = 0; attempt < 4 && lv_obj_get_scroll_bottom(panel) > 0; attempt++) {
        const lv_area_t outer = coords_of(panel);
        lv_area_t inner;
        lv_obj_get_content_coords(panel, &inner);
        const int x = (inner.x2 + outer.x2) / 2;
        const ::testing::AssertionResult dragged = drag({x, inner.y2}, {x, 0});
        if(!dragged) return dragged;
    }
    if(lv_obj_get_scroll_bottom(panel) > 0) return ::testing::AssertionFailure() << "the panel did not reach its end";
    return ::testing::AssertionSuccess();
}

namespace {

Point in_sight(lv_obj_t * obj, const lv_area_t & area, const std::string & what)
{
    if(obj == nullptr) {
        ADD_FAILURE() << "no " << what;
        return {};
    }
    if(!wholly_in_sight(obj, area)) {
        ADD_FAILURE() << what << " is not wholly in sight";
        return {};
    }
    return middle(area);
}

} // namespace

Point ScreenTwin::switch_of(int option) const
{
    lv_obj_t * sw = gui_->control(lb_demo_gui_switch_event_cb, gui_->option(option));
    return in_sight(sw, sw != nullptr ? coords_of(sw) : lv_area_t{}, "switch of option " + std::to_string(option));
}

Point ScreenTwin::dropdown_of(int option) const
{
    lv_obj_t * dd = gui_->control(lb_demo_gui_dropdown_event_cb, gui_->option(option));
    return in_sight(dd, dd != nullptr ? coords_of(dd) : lv_area_t{}, "dropdown of option " + std::to_string(option));
}

Point ScreenTwin::entry_of(int option, int entry) const
{
    lv_obj_t * dd = gui_->control(lb_demo_gui_dropdown_event_cb, gui_->option(option));
    lv_obj_t * list = dd != nullptr ? lv_dropdown_get_list(dd) : nullptr;
    lv_obj_t * label = list != nullptr ? lv_obj_get_child(list, 0) : nullptr;
    if(label == nullptr || !lv_dropdown_is_open(dd)) {
        ADD_FAILURE() << "no open list of option " << option;
        return {};
    }
    /* Entries are the lines of the list's label, each with half the line space above and below. */
    lv_area_t text;
    lv_obj_get_content_coords(label, &text);
    const lv_coord_t line_h = lv_font_get_line_height(lv_obj_get_style_text_font(label, LV_PART_MAIN));
    const lv_coord_t pitch = static_cast<lv_coord_t>(line_h + lv_obj_get_style_text_line_space(list, LV_PART_MAIN));
    const lv_coord_t y = static_cast<lv_coord_t>(text.y1 + entry * pitch + line_h / 2);
    const lv_area_t band = {coords_of(list).x1, static_cast<lv_coord_t>(y - line_h / 2), coords_of(list).x2,
                            static_cast<lv_coord_t>(y + line_h / 2)};
    return in_sight(list, band, "entry " + std::to_string(entry) + " of option " + std::to_string(option));
}

Point ScreenTwin::text_area_of(int option) const
{
    lv_obj_t * ta = gui_->control(lb_demo_gui_textarea_ready_event_cb, gui_->option(option));
    return in_sight(ta, ta != nullptr ? coords_of(ta) : lv_area_t{}, "text area of option " + std::to_string(option));
}

Point ScreenTwin::key_of(int option, const std::string & key) const
{
    lv_obj_t * ta = gui_->control(lb_demo_gui_textarea_ready_event_cb, gui_->option(option));
    lv_obj_t * keypad = ta != nullptr ? gui_->control(lb_demo_gui_keypad_event_cb, ta) : nullptr;
    const std::string what = "key " + key + " of option " + std::to_string(option);
    if(keypad == nullptr) return in_sight(nullptr, {}, what);
    /* The matrix lays its keys out itself and keeps where it put each one. */
    const auto * matrix = reinterpret_cast<const lv_btnmatrix_t *>(keypad);
    const char ** map = lv_btnmatrix_get_map(keypad);
    uint16_t id = 0;
    for(size_t i = 0; map[i] != nullptr && map[i][0] != '\0'; i++) {
        if(std::strcmp(map[i], "\n") == 0) continue;
        if(key == map[i] && id < matrix->btn_cnt) {
            lv_area_t a = matrix->button_areas[id];
            lv_area_move(&a, keypad->coords.x1, keypad->coords.y1);
            return in_sight(keypad, a, what);
        }
        id++;
    }
    return in_sight(nullptr, {}, what);
}

std::string ScreenTwin::value_of(int option) const
{
    const lb_demo_option_info * o = gui_->option(option);
    return o != nullptr ? o->current_value : "";
}

} // namespace sorvik_e2e
