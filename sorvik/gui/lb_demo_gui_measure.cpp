/* The Measurement tab: the command line, running the tool, its output and saving it. */
#include "sorvik/gui/lb_demo_gui.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kBoxColor = 0x000000;
/* While a tool runs, its output is followed this far back from its end. */
constexpr size_t kLiveTailBytes = 8 * 1024;
constexpr lb_demo_gui_rect kCmdlineRect = {0, 144, 1878, 60};
constexpr lb_demo_gui_rect kResultRect = {0, 208, 1878, 680};

const char kInstructions[] =
    "Press 'Start' button to run the tool.After the tool finishes, result will be displayed below.The result can be "
    "saved into a file by pressing 'Save' button.\nTo stop the tool running, press 'Cancel' button. Please be aware "
    "that you will not be able to do anything except for cancel while the tool is running.";
const char kRunningStatus[] = "#06418C The tool is running.#";
const char kStoppedStatus[] = "#06418C " LB_DEMO_BENCH_STOPPED_TEXT "#";
const char kRefusedStatus[] = "#D70000 ERROR!! The command line of the tool is too long, so it cannot be started.#";
const char kStartFailedStatus[] = "#D70000 ERROR!! The tool could not be started.#";

/* The run being watched: when it started, and how much of its output the result box shows. */
struct live_run {
    uint32_t started = 0;
    uint32_t seconds_shown = 0;
    uint64_t size_shown = 0;
};
live_run live;

// Button creation can fail and leave a null pointer in the records, so a missing button is passed
// over here.
void set_enabled(lv_obj_t * obj, bool enabled)
{
    if(obj == nullptr) return;
    if(enabled) {
        lv_obj_clear_state(obj, LV_STATE_DISABLED);
    }
    else {
        lv_obj_add_state(obj, LV_STATE_DISABLED);
    }
}

/* An empty vector after assembly means the engine refused the command line; nothing can run it. */
bool has_command_line(const lb_demo_tool_screen * tool_screen)
{
    return tool_screen->argv[0] != nullptr;
}

/* The command line's box grows by the lines its text wraps to beyond the first, and the result box
 * below gives up as much of its height, down to half of it; a command line longer still scrolls
 * inside its box. With one line both keep their grid rectangles. */
void fit_cmdline_box(const lb_demo_gui_ctx * ctx, lb_demo_measure_tab * widgets)
{
    lv_obj_t * label = widgets->cmdline_label;
    lv_obj_t * result_box = lv_obj_get_parent(widgets->result_label);
    lv_obj_update_layout(label);
    const lv_coord_t one_line = lv_font_get_line_height(lv_obj_get_style_text_font(label, LV_PART_MAIN));
    const lv_coord_t result_h = lb_demo_gui_scale_y(ctx, kResultRect.h);
    const lv_coord_t growth = std::clamp<lv_coord_t>(static_cast<lv_coord_t>(lv_obj_get_height(label) - one_line), 0,
                                                     static_cast<lv_coord_t>(result_h / 2));
    lv_obj_set_height(lv_obj_get_parent(label),
                      static_cast<lv_coord_t>(lb_demo_gui_scale_y(ctx, kCmdlineRect.h) + growth));
    lv_obj_set_y(result_box, static_cast<lv_coord_t>(lb_demo_gui_scale_y(ctx, kResultRect.y) + growth));
    lv_obj_set_height(result_box, static_cast<lv_coord_t>(result_h - growth));
}

/* The result box's text colour: an error is told in red. */
void set_result_text_color(lb_demo_measure_tab * widgets, bool error)
{
    lv_obj_set_style_text_color(widgets->result_label, error ? lv_color_hex(LB_DEMO_GUI_ERROR_COLOR) : lv_color_white(),
                                0);
}

/* The stopped status, with how the shown result's run ended unless it ended well, then note (a
 * recoloured text, or NULL). */
void show_stopped_status(lb_demo_tool_screen * tool_screen, const char * note)
{
    static char text[LB_DEMO_LOG_PATH_MAX_LEN + 2 * LB_DEMO_TEXT_SIZE + 512];
    char ending[200] = "";
    const lb_demo_bench_info * bench = tool_screen->bench;
    if(bench != nullptr && bench->result_path != nullptr) lb_demo_bench_describe_end(bench, ending, sizeof ending);
    if(ending[0] == '\0') {
        std::snprintf(text, sizeof text, "%s", kStoppedStatus);
    }
    else if(bench->end_cancelled) {
        /* The user's own doing, so no alarm. */
        std::snprintf(text, sizeof text, "#06418C %s %s#", LB_DEMO_BENCH_STOPPED_TEXT, ending);
    }
    else {
        std::snprintf(text, sizeof text, "%s #D70000 %s#", kStoppedStatus, ending);
    }
    if(note != nullptr) {
        const size_t len = std::strlen(text);
        std::snprintf(text + len, sizeof text - len, " %s", note);
    }
    lb_demo_gui_set_status(tool_screen->status_label, text);
}

