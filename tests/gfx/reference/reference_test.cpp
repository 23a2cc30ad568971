/*
 * Draws widget scenes and compares them with committed PNG pictures. Each test hands a picture
 * name, a screen size and a scene builder to check_scene, which creates the harness, calls the
 * builder, lets the screen settle, draws it and then compares the frame or, in update mode, writes
 * it as the new reference. Builders may run several times in one process, some at two screen
 * sizes, so data that LVGL keeps by pointer is static and set up so that a repeated call finds it
 * intact. Several builders scale their positions from a layout of 800 x 480.
 */
#include "orvane_test/gfx_harness.h"
#include "channel_diff.h"
#include "orvane_test/chart_scene.h"
#include "crowded_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <vector>
#include <string>

namespace {

using gfx_test::channel_diff;
using gfx_test::Harness;

/* Channels may differ by this much (anti-aliasing, rounding)... */
constexpr int kChannelTolerance = 24;
/* ...and this share of pixels may differ by more. */
constexpr double kMaxBadShare = 0.002;

// Only the exact value 1 switches to writing pictures; with the variable unset, empty or set to
// something else the comparison stays on.
bool updating()
{
    const char * v = std::getenv("ORVANE_UPDATE_REFERENCES");
    return v != nullptr && std::string(v) == "1";
}

// The fatal assertions below return from this function only, which is why it returns void. A test
// should do nothing after calling it that relies on the comparison having passed.
void check_scene(const std::string & name, lv_coord_t w, lv_coord_t hgt, const std::function<void(Harness &)> & build)
{
    Harness h(w, hgt);
    build(h);
    /* Let state transitions settle as they would on screen. */
    h.run(300);
    // Draws the settled state. The frame is read only after this, for writing as well as for
    // comparing.
    h.refresh();
    std::string path = std::string(REFERENCE_DIR) + "/" + name + ".png";
    if(updating()) {
        // In update mode nothing is compared: whatever was drawn becomes the reference, and the
        // test passes if the file could be written.
        ASSERT_TRUE(gfx_test::write_png(path, h.frame(), w, hgt)) << path;
        return;
    }
    std::vector<uint32_t> expected;
    int ew = 0, eh = 0;
    ASSERT_TRUE(gfx_test::read_png(path, expected, ew, eh)) << "missing reference " << path;
    // The dimensions are checked before the pixels because the loop uses one index for both
    // pictures: with another width, the same i would be a different position.
    ASSERT_EQ(ew, w);
    ASSERT_EQ(eh, hgt);
    size_t bad = 0;
    for(size_t i = 0; i < expected.size(); i++) {
        // A difference of exactly 24 still passes, 25 counts as bad. A pixel counts once, however
        // many of its channels are off.
        if(channel_diff(expected[i], h.frame()[i] & 0xFFFFFF) > kChannelTolerance) bad++;
    }
    // A share exactly at the limit passes. At 800 x 480 there are 384000 pixels, so 768 may be off
    // and 769 fail; at 1920 x 1080 the limit is 4147 pixels.
    if((double)bad / (double)expected.size() > kMaxBadShare) {
        // The process id keeps test processes that run side by side from overwriting each other's
        // picture.
        std::string got = ::testing::TempDir() + name + "_actual_" + std::to_string(getpid()) + ".png";
        gfx_test::write_png(got, h.frame(), w, hgt);
        FAIL() << bad << " pixels differ from " << path << "; this run drew " << got;
    }
}

/* Positions scale with the screen, sizes do not. */
void buttons_scene(Harness & h)
{
    // Coordinates are written for 800 x 480. At 1920 x 1080 the factors are 2.4 and 2.25, so the
    // button at (360, 40) lands at (864, 90).
    const double sx = h.width() / 800.0, sy = h.height() / 480.0;
    auto at = [&](lv_obj_t * o, int x, int y) {
        lv_obj_set_pos(o, (lv_coord_t)std::lround(x * sx), (lv_coord_t)std::lround(y * sy));
    };
    lv_obj_t * normal = lv_btn_create(h.scr());
    at(normal, 40, 40);
    lv_label_set_text(lv_label_create(normal), "Normal");

    lv_obj_t * disabled = lv_btn_create(h.scr());
    at(disabled, 200, 40);
    lv_label_set_text(lv_label_create(disabled), "Disabled");
    lv_obj_add_state(disabled, LV_STATE_DISABLED);

    lv_obj_t * pressed = lv_btn_create(h.scr());
    at(pressed, 360, 40);
    lv_label_set_text(lv_label_create(pressed), "Pressed");
    // The state is set by hand, so the pressed look needs no input device and lasts until the
    // picture is taken.
    lv_obj_add_state(pressed, LV_STATE_PRESSED);

    // LVGL objects keep a pointer to an added style, so it has to outlive the button. The flag
    // limits the set-up to one run however often the scene is built: calling lv_style_init on a
    // filled style would drop its properties without freeing them.
    static lv_style_t custom;
    static bool custom_ready = false;
    if(!custom_ready) {
        lv_style_init(&custom);
        lv_style_set_bg_color(&custom, lv_color_hex(0x2A289D));
        lv_style_set_radius(&custom, 3);
        custom_ready = true;
    }
    lv_obj_t * c = lv_btn_create(h.scr());
    lv_obj_add_style(c, &custom, 0);
    at(c, 520, 40);
    lv_label_set_text(lv_label_create(c), "Custom");

    lv_obj_t * box = lv_obj_create(h.scr());
    at(box, 40, 140);
    lv_obj_set_size(box, 200, 100);

    lv_obj_t * status = lv_label_create(h.scr());
    // With recolouring on, "#RRGGBB text#" becomes coloured text; without it the markup would be
    // drawn as ordinary characters.
    lv_label_set_recolor(status, true);
    lv_label_set_text(status, "Status: #C00000 an error text# and normal");
    at(status, 40, 290);
}

/* A round badge whose alpha fades over three pixels at its rim, as an anti-aliased picture
 * does: zooming must keep that edge smooth. (A rim cut at a threshold would show its own
 * pixel steps at any zoom, filtered or not.) */
const lv_img_dsc_t * badge_image()
{
    static std::vector<uint8_t> data;
    static lv_img_dsc_t dsc;
    // Filled on the first call only. The descriptor points into this vector, so it must not be
    // resized afterwards.
    if(data.empty()) {
        const int n = 64;
        const double rim = 28.0, fade = 3.0;
        data.assign((size_t)n * n * 4, 0);
        for(int y = 0; y < n; y++) {
            for(int x = 0; x < n; x++) {
                // The added half measures from the pixel's centre, which keeps the circle
                // symmetric about (32, 32), the corner where the four middle pixels meet.
                const double dist = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0);
                // Cover is full up to 26.5 px from the centre and zero from 29.5 px on. At the rim
                // of 28 px it is (29.5 - 28) / 3 = 0.5, stored as alpha 128.
                const double cover = std::clamp((rim + fade / 2 - dist) / fade, 0.0, 1.0);
                uint8_t * p = &data[((size_t)y * n + x) * 4];
                // The bytes are blue, green, red and alpha, LVGL's order for 32-bit colour. Blue
                // rises from 0 to 252 along x and red falls from 255 to 3 along y, so neither
                // wraps, and a mirrored or turned badge would not match its reference.
                p[0] = (uint8_t)(x * 4);
                p[1] = 0x60;
                p[2] = (uint8_t)(255 - y * 4);
                p[3] = (uint8_t)std::lround(cover * 255);
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = n;
        dsc.header.h = n;
        dsc.data_size = (uint32_t)data.size();
        dsc.data = data.data();
    }
    return &dsc;
}

void image_scene(Harness & h)
{
    // 256 stands for 100 %, so the 64-px badge is drawn 64, 32 and 128 px wide.
    const uint16_t zooms[] = {256, 128, 512};
    lv_coord_t x = 40;
    for(uint16_t z : zooms) {
        lv_obj_t * frame = lv_obj_create(h.scr());
        lv_obj_set_size(frame, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
        lv_obj_set_style_pad_all(frame, 0, 0);
        lv_obj_set_pos(frame, x, 60);
        lv_obj_t * img = lv_img_create(frame);
        // In real size mode the image object takes on its zoomed size, so the content-sized frame
        // closes around the badge as drawn. Otherwise the object would stay 64 px wide at each
        // zoom and the frame with it.
        lv_img_set_size_mode(img, LV_IMG_SIZE_MODE_REAL);
        lv_img_set_zoom(img, z);
        lv_img_set_src(img, badge_image());
        // Steps of 200 px leave room for the widest badge, 128 px, and its frame.
        x = (lv_coord_t)(x + 200);
    }
    lv_obj_t * caption = lv_label_create(h.scr());
    lv_label_set_text(caption, "zoom 256, 128 and 512 in real size mode");
    lv_obj_align(caption, LV_ALIGN_BOTTOM_MID, 0, -40);
}

void label_scene(Harness & h)
{
    lv_obj_t * wrapped = lv_label_create(h.scr());
    lv_obj_set_width(wrapped, 220);
    lv_label_set_text(wrapped, "A long label that wraps onto several lines because its width is fixed.");
    lv_obj_set_pos(wrapped, 30, 30);

    lv_obj_t * centred = lv_label_create(h.scr());
    // Gives both lines a 220-px span to be centred in. A label sized to its content would only
    // centre the shorter line against the longer one.
    lv_obj_set_width(centred, 220);
    lv_obj_set_style_text_align(centred, LV_TEXT_ALIGN_CENTER, 0);
    lv_label_set_text(centred, "Centred text\non two lines");
    lv_obj_set_pos(centred, 300, 30);

    lv_obj_t * panel = lv_obj_create(h.scr());
    lv_obj_set_size(panel, 300, 120);
    lv_obj_set_pos(panel, 30, 160);
    // Text colour is inherited in LVGL. The label inside sets none of its own, so it takes this
    // one everywhere outside its recoloured parts.
    lv_obj_set_style_text_color(panel, lv_color_hex(0x06418C), 0);
    lv_obj_t * inherited = lv_label_create(panel);
    lv_label_set_recolor(inherited, true);
    lv_label_set_text(inherited, "Inherited colour, #FF8000 orange# part\nand a #2A289D second# line");
}

/* The default-font half of a wrapping scene: break points, centring, empty lines. */
void wrap_scene(Harness & h)
{
    // Two labels share this text and a width of 300 px, so their lines should break at the same
    // words and differ only in alignment.
    const char * text = "This is a long text in a label that is 300 px wide. With the default long mode "
                        "(LV_LABEL_LONG_WRAP) it breaks into several lines at word boundaries.";
    lv_obj_t * wrapped = lv_label_create(h.scr());
    lv_obj_set_width(wrapped, 300);
    lv_label_set_text(wrapped, text);
    lv_obj_set_pos(wrapped, 20, 20);

    lv_obj_t * centred = lv_label_create(h.scr());
    lv_obj_set_width(centred, 300);
    lv_obj_set_style_text_align(centred, LV_TEXT_ALIGN_CENTER, 0);
    lv_label_set_text(centred, text);
    lv_obj_set_pos(centred, 20, 140);

    lv_obj_t * lines = lv_label_create(h.scr());
    // The doubled newline yields an empty line that still takes up a line's height. No width is
    // set, so the label is as wide as its longest line.
    lv_label_set_text(lines, "First line\nSecond line\n\nFourth line after an empty one");
    lv_obj_set_pos(lines, 20, 270);
}

void scroll_scene(Harness & h)
{
    lv_obj_t * card = lv_obj_create(h.scr());
    lv_obj_set_size(card, 300, 220);
    lv_obj_set_pos(card, 40, 40);
    lv_obj_set_flex_flow(card, LV_FLEX_FLOW_COLUMN);
    for(int i = 0; i < 20; i++) lv_label_set_text_fmt(lv_label_create(card), "Row %d of a scrolled column", i);
    // The rows have to exist by now, as there would be nothing to scroll otherwise. Without
    // animation the offset applies at once instead of depending on how long the harness runs.
    lv_obj_scroll_to_y(card, 120, LV_ANIM_OFF);

    lv_obj_t * row = lv_obj_create(h.scr());
    lv_obj_set_size(row, 360, 100);
    lv_obj_set_pos(row, 400, 40);
    lv_obj_set_flex_flow(row, LV_FLEX_FLOW_ROW);
    // Buttons start at the left and are centred vertically. This flow does not wrap, so buttons
    // that do not fit run on past the right edge of the row.
    lv_obj_set_flex_align(row, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    for(int i = 0; i < 6; i++) lv_label_set_text_fmt(lv_label_create(lv_btn_create(row)), "Item %d", i);
}

/* A dropdown open over what lies below it, its second entry chosen. */
void dropdown_open_scene(Harness & h)
{
    const double sx = h.width() / 800.0, sy = h.height() / 480.0;
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    lv_obj_set_pos(dd, (lv_coord_t)std::lround(40 * sx), (lv_coord_t)std::lround(40 * sy));
    lv_obj_set_width(dd, 130);
    lv_dropdown_set_options(dd, "fast\nfull\nquick");
    // Entries count from 0, so 1 is "full".
    lv_dropdown_set_selected(dd, 1);
    lv_dropdown_open(dd);
}

/* A menu with a titled sidebar of four entries, the first one's page shown. */
void menu_scene(Harness & h)
{
    lv_obj_t * menu = lv_menu_create(h.scr());
    lv_menu_set_mode_root_back_btn(menu, LV_MENU_ROOT_BACK_BTN_ENABLED);
    // Writable static arrays, not literals, let the titles here and below be passed as plain char
    // pointers and keep them valid after the builder returns.
    static char settings[] = "Settings";
    lv_obj_t * side = lv_menu_page_create(menu, settings);
    lv_menu_set_sidebar_page(menu, side);
    static char titles[4][16] = {"General", "Display", "Network", "About"};
    // Pages have one to three rows; the unused slots are null and are skipped when the labels are
    // made.
    static const char * rows[4][3] = {{"Language: English", "Time zone: UTC", "Units: metric"},
                                      {"Brightness: 80 %", "Sleep: 5 min", nullptr},
                                      {"Address: 10.0.0.2", nullptr, nullptr},
                                      {"Version 1.0", nullptr, nullptr}};
    lv_obj_t * first = nullptr;
    for(int i = 0; i < 4; i++) {
        lv_obj_t * page = lv_menu_page_create(menu, titles[i]);
        for(const char * r : rows[i]) {
            if(r) lv_label_set_text(lv_label_create(lv_menu_cont_create(page)), r);
        }
        lv_obj_t * entry = lv_menu_cont_create(side);
        lv_label_set_text(lv_label_create(entry), titles[i]);
        // Ties the entry to its page: from here on a click on the entry makes the menu show that
        // page.
        lv_menu_set_load_page_event(menu, entry, page);
        if(i == 0) first = entry;
    }
    // Opens the first page the way a user would. The entry must already be tied to its page, or
    // the click would have no effect on the menu; the event is handled before this call returns.
    lv_event_send(first, LV_EVENT_CLICKED, nullptr);
}

/* Closed dropdowns with and without the arrow, a focused one-line text area showing its cursor
 * and an empty multi-line one with a placeholder. */
void dropdown_textarea_scene(Harness & h)
{
    const double sx = h.width() / 800.0, sy = h.height() / 480.0;
    auto at = [&](lv_obj_t * o, int x, int y) {
        lv_obj_set_pos(o, (lv_coord_t)std::lround(x * sx), (lv_coord_t)std::lround(y * sy));
    };
    lv_obj_t * dd = lv_dropdown_create(h.scr());
    at(dd, 40, 40);
    lv_obj_set_width(dd, 130);
    lv_dropdown_set_options(dd, "fast\nfull\nquick");
    lv_obj_t * plain = lv_dropdown_create(h.scr());
    at(plain, 220, 40);
    lv_obj_set_width(plain, 130);
    lv_dropdown_set_options(plain, "fast\nfull\nquick");
    // A null symbol takes the arrow away, the only difference in set-up from the dropdown on the
    // left apart from the position.
    lv_dropdown_set_symbol(plain, nullptr);

    lv_obj_t * one = lv_textarea_create(h.scr());
    at(one, 40, 130);
    lv_textarea_set_one_line(one, true);
    lv_textarea_set_text(one, "100");
    // The default theme shows the cursor only in the focused state, which is set by hand here,
    // with no input group involved.
    lv_obj_add_state(one, LV_STATE_FOCUSED);

    lv_obj_t * multi = lv_textarea_create(h.scr());
    at(multi, 40, 220);
    // A placeholder is drawn only while the text is empty, so no text is set on this one.
    lv_textarea_set_placeholder_text(multi, "Placeholder: type a description here");
}

TEST(Reference, Buttons)
{
    check_scene("buttons", 800, 480, buttons_scene);
}

// The second size needs a picture of its own, because check_scene requires equal dimensions.
// Buttons keep their size in pixels and only move apart.
TEST(Reference, ButtonsOnALargeScreen)
{
    check_scene("buttons_1920", 1920, 1080, buttons_scene);
}

TEST(Reference, ImageZoom)
{
    check_scene("image_zoom", 800, 480, image_scene);
}

TEST(Reference, WrappedLabels)
{
    check_scene("label_wrap", 800, 480, wrap_scene);
}

TEST(Reference, ScrolledContainers)
{
    check_scene("scroll", 800, 480, scroll_scene);
}

TEST(Reference, Labels)
{
    check_scene("labels", 800, 480, label_scene);
}

TEST(Reference, DropdownOpen)
{
    check_scene("dropdown_open", 800, 480, dropdown_open_scene);
}

TEST(Reference, DropdownOpenOnALargeScreen)
{
    check_scene("dropdown_open_1920", 1920, 1080, dropdown_open_scene);
}

/* Two sine charts, the lower one with its point markers, and a half-circle meter scale. */
void chart_meter_scene(Harness & h)
{
    const double sx = h.width() / 800.0, sy = h.height() / 480.0;
    auto at = [&](lv_obj_t * o, int x, int y) {
        lv_obj_set_pos(o, (lv_coord_t)std::lround(x * sx), (lv_coord_t)std::lround(y * sy));
    };
    static lv_coord_t wave_a[80], wave_b[80];
    for(int i = 0; i < 80; i++) {
        // Two full periods over 80 points: the last, i = 79, gives sin(4 pi) = 0, so the curve
        // ends at the height where it began. The peaks of 80 stay inside the chart's range of -100
        // to 100.
        wave_a[i] = (lv_coord_t)std::lround(80 * std::sin(i * 4 * M_PI / 79));
        wave_b[i] = (lv_coord_t)std::lround(80 * std::sin(i * 4 * M_PI / 79));
    }
    const struct {
        int x, y, w;
        lv_coord_t marker;
        lv_coord_t * values;
    } charts[] = {{50, 10, 700, 0, wave_a}, {50, 240, 460, -1, wave_b}};
    for(const auto & c : charts) {
        lv_obj_t * chart = lv_chart_create(h.scr());
        lv_obj_set_size(chart, (lv_coord_t)c.w, 200);
        at(chart, c.x, c.y);
        lv_chart_set_range(chart, LV_CHART_AXIS_PRIMARY_Y, -100, 100);
        // A size of 0 hides the point markers; -1 skips the call, so the lower chart keeps the
        // theme's marker size.
        if(c.marker >= 0) lv_obj_set_style_size(chart, c.marker, LV_PART_INDICATOR);
        lv_chart_series_t * ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
        lv_chart_set_point_count(chart, 80);
        // The chart reads its values straight from this static array, so the point count set above
        // must not exceed the array's 80 entries.
        lv_chart_set_ext_y_array(chart, ser, c.values);
    }
    lv_obj_t * meter = lv_meter_create(h.scr());
    lv_obj_set_size(meter, 200, 200);
    at(meter, 550, 240);
    // Takes away the style of the hub in the meter's middle; the meter has no needle here, only a
    // scale.
    lv_obj_remove_style(meter, NULL, LV_PART_INDICATOR);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    // 151 ticks make 150 steps. Over the range and angle set below, each step is 15 / 150 = 0.1 in
    // value and 180 / 150 = 1.2 degrees.
    lv_meter_set_scale_ticks(meter, scale, 151, 1, 1, lv_palette_main(LV_PALETTE_GREY));
    // Ticks 0, 50, 100 and 150 are the long, labelled ones, at the values 15, 20, 25 and 30.
    lv_meter_set_scale_major_ticks(meter, scale, 50, 5, 15, lv_color_black(), 10);
    // The last two arguments are the sweep and the start. Angles run clockwise from the right, so
    // 180 degrees from a start of 180 lead from the left over the top to the right.
    lv_meter_set_scale_range(meter, scale, 15, 30, 180, 180);
}

TEST(Reference, ChartsAndMeter)
{
    check_scene("chart_meter", 800, 480, chart_meter_scene);
}

TEST(Reference, ChartsAndMeterOnALargeScreen)
{
    check_scene("chart_meter_1920", 1920, 1080, chart_meter_scene);
}

/* A keypad with two hidden keys and a double-width "Enter"; a default 3 x 3 matrix. */
void btnmatrix_scene(Harness & h)
{
    // The button matrix keeps a pointer to its map, so the array has to be static.
    static const char * keypad[] = {"7", "8", "9", "BS", "\n", "4", "5", "6",     " ", "\n",
                                    "1", "2", "3", " ",  "\n", "0", ".", "Enter", ""};
    lv_obj_t * kp = lv_btnmatrix_create(h.scr());
    lv_obj_set_size(kp, 300, 240);
    lv_obj_set_pos(kp, 40, 40);
    lv_btnmatrix_set_map(kp, keypad);
    // Button numbers leave out the "\n" row breaks: 7 and 11 are the blanks that end the second
    // and third rows, 14 is "Enter". Hidden keys still take up their space, so the columns stay
    // aligned. The map has to be set first, since it defines the buttons that are numbered here.
    lv_btnmatrix_set_btn_ctrl(kp, 7, LV_BTNMATRIX_CTRL_HIDDEN | LV_BTNMATRIX_CTRL_DISABLED);
    lv_btnmatrix_set_btn_ctrl(kp, 11, LV_BTNMATRIX_CTRL_HIDDEN | LV_BTNMATRIX_CTRL_DISABLED);
    // Widths are shares of a row: with 1 + 1 + 2, "Enter" gets half of it and lines up with the
    // two right-hand columns above.
    lv_btnmatrix_set_btn_width(kp, 14, 2);

    static const char * nine[] = {"1", "2", "3", "\n", "4", "5", "6", "\n", "7", "8", "9", ""};
    lv_obj_t * m = lv_btnmatrix_create(h.scr());
    lv_obj_set_pos(m, 400, 40);
    lv_btnmatrix_set_map(m, nine);
}

/* A default list with a heading and five rows; beside it a recoloured one that scrolls. */
void list_scene(Harness & h)
{
    static const char * rows[] = {"First item", "Second item", "Third item", "Fourth item", "Fifth item"};
    lv_obj_t * plain = lv_list_create(h.scr());
    lv_obj_set_size(plain, 400, 400);
    lv_obj_set_pos(plain, 0, 40);
    lv_list_add_text(plain, "Section");
    for(const char * r : rows) lv_list_add_btn(plain, LV_SYMBOL_RIGHT, r);

    lv_obj_t * dark = lv_list_create(h.scr());
    lv_obj_set_size(dark, 390, 400);
    lv_obj_set_pos(dark, 410, 40);
    lv_obj_set_style_bg_color(dark, lv_color_hex(0x615E8E), 0);
    lv_obj_set_style_text_color(dark, lv_color_white(), 0);
    lv_obj_set_style_width(dark, 6, LV_PART_SCROLLBAR);
    lv_obj_t * heading = lv_list_add_text(dark, "Section");
    lv_obj_set_style_bg_color(heading, lv_color_hex(0x06418C), 0);
    lv_obj_set_style_text_color(heading, lv_color_white(), 0);
    for(int i = 0; i < 12; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "Item %d", i + 1);
        // The first five rows reuse the names above, the others read "Item 6" to "Item 12". The
        // label copies its text, so the buffer can be filled anew for each row.
        lv_obj_t * b = lv_list_add_btn(dark, LV_SYMBOL_RIGHT, i < 5 ? rows[i] : text);
        // Background colour is not inherited in LVGL, so setting it on the list alone would leave
        // the rows as the theme draws them.
        lv_obj_set_style_bg_color(b, lv_color_hex(0x615E8E), 0);
        lv_obj_set_style_text_color(b, lv_color_white(), 0);
    }
}

/* A tab view with a 50 px bar, the first tab shown and the second disabled. */
void tabview_scene(Harness & h)
{
    lv_obj_t * tv = lv_tabview_create(h.scr(), LV_DIR_TOP, 50);
    lv_obj_t * config = lv_tabview_add_tab(tv, "Configuration");
    lv_tabview_add_tab(tv, "Measurement");
    // The tab bar is a button matrix with one button per tab, so number 1 is the second tab and
    // exists only once both have been added.
    lv_btnmatrix_set_btn_ctrl(lv_tabview_get_tab_btns(tv), 1, LV_BTNMATRIX_CTRL_DISABLED);
    lv_obj_set_flex_flow(config, LV_FLEX_FLOW_COLUMN);
    for(const char * t :
        {"Device name: unit-01", "Sample interval: 10 s", "Mode: continuous", "Output: channel A, channel B"})
        lv_label_set_text(lv_label_create(config), t);
}

/* A modal message box of default size over a button and a label. */
void msgbox_scene(Harness & h)
{
    lv_obj_t * behind = lv_btn_create(h.scr());
    lv_obj_set_pos(behind, 40, 40);
    lv_label_set_text(lv_label_create(behind), "Button behind");
    lv_obj_t * label = lv_label_create(h.scr());
    lv_label_set_text(label, "A label behind the modal backdrop");
    lv_obj_set_pos(label, 40, 400);
    static const char * btns[] = {"Quit", "Power Off", "Reboot", "Cancel", ""};
    // A null parent makes the box modal: it goes on the top layer over a backdrop that covers the
    // screen, instead of on h.scr(). The final false leaves out the close button.
    lv_obj_t * mbox =
        lv_msgbox_create(nullptr, nullptr, "#FF8989 Press the button below:#\n\n- #DFB118 Quit#: leave", btns, false);
    // The box creates its text label itself, so the colour markup can be switched on only after
    // the box exists.
    lv_label_set_recolor(lv_msgbox_get_text(mbox), true);
}

TEST(Reference, ButtonMatrix)
{
    check_scene("btnmatrix", 800, 480, btnmatrix_scene);
}

TEST(Reference, List)
{
    check_scene("list", 800, 480, list_scene);
}

/* At 800 x 480 the upstream picture is the reference (UpstreamLook); here the rows are taller than
 * their icons, so both start at the row's top padding. */
TEST(Reference, ListRowsWithIconsOnALargeScreen)
{
    // Unlike buttons_scene, this builder scales heights as well as positions, while the icon keeps
    // its size.
    check_scene("list_icons_1920", 1920, 1080, gfx_test::list_icons_scene);
}

TEST(Reference, TabView)
{
    check_scene("tabview", 800, 480, tabview_scene);
}

// There are no positions to scale here: the tab view fills the larger screen while its bar stays
// 50 px high.
TEST(Reference, TabViewOnALargeScreen)
{
    check_scene("tabview_1920", 1920, 1080, tabview_scene);
}

TEST(Reference, MessageBox)
{
    check_scene("msgbox", 800, 480, msgbox_scene);
}

TEST(Reference, DropdownsAndTextAreas)
{
    check_scene("dropdown_textarea", 800, 480, dropdown_textarea_scene);
}

TEST(Reference, DropdownsAndTextAreasOnALargeScreen)
{
    check_scene("dropdown_textarea_1920", 1920, 1080, dropdown_textarea_scene);
}

TEST(Reference, Menu)
{
    check_scene("menu", 800, 480, menu_scene);
}

TEST(Reference, MenuOnALargeScreen)
{
    check_scene("menu_1920", 1920, 1080, menu_scene);
}

} // namespace

namespace {

/* Switches off and on, sliders at 30 and 60 (disabled), three arcs (default at 40, a half arc
 * 15..30 at 22 turned upside down, a disabled one) and a bar at 50. Positions scale with the
 * screen, sizes do not. */
void value_widgets_scene(Harness & h)
{
    const double sx = h.width() / 800.0, sy = h.height() / 480.0;
    auto at = [&](lv_obj_t * o, int x, int y) {
        lv_obj_set_pos(o, (lv_coord_t)std::lround(x * sx), (lv_coord_t)std::lround(y * sy));
    };
    at(lv_switch_create(h.scr()), 40, 40);
    lv_obj_t * on = lv_switch_create(h.scr());
    lv_obj_add_state(on, LV_STATE_CHECKED);
    at(on, 140, 40);

    lv_obj_t * s1 = lv_slider_create(h.scr());
    // Sliders and bars range from 0 to 100 by default, so 30 fills 30 % of the length. Without
    // animation the knob is there at once.
    lv_slider_set_value(s1, 30, LV_ANIM_OFF);
    at(s1, 300, 48);
    lv_obj_t * s2 = lv_slider_create(h.scr());
    lv_slider_set_value(s2, 60, LV_ANIM_OFF);
    lv_obj_add_state(s2, LV_STATE_DISABLED);
    at(s2, 300, 100);

    lv_obj_t * a1 = lv_arc_create(h.scr());
    lv_arc_set_value(a1, 40);
    at(a1, 40, 170);
    lv_obj_t * a2 = lv_arc_create(h.scr());
    lv_arc_set_range(a2, 15, 30);
    // 22 lies 7 / 15 of the way from 15 to 30, so about 84 of the arc's 180 degrees are filled.
    lv_arc_set_value(a2, 22);
    lv_arc_set_bg_angles(a2, 0, 180);
    // Angles from 0 to 180 describe the lower half of the circle; turning them by 180 degrees
    // makes it the upper half.
    lv_arc_set_rotation(a2, 180);
    at(a2, 230, 170);
    lv_obj_t * a3 = lv_arc_create(h.scr());
    // The same value as the first arc, so that the two differ only in state and position.
    lv_arc_set_value(a3, 40);
    lv_obj_add_state(a3, LV_STATE_DISABLED);
    at(a3, 420, 170);

    lv_obj_t * bar = lv_bar_create(h.scr());
    lv_bar_set_value(bar, 50, LV_ANIM_OFF);
    at(bar, 40, 400);
}

TEST(Reference, SwitchesSlidersArcsAndABar)
{
    check_scene("switch_slider_arc", 800, 480, value_widgets_scene);
}

TEST(Reference, SwitchesSlidersArcsAndABarOnALargeScreen)
{
    check_scene("switch_slider_arc_1920", 1920, 1080, value_widgets_scene);
}

// build_chart_scene takes a parent and a size, not a harness, so a lambda adapts it to
// check_scene.
TEST(Reference, ChartScreen)
{
    check_scene("chart_800", 800, 480,
                [](Harness & h) { build_chart_scene(h.scr(), h.width(), h.height(), LV_IMG_ZOOM_NONE); });
}

TEST(Reference, ChartScreenOnALargeScreen)
{
    check_scene("chart_1920", 1920, 1080,
                [](Harness & h) { build_chart_scene(h.scr(), h.width(), h.height(), LV_IMG_ZOOM_NONE); });
}

} // namespace
