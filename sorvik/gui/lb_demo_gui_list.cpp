/* The tool list: one button per tool of the catalogue, built once the catalogue has been read. */
#include "sorvik/gui/lb_demo_gui.h"

#include "sorvik/assets/sorvik_assets.h"
#include "sorvik/lb_demo_common.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kReadFailedStatus[] = "#D70000 ERROR!! Reading the configuration file failed. #Please confirm whether the "
                                 "configuration file is correct.#";

/* An image's zoom for its own size. */
constexpr int32_t kFullZoom = 256;

const char kNotInstalled[] = "(not installed)";
/* Dimmed against the list's background, as the tab bar's disabled tab is. */
constexpr uint32_t kNotInstalledColor = 0x9D9D9D;

lv_obj_t * create_list(lb_demo_gui_ctx * ctx, lv_obj_t * screen)
{
    lv_obj_t * list = lv_list_create(screen);
    lv_obj_align(list, LV_ALIGN_TOP_LEFT, 0, lb_demo_gui_scale_y(ctx, 192));
    lv_obj_set_size(list, ctx->hor_res, lb_demo_gui_scale_y(ctx, 792));
    lv_obj_set_style_bg_color(list, lv_color_hex(LB_DEMO_GUI_SCREEN_COLOR), 0);
    lv_obj_set_style_text_color(list, lv_color_white(), 0);
    lv_obj_set_style_width(list, static_cast<lv_coord_t>(ctx->hor_res / 120), LV_PART_SCROLLBAR);
    /* The rows reach the list's borders by growing over its side padding, both scaled alike. */
    lv_obj_set_style_pad_hor(list, lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD), 0);

    lv_obj_t * heading = lv_list_add_text(list, "Benchmark Tools");
    lv_obj_set_height(heading, lb_demo_gui_scale_y(ctx, 48));
    lv_obj_set_style_transform_width(heading, lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD), 0);
    lv_obj_set_style_bg_color(heading, lv_color_hex(LB_DEMO_GUI_HEADING_COLOR), 0);
    lv_obj_set_style_text_color(heading, lv_color_white(), 0);
    return list;
}

void add_tool_button(lb_demo_gui_ctx * ctx, lv_obj_t * list, lb_demo_bench_info * bench)
{
    /* A tool that is not there is told before it is opened; it can still be opened, and Start
     * reports why it cannot run. */
    const bool installed = lb_demo_bench_tool_installed(bench->path) != 0;
    char text[sizeof bench->name + sizeof bench->summary + sizeof kNotInstalled + 2];
    std::snprintf(text, sizeof text, "%s: %s%s%s", bench->name, bench->summary,
                  installed || bench->summary[0] == '\0' ? "" : " ", installed ? "" : kNotInstalled);
    lv_obj_t * btn = lv_list_add_btn(list, &img_arrow_right, text);
    lv_obj_set_height(btn, std::max(lb_demo_gui_scale_y(ctx, 96), static_cast<lv_coord_t>(LB_DEMO_GUI_MIN_TOUCH)));
    lb_demo_gui_fit_padding(ctx, btn, LB_DEMO_GUI_THEME_PAD_SMALL, LB_DEMO_GUI_THEME_PAD_SMALL);
    lv_obj_set_style_transform_width(btn, lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD), LV_STATE_PRESSED);
    /* The arrow shrinks with the grid, so it stays inside its row. */
    lv_obj_t * icon = lv_obj_get_child(btn, 0);
    if(icon != nullptr && lv_obj_has_class(icon, &lv_img_class)) {
        lv_img_set_size_mode(icon, LV_IMG_SIZE_MODE_REAL);
        lv_img_set_zoom(icon, static_cast<uint16_t>(lb_demo_gui_scale_pad(ctx, kFullZoom)));
    }
    lv_obj_set_style_bg_color(btn, lv_color_hex(LB_DEMO_GUI_SCREEN_COLOR), 0);
    lv_obj_set_style_text_color(btn, installed ? lv_color_white() : lv_color_hex(kNotInstalledColor), 0);
    lv_obj_add_event_cb(btn, lb_demo_gui_tool_btn_event_cb, LV_EVENT_CLICKED, ctx);
}

} // namespace

