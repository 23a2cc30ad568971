#include "design_grid.h"
#include "page_frame.h"
#include "pages.h"
#include "sample_chart.h"
#include "shell_state.h"

weather_history_state weather_history;

namespace {

/* The chart is centred in the page, the slider this far below it. */
constexpr lv_coord_t kChartWidth = 1761;
constexpr lv_coord_t kChartHeight = 490;
constexpr lv_coord_t kSliderGap = 60;
/* The slider's value is the chart's zoom: from unzoomed to ten-fold. */
constexpr int32_t kMaxZoom = 10 * LV_IMG_ZOOM_NONE;

void release_weather_history_event_cb(lv_event_t * event)
{
    (void)event;
    weather_history = weather_history_state{};
}

/* Where the middle of the view lands on a plot scaled from one zoom to another: rounded, so that
 * a slider moved in many small steps does not let the view creep. */
int32_t rescale(int32_t middle, uint16_t from, uint16_t to)
{
    return (middle * to + from / 2) / from;
}

} // namespace

void create_weather_history_page()
{
    page_frame frame = create_page_frame(shell.weather_history_page);
    lv_obj_add_event_cb(frame.container, release_weather_history_event_cb, LV_EVENT_DELETE, nullptr);
    place_logo(frame.logo);

    lv_obj_t * chart = lv_chart_create(frame.container);
    weather_history.weather_chart = chart;
    lv_obj_set_size(chart, grid_x(kChartWidth), grid_y(kChartHeight));
    lv_obj_align(chart, LV_ALIGN_CENTER, 0, 0);
    setup_sample_chart(chart);

    lv_obj_t * slider = lv_slider_create(frame.container);
    lv_obj_add_flag(slider, LV_OBJ_FLAG_SCROLLABLE);
    lv_slider_set_range(slider, LV_IMG_ZOOM_NONE, kMaxZoom);
    lv_obj_add_event_cb(slider, chart_zoom_event_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_align_to(slider, chart, LV_ALIGN_OUT_BOTTOM_MID, 0, grid_y(kSliderGap));

    lv_obj_update_snap(chart, LV_ANIM_ON);
}

void chart_zoom_event_cb(lv_event_t * event)
{
    lv_obj_t * chart = weather_history.weather_chart;
    const uint16_t zoom = static_cast<uint16_t>(lv_bar_get_value(lv_event_get_target(event)));
    /* The part of the curve in the middle of the view stays there: zoomed about the top-left
     * corner, the curve would leave the view at a few times its size. */
    const int32_t half_w = lv_obj_get_content_width(chart) / 2;
    const int32_t half_h = lv_obj_get_content_height(chart) / 2;
    const int32_t middle_x = lv_obj_get_scroll_x(chart) + half_w;
    const int32_t middle_y = lv_obj_get_scroll_y(chart) + half_h;
    const uint16_t zoom_x = lv_chart_get_zoom_x(chart);
    const uint16_t zoom_y = lv_chart_get_zoom_y(chart);
    lv_chart_set_zoom_x(chart, zoom);
    lv_chart_set_zoom_y(chart, zoom);
    lv_obj_update_layout(chart);
    lv_obj_scroll_to(chart, lv_coord_t(rescale(middle_x, zoom_x, zoom) - half_w),
                     lv_coord_t(rescale(middle_y, zoom_y, zoom) - half_h), LV_ANIM_OFF);
}
