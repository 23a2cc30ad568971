/* The four pages of the menu. Each builder fills its menu page once at start-up; the dashboard's
 * runs first because it fits the header logo that the others reuse. */
#pragma once

#include "lvgl.h"

void create_dashboard_page();
void create_gallery_page();
void create_home_automation_page();
void create_weather_history_page();

/* Dashboard cards: each selects its page through the sidebar entry. */
void open_gallery_event_cb(lv_event_t * event);
void open_home_automation_event_cb(lv_event_t * event);
void open_weather_history_event_cb(lv_event_t * event);

/* Gallery: a thumbnail shows its JPEG in the large photo; user data is the thumbnail image. */
void gallery_thumb_event_cb(lv_event_t * event);
/* Made by the gallery's builder, gone with its page. */
struct gallery_state {
    lv_obj_t * gallery_photo = nullptr;
    lv_style_t thumb_button_style{};
};
extern gallery_state gallery;

/* Home automation. */
void light1_switch_event_cb(lv_event_t * event);
void wifi_switch_event_cb(lv_event_t * event);
void light2_switch_event_cb(lv_event_t * event);
void tv_switch_event_cb(lv_event_t * event);
void ac_switch_event_cb(lv_event_t * event);
void ac_temp_arc_event_cb(lv_event_t * event);
void ac_percent_slider_event_cb(lv_event_t * event);
void ac_number_slider_event_cb(lv_event_t * event);

/* Weather history: the slider's value is the chart's zoom in both directions. */
void chart_zoom_event_cb(lv_event_t * event);
/* Made by the weather page's builder, gone with its page. */
struct weather_history_state {
    lv_obj_t * weather_chart = nullptr;
};
extern weather_history_state weather_history;