// Builds the frame of the screen before the configuration has been read, so the list is still
// missing here. It is added when the splash timer loads this screen. Returns -1 if the record
// cannot be allocated.
int32_t lb_demo_gui_create_list_screen(lb_demo_gui_ctx * ctx)
{
    auto * list_screen = static_cast<lb_demo_list_screen *>(lb_demo_alloc(sizeof(lb_demo_list_screen)));
    if(list_screen == nullptr) return -1;
    ctx->list_screen = list_screen;

    lv_obj_t * screen = lv_obj_create(nullptr);
    lv_obj_set_style_bg_color(screen, lv_color_hex(LB_DEMO_GUI_SCREEN_COLOR), 0);
    list_screen->screen = screen;
    lv_obj_add_event_cb(screen, lb_demo_gui_list_load_event_cb, LV_EVENT_SCREEN_LOAD_START, ctx);

    lv_obj_t * label = lv_label_create(screen);
    lv_obj_align(label, LV_ALIGN_TOP_LEFT, static_cast<lv_coord_t>(ctx->hor_res / 30), lb_demo_gui_scale_y(ctx, 64));
    lv_obj_set_style_text_color(label, lv_color_hex(LB_DEMO_GUI_INSTRUCTION_COLOR), 0);
    lv_label_set_text_static(label, "Select a tool in the list below.");

    lb_demo_gui_create_quit_button(ctx, screen);
    lb_demo_gui_create_status_bar(ctx, screen, &list_screen->status_label);
    return 0;
}

void lb_demo_gui_list_load_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lv_obj_t * screen = ctx->list_screen->screen;
    /* The catalogue is read once, so the list is too: coming back from a tool must not add buttons again. */
    lv_obj_remove_event_cb(screen, lb_demo_gui_list_load_event_cb);

    lv_obj_t * list = create_list(ctx, screen);
    if(ctx->cfg_read_failed) {
        /* The place of the fault follows, so that the file can be mended without a terminal. The
         * stock text ends with a colour mark left open; the place's red completes it. A hash sign
         * in the file's path or a tool's name is written as a break of the red span. */
        static char fault[LB_DEMO_FILEIO_READ_FAULT_SIZE * LB_DEMO_GUI_ESCAPED_SIZE_FACTOR];
        static char status[sizeof kReadFailedStatus + sizeof fault + 16];
        lb_demo_gui_escape_recolor(fault, sizeof fault, lb_demo_fileio_read_fault(), LB_DEMO_GUI_ERROR_COLOR);
        std::snprintf(status, sizeof status, fault[0] != '\0' ? "%s%06X  %s#" : "%s", kReadFailedStatus,
                      static_cast<unsigned>(LB_DEMO_GUI_ERROR_COLOR), fault);
        lb_demo_gui_set_status(ctx->list_screen->status_label, status);
        return;
    }
    for(lb_demo_bench_info * bench = ctx->config.bench_list; bench != nullptr; bench = bench->next) {
        add_tool_button(ctx, list, bench);
        bench->save_requested = 0;
    }
}

void lb_demo_gui_tool_btn_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    /* The heading is child 0, so the button's index is the tool's 1-based position. */
    const uint32_t position = lv_obj_get_index(lv_event_get_current_target(event));
    lb_demo_bench_info * bench = ctx->config.bench_list;
    // Position 3 takes two steps, for i = 1 and i = 2, and so ends on the third tool. A position
    // past the end leaves bench null.
    for(uint32_t i = 1; bench != nullptr && i < position; i++) bench = bench->next;
    // Position 0 takes no step and would otherwise pass for the first tool.
    if(bench == nullptr || position == 0) {
        std::fputs("ERROR!! Benchmark information cannot be found.\n", stderr);
        return;
    }
    // The tool is recorded before its options are built, because the peripheral timer that
    // lb_demo_gui_set_tool() may start reads it from here. The screen is loaded last, when its
    // contents are complete.
    ctx->tool_screen->bench = bench;
    lb_demo_gui_set_tool(ctx, bench);
    lv_disp_load_scr(ctx->tool_screen->screen);
}
