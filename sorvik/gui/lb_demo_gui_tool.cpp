/* The tool screen's frame, its Configuration tab with one row per option, and the peripheral lock. */
#include "sorvik/gui/lb_demo_gui.h"

#include "sorvik/lb_demo_common.h"
#include "sorvik/platform/lb_demo_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kTabBarColor = 0xB1C6E0;
constexpr uint32_t kActiveTabColor = 0x2A289D;
constexpr uint32_t kDisabledTextColor = 0x9D9D9D;
constexpr uint32_t kPanelColor = 0x8AA9D0;

const char kInstructions[] =
    "Configure the benchmark tool options on the right side of the screen, and then, select 'Measurement' tab to run "
    "the tool.\nTo save change of the configuration, press 'Save' button.";
const char kPeripheralStatus[] =
    "#D70000 ERROR!! Peripherals required for the tool running are not detected. #Please mount necessary peripherals, "
    "or you cannot select 'Measurement' tab.#";
const char kUnsavableStatus[] =
    "#D70000 ERROR!! The configuration file cannot be written back; changes are kept only until the program ends.#";
const char kSeparator[] = "________________________________";
/* Pixels between a control's touch area and the next row. */
constexpr lv_coord_t kRowGap = 4;

void style_tab_bar(lb_demo_gui_ctx * ctx, lv_obj_t * tab_bar)
{
    lv_obj_set_style_pad_left(tab_bar, static_cast<lv_coord_t>(ctx->hor_res / 10), 0);
    lv_obj_set_style_pad_right(tab_bar, static_cast<lv_coord_t>(ctx->hor_res / 2), 0);
    lv_obj_set_style_bg_color(tab_bar, lv_color_hex(kTabBarColor), 0);
    lv_obj_set_style_text_color(tab_bar, lv_color_white(), LV_PART_ITEMS);
    lv_obj_set_style_bg_color(tab_bar, lv_color_hex(kActiveTabColor),
                              (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
    lv_obj_set_style_bg_opa(tab_bar, 32, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
    lv_obj_set_style_text_color(tab_bar, lv_color_hex(kActiveTabColor),
                                (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
    lv_obj_set_style_border_color(tab_bar, lv_color_hex(kActiveTabColor),
                                  (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
    lv_obj_set_style_text_color(tab_bar, lv_color_hex(kDisabledTextColor),
                                (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_DISABLED);
    lv_obj_set_style_text_color(tab_bar, lv_color_hex(kActiveTabColor),
                                (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_PRESSED);
}

void create_config_tab(lb_demo_gui_ctx * ctx, lv_obj_t * tab)
{
    static const lb_demo_gui_rect save_rect = {1776, 16, 96, 64};
    static const lb_demo_gui_rect instructions_rect = {128, 0, 1440, 128};
    static const lb_demo_gui_rect title_rect = {0, 128, 900, 60};
    static const lb_demo_gui_rect features_rect = {0, 192, 900, 540};
    static const lb_demo_gui_rect time_rect = {0, 740, 900, 120};
    static const lb_demo_gui_rect heading_rect = {900, 128, 960, 80};
    lb_demo_config_tab * labels = ctx->tool_screen->config_labels;

    lv_obj_t * save = lb_demo_gui_create_button(ctx, tab, &save_rect, "Save");
    if(save != nullptr) lv_obj_add_event_cb(save, lb_demo_gui_config_save_event_cb, LV_EVENT_CLICKED, ctx);

    labels->instructions = lb_demo_gui_create_label(ctx, tab, &instructions_rect, kInstructions);
    if(labels->instructions != nullptr) {
        lv_obj_set_style_text_color(labels->instructions, lv_color_hex(LB_DEMO_GUI_INSTRUCTION_COLOR), 0);
        lb_demo_gui_fit_height_to_text(labels->instructions);
    }
    labels->title = lb_demo_gui_create_label(ctx, tab, &title_rect, nullptr);
    if(labels->title != nullptr) lb_demo_gui_fit_height_to_text(labels->title);
    labels->features = lb_demo_gui_create_label(ctx, tab, &features_rect, nullptr);
    labels->time = lb_demo_gui_create_label(ctx, tab, &time_rect, nullptr);

    lv_obj_t * heading =
        lb_demo_gui_create_framed_label(ctx, tab, &heading_rect, "Benchmark tool options", LB_DEMO_GUI_HEADING_COLOR);
    if(heading != nullptr) lv_obj_set_style_text_color(heading, lv_color_white(), 0);
}

/* A tab page pads its content as the grid shrinks, so the content is never wider than the page;
 * and it never scrolls sideways, so a tap that brings a button into view cannot shift it. */
void fit_page(const lb_demo_gui_ctx * ctx, lv_obj_t * page)
{
    lb_demo_gui_fit_padding(ctx, page, LB_DEMO_GUI_THEME_PAD, LB_DEMO_GUI_THEME_PAD);
    lv_obj_set_scroll_dir(page, LV_DIR_VER);
}

lv_obj_t * tab_bar_of(const lb_demo_tool_screen * tool_screen)
{
    return lv_tabview_get_tab_btns(tool_screen->tabview);
}

lv_obj_t * create_options_panel(lb_demo_gui_ctx * ctx)
{
    lv_obj_t * panel = lv_obj_create(ctx->tool_screen->config_tab);
    lv_obj_align(panel, LV_ALIGN_TOP_LEFT, lb_demo_gui_scale_x(ctx, 900), lb_demo_gui_scale_y(ctx, 224));
    lv_obj_set_size(panel, static_cast<lv_coord_t>(ctx->hor_res / 2), lb_demo_gui_scale_y(ctx, 640));
    lv_obj_set_style_bg_color(panel, lv_color_hex(kPanelColor), 0);
    lv_obj_set_style_text_color(panel, lv_color_white(), 0);
    lb_demo_gui_fit_padding(ctx, panel, LB_DEMO_GUI_THEME_PAD, LB_DEMO_GUI_THEME_PAD_SMALL);
    /* Its rows' boxes are wider than the panel, their texts are not: a sideways drag would only
     * shift the rows from under the finger. */
    lv_obj_set_scroll_dir(panel, LV_DIR_VER);
    return panel;
}

/* A title that wraps pushes the description down, so the two never draw over each other; the
 * description keeps its bottom edge, above the expected time. */
void place_features_below_title(lb_demo_gui_ctx * ctx)
{
    static const int32_t features_y = 192;
    static const int32_t features_bottom = 192 + 540;
    lb_demo_config_tab * labels = ctx->tool_screen->config_labels;
    lv_obj_update_layout(labels->title);
    const lv_coord_t title_bottom =
        static_cast<lv_coord_t>(lv_obj_get_y(labels->title) + lv_obj_get_height(labels->title));
    const lv_coord_t y = std::max(lb_demo_gui_scale_y(ctx, features_y), title_bottom);
    lv_obj_set_y(labels->features, y);
    lv_obj_set_height(labels->features, static_cast<lv_coord_t>(lb_demo_gui_scale_y(ctx, features_bottom) - y));
}

void show_tool_texts(lb_demo_gui_ctx * ctx, const lb_demo_bench_info * bench)
{
    lb_demo_config_tab * labels = ctx->tool_screen->config_labels;
    lv_label_set_text_static(labels->instructions, kInstructions);

    char title[161];
    std::snprintf(title, sizeof title, "%s: %s", bench->name, bench->summary);
    lv_label_set_text(labels->title, title);

    lv_label_set_text_static(labels->features, bench->features != nullptr ? bench->features : " ");
    place_features_below_title(ctx);

    if(bench->time[0] != '\0') {
        char time[159];
        std::snprintf(time, sizeof time, "This benchmark takes about %s to complete measurement.", bench->time);
        lv_label_set_text(labels->time, time);
    }
    else {
        lv_label_set_text_static(labels->time, " ");
    }
}

// Blocks the Measurement tab and checks again once a second until the peripherals are there. The
// lock and the timer belong together, and lb_demo_gui_end_periph_wait() removes both.
void lock_measurement_tab(lb_demo_gui_ctx * ctx)
{
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    lv_btnmatrix_set_btn_ctrl(tab_bar_of(tool_screen), LB_DEMO_GUI_MEASUREMENT_TAB, LV_BTNMATRIX_CTRL_DISABLED);
    tool_screen->periph_timer = lv_timer_create(lb_demo_gui_periph_timer_cb, 1000, tool_screen);
    std::fputs("Necessary peripherals are not detected.\n", stderr);
    lb_demo_gui_set_status(tool_screen->status_label, kPeripheralStatus);
}

} // namespace

int32_t lb_demo_gui_create_tool_screen(lb_demo_gui_ctx * ctx)
{
    auto * tool_screen = static_cast<lb_demo_tool_screen *>(lb_demo_alloc(sizeof(lb_demo_tool_screen)));
    if(tool_screen == nullptr) return -1;
    ctx->tool_screen = tool_screen;
    tool_screen->config_labels = static_cast<lb_demo_config_tab *>(lb_demo_alloc(sizeof(lb_demo_config_tab)));
    if(tool_screen->config_labels == nullptr) return -1;
    tool_screen->measure_widgets = static_cast<lb_demo_measure_tab *>(lb_demo_alloc(sizeof(lb_demo_measure_tab)));
    if(tool_screen->measure_widgets == nullptr) return -1;

    lv_obj_t * screen = lv_obj_create(nullptr);
    lv_obj_set_style_bg_color(screen, lv_color_hex(LB_DEMO_GUI_SCREEN_COLOR), 0);
    tool_screen->screen = screen;
    lv_obj_add_event_cb(screen, lb_demo_gui_tool_load_event_cb, LV_EVENT_SCREEN_LOAD_START, ctx);

    lv_obj_t * tabview = lv_tabview_create(screen, LV_DIR_TOP, lb_demo_gui_scale_y(ctx, 96));
    tool_screen->tabview = tabview;
    lv_obj_set_size(tabview, ctx->hor_res, lb_demo_gui_scale_y(ctx, 984));
    lv_obj_align(tabview, LV_ALIGN_TOP_LEFT, 0, 0);
    lv_obj_set_style_bg_color(tabview, lv_color_hex(LB_DEMO_GUI_SCREEN_COLOR), 0);
    lv_obj_set_style_text_color(tabview, lv_color_white(), 0);
    style_tab_bar(ctx, lv_tabview_get_tab_btns(tabview));
    lv_obj_add_event_cb(tabview, lb_demo_gui_tab_event_cb, LV_EVENT_VALUE_CHANGED, ctx);
    /* Tabs change through the tab bar only, never by swiping the content. */
    lv_obj_clear_flag(lv_tabview_get_content(tabview), LV_OBJ_FLAG_SCROLLABLE);

    tool_screen->config_tab = lv_tabview_add_tab(tabview, "Configuration");
    fit_page(ctx, tool_screen->config_tab);
    create_config_tab(ctx, tool_screen->config_tab);
    tool_screen->measure_tab = lv_tabview_add_tab(tabview, "Measurement");
    fit_page(ctx, tool_screen->measure_tab);
    lb_demo_gui_create_measure_tab(ctx);

    static const lb_demo_gui_rect back_rect = {32, 16, 96, 64};
    lb_demo_gui_create_status_bar(ctx, screen, &tool_screen->status_label);
    lv_obj_t * back = lb_demo_gui_create_button(ctx, screen, &back_rect, "Back");
    if(back != nullptr) {
        lv_obj_add_event_cb(back, lb_demo_gui_back_event_cb, LV_EVENT_CLICKED, ctx);
        tool_screen->back_btn = back;
    }
    tool_screen->quit_btn = lb_demo_gui_create_quit_button(ctx, screen);
    return 0;
}

// Estimates the height in grid units, at 36 per line of 50 bytes, rounding up: 50 bytes give (50 +
// 49) / 50 = 1 line and 36, 51 bytes give 2 lines and 72. An empty or null text takes no room.
// Line breaks inside the text are not counted separately.
int32_t lb_demo_gui_help_text_height(const char * option_text)
{
    if(option_text == nullptr) return 0;
    const int32_t n = static_cast<int32_t>(std::strlen(option_text));
    return ((n + 49) / 50) * 36;
}

int32_t lb_demo_gui_add_option_row(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t y)
{
    const lb_demo_gui_rect name_rect = {0, static_cast<int16_t>(y), 960, 60};
    lb_demo_gui_create_label(ctx, panel, &name_rect, option->name);
    const int32_t switch_y = y + 60;
    const lb_demo_gui_rect enable_rect = {40, static_cast<int16_t>(switch_y), 960, 60};
    lb_demo_gui_create_label(ctx, panel, &enable_rect, "Enable/Disable option: ");

    lv_obj_t * sw = lv_switch_create(panel);
    lv_obj_align(sw, LV_ALIGN_TOP_LEFT, lb_demo_gui_scale_x(ctx, 440), lb_demo_gui_scale_y(ctx, switch_y));
    if(option->use) lv_obj_add_state(sw, LV_STATE_CHECKED);
    lv_obj_add_event_cb(sw, lb_demo_gui_switch_event_cb, LV_EVENT_ALL, option);
    lb_demo_gui_fit_touch_area(sw);
    /* On a small display the switch's touch area is taller than the grid's row. */
    const int32_t editor_y =
        switch_y + lb_demo_gui_grid_height(ctx, 60, static_cast<lv_coord_t>(LB_DEMO_GUI_MIN_TOUCH + kRowGap));

    int32_t editor_h = 0;
    if(option->type >= 0 && option->type < LB_DEMO_GUI_OPTION_EDITOR_COUNT) {
        editor_h = lb_demo_gui_option_editors[option->type](ctx, option, panel, 0, editor_y);
    }
    int32_t help_h = lb_demo_gui_help_text_height(option->option_text);
    if(option->option_text != nullptr) {
        const lb_demo_gui_rect help_rect = {80, static_cast<int16_t>(editor_y + editor_h), 848,
                                            static_cast<int16_t>(help_h)};
        lv_obj_t * help = lb_demo_gui_create_label(ctx, panel, &help_rect, option->option_text);
        /* Words wrap where they fit, which may take more lines than one per 50 characters. */
        if(help != nullptr) {
            lb_demo_gui_fit_height_to_text(help);
            lv_obj_update_layout(help);
            help_h = lb_demo_gui_grid_height(ctx, help_h, lv_obj_get_height(help));
        }
    }
    const lb_demo_gui_rect separator_rect = {0, static_cast<int16_t>(editor_y + editor_h + help_h), 960, 60};
    lb_demo_gui_create_label(ctx, panel, &separator_rect, kSeparator);
    return editor_y + editor_h + help_h + 60;
}

// Prepares the screen for a tool before it is loaded. Each call adds a new options panel and
// relies on the "Back" callback having deleted the last one.
void lb_demo_gui_set_tool(lb_demo_gui_ctx * ctx, lb_demo_bench_info * bench)
{
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    show_tool_texts(ctx, bench);

    lv_obj_t * panel = create_options_panel(ctx);
    tool_screen->options_panel = panel;
    /* The running y is a signed 16-bit grid position. */
    int16_t y = 0;
    for(lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
        y = static_cast<int16_t>(lb_demo_gui_add_option_row(ctx, option, panel, y));
    }

    // Any result other than 0 means that something the tool needs is missing. The options can
    // still be edited then; only measuring is blocked.
    if(lb_demo_platform_check_peripherals(bench) != 0) {
        lock_measurement_tab(ctx);
    }
    else {
        lb_demo_gui_set_status(tool_screen->status_label, nullptr);
    }
}

// Each visit starts on the Configuration tab. The user then has to open the Measurement tab again,
// and that is what builds the command line for the newly chosen tool.
void lb_demo_gui_tool_load_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lv_tabview_set_act(ctx->tool_screen->tabview, LB_DEMO_GUI_CONFIGURATION_TAB, LV_ANIM_OFF);
}

void lb_demo_gui_config_save_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lb_demo_bench_info * bench = ctx->tool_screen->bench;
    if(bench == nullptr) return;
    for(const lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
        if(option->modified != 0) bench->save_requested = 1;
    }
    /* The file is written only at exit; a file that cannot take it is told now, while the user
     * can still note the values, not after the work is done. */
    if(bench->save_requested && lb_demo_fileio_check_writable(&ctx->config) != 0) {
        lb_demo_gui_set_status(ctx->tool_screen->status_label, kUnsavableStatus);
    }
}

void lb_demo_gui_switch_event_cb(lv_event_t * event)
{
    // The callback is registered for all events, so drawing and pressing arrive here too. Without
    // this test they would mark the option as modified.
    if(lv_event_get_code(event) != LV_EVENT_VALUE_CHANGED) return;
    auto * option = static_cast<lb_demo_option_info *>(lv_event_get_user_data(event));
    option->use = lv_obj_has_state(lv_event_get_target(event), LV_STATE_CHECKED) ? 1 : 0;
    // The bit is added to the others, so changes already noted for this option are not lost.
    option->modified |= LB_DEMO_MODIFIED_USE;
    // An earlier result was measured with other options and no longer fits the tool's settings.
    lb_demo_bench_discard_result(option->bench);
}

void lb_demo_gui_back_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    if(tool_screen->options_panel != nullptr) {
        // Takes the option rows and their switches with it. The pointer is cleared next, so a
        // later call does not delete the panel twice.
        lv_obj_del(tool_screen->options_panel);
        tool_screen->options_panel = nullptr;
    }
    // The wait concerns the tool being left. If it went on, its lock would still hold for the next
    // tool, since lb_demo_gui_set_tool() sets the lock but does not lift it.
    if(tool_screen->periph_timer != nullptr) lb_demo_gui_end_periph_wait(tool_screen);
    lv_disp_load_scr(ctx->list_screen->screen);
}

// Returns without a change while something is still missing, so the timer tries again a second
// later. Once everything is found, the timer is deleted, the tab opens and the error leaves the
// status bar.
void lb_demo_gui_periph_timer_cb(lv_timer_t * timer)
{
    auto * tool_screen = static_cast<lb_demo_tool_screen *>(timer->user_data);
    if(lb_demo_platform_check_peripherals(tool_screen->bench) != 0) return;
    lb_demo_gui_end_periph_wait(tool_screen);
    lb_demo_gui_set_status(tool_screen->status_label, nullptr);
}

void lb_demo_gui_end_periph_wait(lb_demo_tool_screen * tool_screen)
{
    if(tool_screen->periph_timer != nullptr) lv_timer_del(tool_screen->periph_timer);
    // A null pointer means that no wait is going on. Both the "Back" callback and
    // lb_demo_gui_exit() test it, and a stale one would make them delete the timer again.
    tool_screen->periph_timer = nullptr;
    lv_btnmatrix_clear_btn_ctrl(tab_bar_of(tool_screen), LB_DEMO_GUI_MEASUREMENT_TAB, LV_BTNMATRIX_CTRL_DISABLED);
}
