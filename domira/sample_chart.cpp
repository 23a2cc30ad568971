#include "sample_chart.h"

#include "sample_series.h"

void setup_sample_chart(lv_obj_t * chart)
{
    lv_obj_set_scroll_snap_x(chart, LV_SCROLL_SNAP_CENTER);
    lv_chart_set_range(chart, LV_CHART_AXIS_PRIMARY_Y, CHART_SAMPLE_MIN, CHART_SAMPLE_MAX);
    lv_obj_set_style_width(chart, 0, LV_PART_INDICATOR);
    lv_obj_set_style_height(chart, 0, LV_PART_INDICATOR);
    lv_chart_series_t * series = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    lv_chart_set_point_count(chart, CHART_SAMPLE_COUNT);
    /* The chart only reads the array; its setter is declared for arrays it may also write. */
    lv_chart_set_ext_y_array(chart, series, const_cast<lv_coord_t *>(chart_sample_series));
}
