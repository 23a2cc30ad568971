/* The chart widget: line, bar and scatter series, division lines, axis ranges and ticks, cursors. */
#ifndef LV_CHART_H
#define LV_CHART_H

#include "lv_widgets_conf.h"

#if LV_USE_CHART

#include "core/lv_obj.h"
#include "misc/lv_ll.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A value that is not drawn: the line breaks there. */
#define LV_CHART_POINT_NONE (LV_COORD_MAX)

/* Room for a tick label's text, its terminating zero included; a draw-part handler writes at
 * most this much into the descriptor's text. */
#define LV_CHART_LABEL_MAX_TEXT_LENGTH 16

typedef enum {
    LV_CHART_TYPE_NONE,
    LV_CHART_TYPE_LINE,
    LV_CHART_TYPE_BAR,
    LV_CHART_TYPE_SCATTER,
} lv_chart_type_t;

typedef enum {
    LV_CHART_UPDATE_MODE_SHIFT,
    LV_CHART_UPDATE_MODE_CIRCULAR,
} lv_chart_update_mode_t;

typedef enum {
    LV_CHART_AXIS_PRIMARY_Y = 0x00,
    LV_CHART_AXIS_SECONDARY_Y = 0x01,
    LV_CHART_AXIS_PRIMARY_X = 0x02,
    LV_CHART_AXIS_SECONDARY_X = 0x04,
    _LV_CHART_AXIS_LAST
} lv_chart_axis_t;

typedef struct {
    lv_coord_t * x_points;
    lv_coord_t * y_points;
    lv_color_t color;
    uint16_t start_point;
    uint8_t hidden : 1;
    uint8_t x_ext_buf_assigned : 1;
    uint8_t y_ext_buf_assigned : 1;
    uint8_t x_axis_sec : 1;
    uint8_t y_axis_sec : 1;
} lv_chart_series_t;

typedef struct {
    lv_point_t pos;
    lv_coord_t point_id;
    lv_color_t color;
    lv_chart_series_t * ser;
    lv_dir_t dir;
    uint8_t pos_set : 1;
} lv_chart_cursor_t;

typedef struct {
    lv_coord_t major_len;
    lv_coord_t minor_len;
    lv_coord_t draw_size;
    uint32_t minor_cnt : 15;
    uint32_t major_cnt : 15;
    uint32_t label_en : 1;
} lv_chart_tick_dsc_t;

typedef struct {
    lv_obj_t obj;
    lv_ll_t series_ll;
    lv_ll_t cursor_ll;
    lv_chart_tick_dsc_t tick[4];
    lv_coord_t ymin[2];
    lv_coord_t ymax[2];
    lv_coord_t xmin[2];
    lv_coord_t xmax[2];
    uint32_t pressed_point_id;
    uint16_t hdiv_cnt;
    uint16_t vdiv_cnt;
    uint16_t point_cnt;
    uint16_t zoom_x;
    uint16_t zoom_y;
    lv_chart_type_t type : 3;
    lv_chart_update_mode_t update_mode : 1;
} lv_chart_t;

extern const lv_obj_class_t lv_chart_class;

/* Sub-parts announced with LV_EVENT_DRAW_PART_BEGIN/END. */
typedef enum {
    LV_CHART_DRAW_PART_DIV_LINE_INIT,
    LV_CHART_DRAW_PART_DIV_LINE_HOR,
    LV_CHART_DRAW_PART_DIV_LINE_VER,
    LV_CHART_DRAW_PART_LINE_AND_POINT,
    LV_CHART_DRAW_PART_BAR,
    LV_CHART_DRAW_PART_CURSOR,
    LV_CHART_DRAW_PART_TICK_LABEL,
} lv_chart_draw_part_type_t;

lv_obj_t * lv_chart_create(lv_obj_t * parent);

