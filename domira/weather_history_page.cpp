#include "design_grid.h"
#include "page_frame.h"
#include "pages.h"
#include "sample_chart.h"
#include "shell_state.h"

lv_obj_t * weather_chart = nullptr;

void create_weather_history_page()
{
    page_frame frame = create_page_frame(shell.weather_history_page);
    place_logo(frame.logo);

    weather_chart = lv_chart_create(frame.container);
    lv_obj_set_size(weather_chart, grid_x(1761), grid_y(490));
    lv_obj_align(weather_chart, LV_ALIGN_CENTER, 0, 0);
    setup_sample_chart(weather_chart);

    /* 256 is the chart unzoomed, 2560 ten-fold. */
    lv_obj_t * slider = lv_slider_create(frame.container);
    lv_obj_add_flag(slider, LV_OBJ_FLAG_SCROLLABLE);
    lv_slider_set_range(slider, LV_IMG_ZOOM_NONE, 10 * LV_IMG_ZOOM_NONE);
    lv_obj_add_event_cb(slider, chart_zoom_event_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_align_to(slider, weather_chart, LV_ALIGN_OUT_BOTTOM_MID, 0, grid_y(60));

    lv_obj_update_snap(weather_chart, LV_ANIM_ON);
}

namespace {

/* Where the middle of the view lands on a plot scaled from one zoom to another: rounded, so that
 * a slider moved in many small steps does not let the view creep. */
int32_t rescale(int32_t middle, uint16_t from, uint16_t to)
{
    return (middle * to + from / 2) / from;
}

} // namespace

void chart_zoom_event_cb(lv_event_t * event)
{
    const uint16_t zoom = static_cast<uint16_t>(lv_bar_get_value(lv_event_get_target(event)));
    /* The part of the curve in the middle of the view stays there: zoomed about the top-left
     * corner, the curve would leave the view at a few times its size. */
    const int32_t half_w = lv_obj_get_content_width(weather_chart) / 2;
    const int32_t half_h = lv_obj_get_content_height(weather_chart) / 2;
    const int32_t middle_x = lv_obj_get_scroll_x(weather_chart) + half_w;
    const int32_t middle_y = lv_obj_get_scroll_y(weather_chart) + half_h;
    const uint16_t zoom_x = lv_chart_get_zoom_x(weather_chart);
    const uint16_t zoom_y = lv_chart_get_zoom_y(weather_chart);
    lv_chart_set_zoom_x(weather_chart, zoom);
    lv_chart_set_zoom_y(weather_chart, zoom);
    lv_obj_update_layout(weather_chart);
    lv_obj_scroll_to(weather_chart, lv_coord_t(rescale(middle_x, zoom_x, zoom) - half_w),
                     lv_coord_t(rescale(middle_y, zoom_y, zoom) - half_h), LV_ANIM_OFF);
}