/* While the tool runs: the seconds since Start, and the end of its output so far. */
void show_progress(lb_demo_tool_screen * tool_screen)
{
    const uint32_t seconds = lv_tick_elaps(live.started) / 1000;
    if(seconds != live.seconds_shown) {
        live.seconds_shown = seconds;
        char text[64];
        std::snprintf(text, sizeof text, "#06418C The tool is running. %u s#", static_cast<unsigned>(seconds));
        lb_demo_gui_set_status(tool_screen->status_label, text);
    }
    char * tail = nullptr;
    if(lb_demo_bench_read_tail(tool_screen->bench->result_path, kLiveTailBytes, &live.size_shown, &tail) != 1) return;
    lv_obj_t * label = tool_screen->measure_widgets->result_label;
    lv_label_set_text(label, tail[0] != '\0' ? tail : " ");
    std::free(tail);
    /* The newest lines are at the bottom. */
    lv_obj_scroll_to_y(lv_obj_get_parent(label), LV_COORD_MAX, LV_ANIM_OFF);
}

// Has to follow lb_demo_gui_update_run_state(), which writes its own status and would replace the
// error. The reason goes into the result box, with a blank in place of an empty one.
void show_start_failure(lb_demo_tool_screen * tool_screen)
{
    lb_demo_gui_set_status(tool_screen->status_label, kStartFailedStatus);
    const char * reason = lb_demo_bench_last_error();
    lv_label_set_text(tool_screen->measure_widgets->result_label, reason[0] != '\0' ? reason : " ");
}

// Takes back what the start callback set up before the run: the poll timer, the running flag and
// the locked buttons.
void stop_after_failed_start(lb_demo_gui_ctx * ctx, lv_timer_t * poll_timer)
{
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    lv_timer_del(poll_timer);
    tool_screen->running = 0;
    lb_demo_gui_update_run_state(tool_screen);
    show_start_failure(tool_screen);
}

} // namespace

void lb_demo_gui_create_measure_tab(lb_demo_gui_ctx * ctx)
{
    static const lb_demo_gui_rect start_rect = {1552, 16, 96, 64};
    static const lb_demo_gui_rect cancel_rect = {1664, 16, 96, 64};
    static const lb_demo_gui_rect save_rect = {1776, 16, 96, 64};
    static const lb_demo_gui_rect instructions_rect = {128, 0, 1440, 128};
    lv_obj_t * tab = ctx->tool_screen->measure_tab;
    lb_demo_measure_tab * widgets = ctx->tool_screen->measure_widgets;

    widgets->start_btn = lb_demo_gui_create_button(ctx, tab, &start_rect, "Start");
    if(widgets->start_btn != nullptr) {
        lv_obj_add_event_cb(widgets->start_btn, lb_demo_gui_start_event_cb, LV_EVENT_CLICKED, ctx);
    }
    widgets->cancel_btn = lb_demo_gui_create_button(ctx, tab, &cancel_rect, "Cancel");
    if(widgets->cancel_btn != nullptr) {
        lv_obj_add_event_cb(widgets->cancel_btn, lb_demo_gui_cancel_event_cb, LV_EVENT_CLICKED, ctx);
    }
    widgets->save_btn = lb_demo_gui_create_button(ctx, tab, &save_rect, "Save");
    if(widgets->save_btn != nullptr) {
        lv_obj_add_event_cb(widgets->save_btn, lb_demo_gui_result_save_event_cb, LV_EVENT_CLICKED, ctx);
    }

    widgets->instructions = lb_demo_gui_create_label(ctx, tab, &instructions_rect, kInstructions);
    if(widgets->instructions != nullptr) {
        lv_obj_set_style_text_color(widgets->instructions, lv_color_hex(LB_DEMO_GUI_INSTRUCTION_COLOR), 0);
        /* The grid's box reaches under Start; the text wraps before it. */
        if(widgets->start_btn != nullptr) {
            lv_obj_update_layout(widgets->start_btn);
            const lv_coord_t room = static_cast<lv_coord_t>(lv_obj_get_x(widgets->start_btn) -
                                                            lb_demo_gui_scale_x(ctx, instructions_rect.x));
            if(room < lv_obj_get_width(widgets->instructions)) lv_obj_set_width(widgets->instructions, room);
        }
        lb_demo_gui_fit_height_to_text(widgets->instructions);
    }
    widgets->cmdline_label = lb_demo_gui_create_framed_label(ctx, tab, &kCmdlineRect, nullptr, kBoxColor);
    if(widgets->cmdline_label != nullptr) {
        lv_obj_set_style_text_color(widgets->cmdline_label, lv_color_white(), 0);
        /* A long command line wraps inside its box instead of running out of it sideways. */
        lv_obj_set_width(widgets->cmdline_label, LV_PCT(100));
        lv_label_set_long_mode(widgets->cmdline_label, LV_LABEL_LONG_WRAP);
    }
    widgets->result_label = lb_demo_gui_create_framed_label(ctx, tab, &kResultRect, nullptr, kBoxColor);
    if(widgets->result_label != nullptr) lv_obj_set_style_text_color(widgets->result_label, lv_color_white(), 0);
}

