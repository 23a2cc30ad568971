/*
 * Builds demanding screens for picture comparisons out of a list, a menu and a chart. Each scene
 * function only creates widgets on the harness's screen; drawing and comparing are left to the
 * caller. The icon pixels and the chart values are static because LVGL keeps pointers to them, not
 * copies.
 */
#include "crowded_scenes.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace gfx_test {

namespace {

/* Light blue with a grey right-pointing arrow: a bar on the left and a head from x = 40. */
const lv_img_dsc_t * arrow_icon()
{
    constexpr int n = 64;
    static std::vector<lv_color_t> px;
    static lv_img_dsc_t dsc;
    if(px.empty()) {
        px.resize((size_t)n * n);
        for(int y = 0; y < n; y++) {
            for(int x = 0; x < n; x++) {
                // Both shapes are centred on row 32: the bar fills rows 21 to 43, and the head
                // narrows from rows 9 to 55 at x = 40 to row 32 alone at x = 63.
                const bool bar = x < 40 && y > 20 && y < 44;
                const bool head = x >= 40 && std::abs(y - 32) < 64 - x;
                px[(size_t)y * n + x] = lv_color_hex(bar || head ? 0x808080 : 0xBFD9F2);
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR;
        dsc.header.w = n;
        dsc.header.h = n;
        dsc.data_size = (uint32_t)(px.size() * sizeof(lv_color_t));
        dsc.data = reinterpret_cast<const uint8_t *>(px.data());
    }
    return &dsc;
}

} // namespace

void list_icons_scene(Harness & h)
{
    // Integer division rounds down: at a height of 1080 a 42-px row becomes 94 px, taller than the
    // icon, which is not scaled.
    const auto scaled = [&](int v) { return (lv_coord_t)(v * h.height() / 480); };
    lv_obj_set_style_bg_color(h.scr(), lv_color_hex(0x615E8E), 0);
    lv_obj_t * list = lv_list_create(h.scr());
    lv_obj_set_pos(list, 0, scaled(85));
    lv_obj_set_size(list, h.width(), scaled(352));
    lv_list_add_text(list, "Benchmark Tools");
    for(int i = 1; i <= 8; i++) {
        const std::string text = "tool-" + std::to_string(i) + ": some summary text";
        lv_obj_set_height(lv_list_add_btn(list, arrow_icon(), text.c_str()), scaled(42));
    }
}

void menu_page_scene(Harness & h)
{
    lv_obj_t * menu = lv_menu_create(h.scr());
    lv_obj_set_size(menu, h.width(), h.height());
    lv_obj_t * side = lv_menu_page_create(menu, nullptr);
    lv_obj_t * main = lv_menu_page_create(menu, nullptr);
    lv_obj_t * content = lv_obj_create(main);
    lv_obj_set_size(content, (lv_coord_t)(h.width() - 57), h.height());
    lv_obj_set_style_border_width(content, 3, 0);
    lv_obj_set_style_border_color(content, lv_color_hex(0xD02020), 0);
    lv_label_set_text(lv_label_create(content), "page content");
    lv_menu_set_sidebar_page(menu, side);
    // The sidebar object exists only once a sidebar page is set, so its width cannot be fixed
    // earlier.
    lv_obj_set_width(reinterpret_cast<lv_menu_t *>(menu)->sidebar, 57);
    lv_menu_set_page(menu, main);
}

void chart_crowded_scene(Harness & h)
{
    constexpr int n = 1001;
    static lv_coord_t values[n];
    // A fixed seed repeats the same noise, -60 to 59, in each run.
    uint32_t r = 12345;
    for(int i = 0; i < n; i++) {
        r = r * 1103515245u + 12345u;
        const int noise = (int)((r >> 16) % 120) - 60;
        // Rises from 0 to 124, then falls from 125 to 1: i = 130 gives 125 - 5 = 120, so the value
        // is 500 + 288 plus noise.
        const int t = (i % 250) < 125 ? i % 125 : 125 - i % 125;
        values[i] = (lv_coord_t)(500 + 300 * t / 125 + noise);
    }
    lv_obj_t * chart = lv_chart_create(h.scr());
    lv_obj_set_size(chart, 600, 300);
    lv_obj_center(chart);
    lv_chart_set_type(chart, LV_CHART_TYPE_LINE);
    lv_chart_set_point_count(chart, n);
    lv_chart_set_range(chart, LV_CHART_AXIS_PRIMARY_Y, 0, 1000);
    lv_obj_set_style_size(chart, 0, LV_PART_INDICATOR);
    lv_chart_series_t * ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_BLUE), LV_CHART_AXIS_PRIMARY_Y);
    lv_chart_set_ext_y_array(chart, ser, values);
}

} // namespace gfx_test
