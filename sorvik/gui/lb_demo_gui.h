/* sorvik's screens: the GUI context, the design grid, the widget helpers and every screen. */
#ifndef LB_DEMO_GUI_H
#define LB_DEMO_GUI_H

#include <stddef.h>
#include <stdint.h>

#include "fbdev_window.h"
#include "lvgl.h"
#include "sorvik/bench/lb_demo_bench.h"
#include "sorvik/fileio/lb_demo_fileio.h"

/* Every position and size is written on this grid and scaled to the display when placed. */
#define LB_DEMO_GUI_GRID_W 1920
#define LB_DEMO_GUI_GRID_H 1080

#define LB_DEMO_GUI_STATUS_PREFIX "Staus: "

/* The tool screen's tabs, numbered in the order they are added. */
#define LB_DEMO_GUI_CONFIGURATION_TAB 0
#define LB_DEMO_GUI_MEASUREMENT_TAB 1

/* Colours the list and tool screens share: their background, headings and instructions. */
#define LB_DEMO_GUI_SCREEN_COLOR 0x615E8E
#define LB_DEMO_GUI_HEADING_COLOR 0x06418C
#define LB_DEMO_GUI_INSTRUCTION_COLOR 0xFF8989
/* Errors are told in this red, on the status bar and in the result box alike. */
#define LB_DEMO_GUI_ERROR_COLOR 0xD70000

/* A rectangle on the design grid. */
typedef struct {
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
} lb_demo_gui_rect;

typedef struct {
    lv_obj_t * screen;
} lb_demo_splash_screen;

typedef struct {
    lv_obj_t * screen;
    lv_obj_t * status_label;
} lb_demo_list_screen;

typedef struct {
    lv_obj_t * instructions;
    lv_obj_t * title;
    lv_obj_t * features;
    lv_obj_t * time;
} lb_demo_config_tab;

typedef struct {
    lv_obj_t * instructions;
    lv_obj_t * cmdline_label;
    lv_obj_t * result_label;
    lv_obj_t * start_btn;
    lv_obj_t * cancel_btn;
    lv_obj_t * save_btn;
} lb_demo_measure_tab;

typedef struct {
    lv_obj_t * screen;
    lb_demo_bench_info * bench;
    lv_obj_t * tabview;
    lv_obj_t * config_tab;
    lv_obj_t * measure_tab;
    lb_demo_config_tab * config_labels;
    lb_demo_measure_tab * measure_widgets;
    lv_obj_t * status_label;
    lv_obj_t * back_btn;
    lv_obj_t * quit_btn;
    lv_obj_t * options_panel;
    lv_timer_t * periph_timer;
    char * argv[LB_DEMO_BENCH_ARGV_SLOTS];
    int32_t running;
} lb_demo_tool_screen;

typedef struct {
    int16_t hor_res;
    int16_t ver_res;
    fbdev_window * window;
    int32_t exit_action;
    lb_demo_splash_screen * splash_screen;
    lb_demo_list_screen * list_screen;
    lb_demo_tool_screen * tool_screen;
    lv_style_t text_style;
    lv_style_t disabled_style;
    lb_demo_config config;
    uint8_t cfg_read_failed;
} lb_demo_gui_ctx;

/* Entry side. */
int32_t lb_demo_gui(int16_t hor_res, int16_t ver_res, fbdev_window * window, const char * cfgfile_path);
int32_t lb_demo_gui_exit_action(void);
void lb_demo_gui_exit(void);
/* The one context while the GUI exists, else NULL. */
lb_demo_gui_ctx * lb_demo_gui_context(void);

/* Design grid: grid units to display pixels, truncating toward zero. */
lv_coord_t lb_demo_gui_scale_x(const lb_demo_gui_ctx * ctx, int32_t x);
lv_coord_t lb_demo_gui_scale_y(const lb_demo_gui_ctx * ctx, int32_t y);
/* Aligns obj top-left in its parent at the rectangle's scaled position and gives it its scaled size. */
void lb_demo_gui_place(const lb_demo_gui_ctx * ctx, lv_obj_t * obj, const lb_demo_gui_rect * rect);

/* Smallest side of anything a finger has to hit, in pixels, at any display size. */
#define LB_DEMO_GUI_MIN_TOUCH 36
/* Paddings of the default theme at 1920 x 1080: boxes, then buttons, dropdowns, gaps. */
#define LB_DEMO_GUI_THEME_PAD 20
#define LB_DEMO_GUI_THEME_PAD_SMALL 11
/* The theme's border of boxes, which a box's content must clear; the same at every size. */
#define LB_DEMO_GUI_THEME_BORDER 2
/* The text font of the screens for this display. */
const lv_font_t * lb_demo_gui_font(const lb_demo_gui_ctx * ctx);
/* A theme padding for this display: it shrinks with the grid as the text does, so a box scaled
 * from the grid keeps room for its text. Unchanged at 1920 x 1080. */