// Opening the Measurement tab prepares a run from the current options, so changes made on the
// Configuration tab reach the command line here. Going to the Configuration tab only clears the
// status.
void lb_demo_gui_tab_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    const uint16_t tab = lv_tabview_get_tab_act(tool_screen->tabview);
    if(tab == LB_DEMO_GUI_CONFIGURATION_TAB) {
        lb_demo_gui_set_status(tool_screen->status_label, nullptr);
        return;
    }
    // During a run the vector and the shown output belong to that run and must not be rebuilt.
    if(tab != LB_DEMO_GUI_MEASUREMENT_TAB || tool_screen->running) return;

    lb_demo_measure_tab * widgets = tool_screen->measure_widgets;
    lv_label_set_text_static(widgets->instructions, kInstructions);
    // The vector comes first because both the command line display and the run state read it. The
    // result is loaded before the run state is updated, since loading may change result_path,
    // which decides whether "Save" is enabled.
    lb_demo_bench_make_argv(tool_screen->bench, tool_screen->argv);
    lb_demo_gui_show_cmdline(tool_screen);
    lb_demo_gui_show_result(widgets, tool_screen->bench);
    tool_screen->running = 0;
    lb_demo_gui_update_run_state(tool_screen);
}

void lb_demo_gui_update_run_state(lb_demo_tool_screen * tool_screen)
{
    const bool running = tool_screen->running != 0;
    lb_demo_measure_tab * widgets = tool_screen->measure_widgets;
    set_enabled(tool_screen->back_btn, !running);
    set_enabled(tool_screen->quit_btn, !running);
    set_enabled(widgets->start_btn, !running && has_command_line(tool_screen));
    set_enabled(widgets->cancel_btn, running);
    set_enabled(widgets->save_btn,
                !running && tool_screen->bench != nullptr && tool_screen->bench->result_path != nullptr);

    lv_obj_t * tab_bar = lv_tabview_get_tab_btns(tool_screen->tabview);
    if(running) {
        lv_btnmatrix_set_btn_ctrl(tab_bar, LB_DEMO_GUI_CONFIGURATION_TAB, LV_BTNMATRIX_CTRL_DISABLED);
        lb_demo_gui_set_status(tool_screen->status_label, kRunningStatus);
    }
    else {
        lv_btnmatrix_clear_btn_ctrl(tab_bar, LB_DEMO_GUI_CONFIGURATION_TAB, LV_BTNMATRIX_CTRL_DISABLED);
        if(has_command_line(tool_screen)) {
            show_stopped_status(tool_screen, nullptr);
        }
        else {
            lb_demo_gui_set_status(tool_screen->status_label, kRefusedStatus);
        }
    }
}

void lb_demo_gui_show_cmdline(lb_demo_tool_screen * tool_screen)
{
    constexpr size_t kMaxLen = LB_DEMO_BENCH_ARGV_BUF_SIZE - 1;
    static char text[LB_DEMO_BENCH_ARGV_BUF_SIZE];
    size_t len = 0;
    text[0] = '\0';
    for(int i = 0; i < LB_DEMO_BENCH_ARGV_SLOTS && tool_screen->argv[i] != nullptr && len < kMaxLen; i++) {
        const size_t word_len = std::strlen(tool_screen->argv[i]);
        const size_t copy = word_len < kMaxLen - len ? word_len : kMaxLen - len;
        std::memcpy(text + len, tool_screen->argv[i], copy);
        len += copy;
        if(len < kMaxLen) text[len++] = ' ';
        text[len] = '\0';
    }
    lv_label_set_text(tool_screen->measure_widgets->cmdline_label, text);
    const lb_demo_gui_ctx * ctx = lb_demo_gui_context();
    if(ctx != nullptr) fit_cmdline_box(ctx, tool_screen->measure_widgets);
}

