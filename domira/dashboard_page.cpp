/*
 * Builds the dashboard inside a shared page frame and fills it with three clickable cards laid out
 * from design coordinates. A card click does not open a page itself: its handler sends a click to
 * the matching entry object held in shell, so the work stays with whatever that entry has
 * registered. The builder also writes shell.logo_zoom, which other page builders do not compute
 * before placing their logos.
 */
#include "design_grid.h"
#include "domira_assets.h"
#include "page_frame.h"
#include "pages.h"
#include "shell_state.h"

namespace {

constexpr uint32_t kCardBlue = 0x8F92F6;
constexpr uint32_t kWeatherCardGrey = 0xE9ECEF;
constexpr uint32_t kCardLabelGrey = 0xDDDDDD;

struct card {
    grid_rect box;
    uint32_t background;
    const char * label; /* none on the weather card */
    const lv_img_dsc_t * picture;
    lv_event_cb_t open;
};

void create_card(lv_obj_t * container, const card & c)
{
    lv_obj_t * btn = lv_btn_create(container);
    grid_place(btn, c.box);
    lv_obj_set_style_bg_color(btn, lv_color_hex(c.background), LV_PART_MAIN);
    // Alignment works inside the padding, so any left here would lift the label off the button's
    // bottom edge.
    lv_obj_set_style_pad_all(btn, 0, LV_PART_MAIN);
    lv_obj_set_style_border_width(btn, 0, LV_PART_MAIN);
    lv_obj_set_style_outline_width(btn, 0, LV_PART_MAIN);
    if(c.label != nullptr) {
        lv_obj_t * label = lv_label_create(btn);
        lv_obj_align(label, LV_ALIGN_BOTTOM_MID, 0, 0);
        // The label keeps this pointer instead of a copy; the text must outlive the card table,
        // which is local to the builder, and string literals do.
        lv_label_set_text_static(label, c.label);
        lv_obj_set_style_bg_color(label, lv_color_hex(kCardLabelGrey), LV_PART_MAIN);
    }
    lv_obj_add_event_cb(btn, c.open, LV_EVENT_CLICKED, nullptr);
    /* Made after the label, so the picture covers it where they meet. */
    lv_obj_t * picture = lv_img_create(btn);
    lv_img_set_src(picture, c.picture);
    grid_scale_picture(picture);
    lv_obj_align(picture, LV_ALIGN_CENTER, 0, 0);
}

} // namespace

void create_dashboard_page()
{
    page_frame frame = create_page_frame(shell.dashboard_page);
    // LVGL settles sizes lazily, so the layout is forced before the logo is measured for its zoom.
    lv_obj_update_layout(frame.logo);
    shell.logo_zoom = calc_fit_zoom(frame.logo, uint16_t(grid_x(kLogoWidth)), uint16_t(grid_y(kLogoHeight)));
    place_logo(frame.logo);

    const card cards[] = {
        {{712, 180, 437, 463}, kCardBlue, "Image Gallery", &img_gallery_picture, open_gallery_event_cb},
        {{1166, 180, 438, 463}, kCardBlue, "Home Automation", &img_home_illustration, open_home_automation_event_cb},
        {{712, 660, 551, 319}, kWeatherCardGrey, nullptr, &img_weather_card, open_weather_history_event_cb},
    };
    for(const card & c : cards) create_card(frame.container, c);
}

void open_gallery_event_cb(lv_event_t * event)
{
    (void)event;
    lv_event_send(shell.gallery_entry, LV_EVENT_CLICKED, nullptr);
}

void open_home_automation_event_cb(lv_event_t * event)
{
    (void)event;
    lv_event_send(shell.home_automation_entry, LV_EVENT_CLICKED, nullptr);
}

void open_weather_history_event_cb(lv_event_t * event)
{
    (void)event;
    lv_event_send(shell.weather_history_entry, LV_EVENT_CLICKED, nullptr);
}