lv_coord_t lb_demo_gui_scale_pad(const lb_demo_gui_ctx * ctx, int32_t pad);
/* Pads obj on every side, and between its children, by the scaled theme paddings. */
void lb_demo_gui_fit_padding(const lb_demo_gui_ctx * ctx, lv_obj_t * obj, int32_t pad, int32_t gap);
/* Grid height that takes at least px pixels on this display. */
int32_t lb_demo_gui_grid_height(const lb_demo_gui_ctx * ctx, int32_t grid_h, lv_coord_t px);
/* Widens obj's touch area around it until it is LB_DEMO_GUI_MIN_TOUCH on its shorter side. */
void lb_demo_gui_fit_touch_area(lv_obj_t * obj);
/* Lets a label grow below its grid rectangle to hold all its lines; it never shrinks under it. */
void lb_demo_gui_fit_height_to_text(lv_obj_t * label);
/* Pixel width of text in the screens' font. */
lv_coord_t lb_demo_gui_text_width(const lb_demo_gui_ctx * ctx, const char * text);

/* Widget helpers; each returns the new object, or NULL when an argument is missing or creation failed. */
lv_obj_t * lb_demo_gui_create_label(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                    const char * text);
lv_obj_t * lb_demo_gui_create_prefixed_label(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                             const char * prefix, const char * text, bool spaced);
lv_obj_t * lb_demo_gui_create_framed_label(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                           const char * text, uint32_t rgb);
lv_obj_t * lb_demo_gui_create_button(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                     const char * text);
lv_obj_t * lb_demo_gui_create_quit_button(lb_demo_gui_ctx * ctx, lv_obj_t * parent);
void lb_demo_gui_create_status_bar(lb_demo_gui_ctx * ctx, lv_obj_t * parent, lv_obj_t ** out_label);
/* Sets the status text (a recoloured text after the prefix) and fits the bar to its lines. */
void lb_demo_gui_set_status(lv_obj_t * label, const char * message);
/* Writes text into out for a span coloured rgb ("#RRGGBB " ... "#") so that its hash signs show as
 * they are; returns the length written, cut short when out is too small. */
size_t lb_demo_gui_escape_recolor(char * out, size_t size, const char * text, uint32_t rgb);
/* Bytes of out per byte of text that always hold the whole escaped text: a hash sign takes eleven. */
#define LB_DEMO_GUI_ESCAPED_SIZE_FACTOR 12

/* Shell. */
int32_t lb_demo_gui_create_splash(lb_demo_gui_ctx * ctx);
void lb_demo_gui_splash_timer_cb(lv_timer_t * timer);

/* Tool list screen. */
int32_t lb_demo_gui_create_list_screen(lb_demo_gui_ctx * ctx);
void lb_demo_gui_list_load_event_cb(lv_event_t * event);
void lb_demo_gui_tool_btn_event_cb(lv_event_t * event);

/* Tool screen and its Configuration tab. */
int32_t lb_demo_gui_create_tool_screen(lb_demo_gui_ctx * ctx);
void lb_demo_gui_set_tool(lb_demo_gui_ctx * ctx, lb_demo_bench_info * bench);
void lb_demo_gui_tool_load_event_cb(lv_event_t * event);
void lb_demo_gui_config_save_event_cb(lv_event_t * event);
void lb_demo_gui_switch_event_cb(lv_event_t * event);
void lb_demo_gui_back_event_cb(lv_event_t * event);
void lb_demo_gui_periph_timer_cb(lv_timer_t * timer);
void lb_demo_gui_end_periph_wait(lb_demo_tool_screen * tool_screen);
/* Grid height of an option's help text: 36 units for every started 50 characters, 0 without one. */
int32_t lb_demo_gui_help_text_height(const char * option_text);
/* Adds one option row at grid y of the options panel and returns the y where the next row starts. */
int32_t lb_demo_gui_add_option_row(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t y);

/* Measurement tab. */
void lb_demo_gui_create_measure_tab(lb_demo_gui_ctx * ctx);
void lb_demo_gui_tab_event_cb(lv_event_t * event);
void lb_demo_gui_update_run_state(lb_demo_tool_screen * tool_screen);
void lb_demo_gui_show_cmdline(lb_demo_tool_screen * tool_screen);
void lb_demo_gui_show_result(lb_demo_measure_tab * measure_widgets, lb_demo_bench_info * bench);
void lb_demo_gui_start_event_cb(lv_event_t * event);
void lb_demo_gui_cancel_event_cb(lv_event_t * event);
void lb_demo_gui_result_save_event_cb(lv_event_t * event);
void lb_demo_gui_poll_timer_cb(lv_timer_t * timer);

/* Exit dialog. */
extern const char * lb_demo_gui_exit_btns[];
extern const char lb_demo_gui_exit_text[];
void lb_demo_gui_exit_dialog_event_cb(lv_event_t * event);
void lb_demo_gui_exit_choice_event_cb(lv_event_t * event);

/* Option editors, indexed by the option's type; each returns the grid height it took. */
typedef int32_t (*lb_demo_gui_option_editor)(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel,
                                             int32_t x, int32_t y);
#define LB_DEMO_GUI_OPTION_EDITOR_COUNT 5
extern const lb_demo_gui_option_editor lb_demo_gui_option_editors[LB_DEMO_GUI_OPTION_EDITOR_COUNT];
extern const char * lb_demo_gui_keypad_map[];
int32_t lb_demo_gui_option_none(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                int32_t y);
int32_t lb_demo_gui_option_label(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                 int32_t y);
int32_t lb_demo_gui_option_dropdown(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                    int32_t y);
int32_t lb_demo_gui_option_keypad(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                  int32_t y);
void lb_demo_gui_dropdown_event_cb(lv_event_t * event);
void lb_demo_gui_textarea_ready_event_cb(lv_event_t * event);
void lb_demo_gui_keypad_event_cb(lv_event_t * event);

#endif
