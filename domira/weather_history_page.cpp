/*
 * Puts the sample chart on the weather page with a slider below it that zooms the chart; the
 * callback reaches the chart through weather_chart, which the builder sets before it creates the
 * slider.
 */
#include "page_frame.h"
#include "pages.h"
#include "sample_chart.h"
#include "shell_state.h"

lv_obj_t * weather_chart = nullptr;

void create_weather_history_page()
{
    page_frame frame = create_page_frame(weather_history_page);
    place_logo(frame.logo);

    weather_chart = lv_chart_create(frame.container);
    lv_obj_set_size(weather_chart, 1761, 490);
    lv_obj_align(weather_chart, LV_ALIGN_CENTER, 0, 0);
    setup_sample_chart(weather_chart);

    /* 256 is the chart unzoomed, 2560 ten-fold. */
    lv_obj_t * slider = lv_slider_create(frame.container);
    lv_obj_add_flag(slider, LV_OBJ_FLAG_SCROLLABLE);
    lv_slider_set_range(slider, LV_IMG_ZOOM_NONE, 10 * LV_IMG_ZOOM_NONE);
    lv_obj_add_event_cb(slider, chart_zoom_event_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    // Aligned once against the chart's present place, so the chart has to be sized and placed
    // first.
    lv_obj_align_to(slider, weather_chart, LV_ALIGN_OUT_BOTTOM_MID, 0, 60);

    lv_obj_update_snap(weather_chart, LV_ANIM_ON);
}

void chart_zoom_event_cb(lv_event_t * event)
{
    const uint16_t zoom = static_cast<uint16_t>(lv_bar_get_value(lv_event_get_target(event)));
    lv_chart_set_zoom_x(weather_chart, zoom);
    lv_chart_set_zoom_y(weather_chart, zoom);
}
