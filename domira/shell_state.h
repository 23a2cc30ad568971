/* What the menu shell and the pages share: sizes, the logo zoom, the menu's pages and entries. */
#pragma once

#include "lvgl.h"

#include <cstdint>

/* Sidebar widths: collapsed shows the icons only, expanded also the labels. */
inline constexpr lv_coord_t kSidebarCollapsedWidth = 57;
inline constexpr lv_coord_t kSidebarExpandedWidth = 320;

/* Sizes come from set_content_size, objects from the menu shell; all of it goes with the menu,
 * so a showcase built again starts as the first one did. */
struct shell_state {
    int32_t content_width = 0;
    int32_t content_height = 0;
    /* What the menu shows of a page: its main area inside the menu's frame. Page containers take
     * this size, so nothing is left to scroll. Measured by the menu shell. */
    lv_coord_t page_width = 0;
    lv_coord_t page_height = 0;
    uint16_t logo_zoom = LV_IMG_ZOOM_NONE;
    uint8_t sidebar_collapsed = 1;

    lv_obj_t * menu = nullptr;
    lv_obj_t * sidebar_page = nullptr;
    lv_obj_t * dashboard_page = nullptr;
    lv_obj_t * gallery_page = nullptr;
    lv_obj_t * home_automation_page = nullptr;
    lv_obj_t * weather_history_page = nullptr;
    lv_obj_t * dashboard_entry = nullptr;
    lv_obj_t * gallery_entry = nullptr;
    lv_obj_t * home_automation_entry = nullptr;
    lv_obj_t * weather_history_entry = nullptr;

    lv_style_t sidebar_text_style{};
};

extern shell_state shell;

/* The display minus the collapsed sidebar, and as high as the display; also the display the
 * pages' design is scaled to. */
void set_content_size(lv_coord_t hor_res, lv_coord_t ver_res);