void lv_chart_set_type(lv_obj_t * obj, lv_chart_type_t type);
void lv_chart_set_point_count(lv_obj_t * obj, uint16_t cnt);
void lv_chart_set_range(lv_obj_t * obj, lv_chart_axis_t axis, lv_coord_t min, lv_coord_t max);
void lv_chart_set_update_mode(lv_obj_t * obj, lv_chart_update_mode_t update_mode);
void lv_chart_set_div_line_count(lv_obj_t * obj, uint8_t hdiv, uint8_t vdiv);
void lv_chart_set_zoom_x(lv_obj_t * obj, uint16_t zoom_x);
void lv_chart_set_zoom_y(lv_obj_t * obj, uint16_t zoom_y);
uint16_t lv_chart_get_zoom_x(const lv_obj_t * obj);
uint16_t lv_chart_get_zoom_y(const lv_obj_t * obj);
lv_chart_type_t lv_chart_get_type(const lv_obj_t * obj);
uint16_t lv_chart_get_point_count(const lv_obj_t * obj);
uint16_t lv_chart_get_x_start_point(const lv_obj_t * obj, lv_chart_series_t * ser);
void lv_chart_get_point_pos_by_id(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_point_t * p_out);
void lv_chart_refresh(lv_obj_t * obj);

/* Ticks outside the object along an axis: major_cnt major ticks with minor_cnt steps between two
 * of them (1: major ticks only), labelled when label_en; draw_size is how far they reach out. */
void lv_chart_set_axis_tick(lv_obj_t * obj, lv_chart_axis_t axis, lv_coord_t major_len, lv_coord_t minor_len,
                            lv_coord_t major_cnt, lv_coord_t minor_cnt, bool label_en, lv_coord_t draw_size);

/* A cursor draws nothing until it is given a position or a point. */
lv_chart_cursor_t * lv_chart_add_cursor(lv_obj_t * obj, lv_color_t color, lv_dir_t dir);
/* pos is relative to the chart's top-left corner. */
void lv_chart_set_cursor_pos(lv_obj_t * chart, lv_chart_cursor_t * cursor, lv_point_t * pos);
/* A NULL series means the chart's newest one. */
void lv_chart_set_cursor_point(lv_obj_t * chart, lv_chart_cursor_t * cursor, lv_chart_series_t * ser,
                               uint16_t point_id);
/* Where the cursor is drawn, relative to the chart's top-left corner; LV_CHART_POINT_NONE in both
 * coordinates while it has nowhere to be. */
lv_point_t lv_chart_get_cursor_point(lv_obj_t * chart, lv_chart_cursor_t * cursor);

lv_chart_series_t * lv_chart_add_series(lv_obj_t * obj, lv_color_t color, lv_chart_axis_t axis);
void lv_chart_remove_series(lv_obj_t * obj, lv_chart_series_t * series);
void lv_chart_hide_series(lv_obj_t * chart, lv_chart_series_t * series, bool hide);
void lv_chart_set_series_color(lv_obj_t * chart, lv_chart_series_t * series, lv_color_t color);
void lv_chart_set_x_start_point(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id);
lv_chart_series_t * lv_chart_get_series_next(const lv_obj_t * chart, const lv_chart_series_t * ser);

void lv_chart_set_all_value(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t value);
void lv_chart_set_next_value(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t value);
void lv_chart_set_next_value2(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t x_value, lv_coord_t y_value);
void lv_chart_set_value_by_id(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_coord_t value);
void lv_chart_set_value_by_id2(lv_obj_t * obj, lv_chart_series_t * ser, uint16_t id, lv_coord_t x_value,
                               lv_coord_t y_value);
void lv_chart_set_ext_y_array(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t array[]);
void lv_chart_set_ext_x_array(lv_obj_t * obj, lv_chart_series_t * ser, lv_coord_t array[]);
lv_coord_t * lv_chart_get_y_array(const lv_obj_t * obj, lv_chart_series_t * ser);
lv_coord_t * lv_chart_get_x_array(const lv_obj_t * obj, lv_chart_series_t * ser);
uint32_t lv_chart_get_pressed_point(const lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_CHART */
#endif