void lb_demo_gui_show_result(lb_demo_measure_tab * measure_widgets, lb_demo_bench_info * bench)
{
    lv_obj_t * label = measure_widgets->result_label;
    lv_obj_scroll_to_y(lv_obj_get_parent(label), 0, LV_ANIM_OFF);
    char * text = nullptr;
    const lb_demo_bench_result_outcome outcome = lb_demo_bench_load_result(bench->filter, &bench->result_path, &text);
    switch(outcome) {
        case LB_DEMO_BENCH_RESULT_NONE:
            set_result_text_color(measure_widgets, false);
            lv_label_set_text_static(label, " ");
            break;
        case LB_DEMO_BENCH_RESULT_TEXT:
        case LB_DEMO_BENCH_RESULT_FILTER_FAILED:
            set_result_text_color(measure_widgets, outcome == LB_DEMO_BENCH_RESULT_FILTER_FAILED);
            lv_label_set_text(label, text);
            std::free(text);
            break;
        case LB_DEMO_BENCH_RESULT_KEEP:
            break;
    }
}

void lb_demo_gui_start_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    if(tool_screen->running || !has_command_line(tool_screen)) return;

    tool_screen->running = 1;
    lb_demo_gui_update_run_state(tool_screen);
    /* The last run's output is not this run's: the box fills anew as the tool writes. */
    set_result_text_color(tool_screen->measure_widgets, false);
    lv_label_set_text_static(tool_screen->measure_widgets->result_label, " ");
    live = live_run{};
    live.started = lv_tick_get();
    lv_timer_t * poll_timer = lv_timer_create(lb_demo_gui_poll_timer_cb, 100, ctx);
    if(lb_demo_bench_run(tool_screen->bench, tool_screen->argv) != 0) {
        /* No child exists whose end the poll could see. */
        stop_after_failed_start(ctx, poll_timer);
    }
}

void lb_demo_gui_poll_timer_cb(lv_timer_t * timer)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(timer->user_data);
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    if(lb_demo_bench_reap() == 0) {
        show_progress(tool_screen);
        return;
    }
    lv_timer_del(timer);
    tool_screen->running = 0;
    if(lb_demo_bench_not_executed()) {
        /* A filter would hide the one line that says why (a missing program leaves no output to
         * match), so the failure is told as for a run that could not be started. */
        lb_demo_gui_update_run_state(tool_screen);
        show_start_failure(tool_screen);
        return;
    }
    lb_demo_gui_show_result(tool_screen->measure_widgets, tool_screen->bench);
    lb_demo_gui_update_run_state(tool_screen);
}

// Only asks for the kill. The running flag and the buttons stay as they are until the poll timer
// sees the end of the tool, so a cancelled run is cleaned up on the same path as a finished one.
void lb_demo_gui_cancel_event_cb(lv_event_t * event)
{
    (void)event;
    lb_demo_bench_kill();
}

void lb_demo_gui_result_save_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lb_demo_tool_screen * tool_screen = ctx->tool_screen;
    if(tool_screen->bench == nullptr || tool_screen->bench->result_path == nullptr) return;
    static char report[LB_DEMO_LOG_PATH_MAX_LEN + 2 * LB_DEMO_TEXT_SIZE + 256];
    /* Room for a path of nothing but hash signs, each of which is written as a span's break. */
    static char shown[sizeof report * LB_DEMO_GUI_ESCAPED_SIZE_FACTOR];
    static char note[sizeof shown + 64];
    const bool saved = lb_demo_bench_save_result(&ctx->config, tool_screen->bench,
                                                 lv_label_get_text(tool_screen->measure_widgets->cmdline_label), report,
                                                 sizeof report) == 0;
    const uint32_t color = saved ? LB_DEMO_GUI_HEADING_COLOR : LB_DEMO_GUI_ERROR_COLOR;
    lb_demo_gui_escape_recolor(shown, sizeof shown, report, color);
    if(saved) {
        std::snprintf(note, sizeof note, "#%06X Saved to %s#", static_cast<unsigned>(color), shown);
    }
    else {
        std::snprintf(note, sizeof note, "#%06X ERROR!! The result could not be saved: %s.#",
                      static_cast<unsigned>(color), shown);
    }
    show_stopped_status(tool_screen, note);
}
