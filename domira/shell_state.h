/* What the menu shell and the pages share: sizes, the logo zoom, the menu's pages and entries. */
#pragma once

#include "lvgl.h"

#include <cstdint>

/* Sidebar widths: collapsed shows the icons only, expanded also the labels. */
inline constexpr lv_coord_t kSidebarCollapsedWidth = 57;
inline constexpr lv_coord_t kSidebarExpandedWidth = 320;

extern int32_t content_width;
extern int32_t content_height;
/* What the menu shows of a page: its main area inside the menu's frame. Page containers take
 * this size, so nothing is left to scroll. Measured by the menu shell. */
extern lv_coord_t page_width;
extern lv_coord_t page_height;
extern uint16_t logo_zoom;
extern uint8_t sidebar_collapsed;

extern lv_obj_t * domira_menu;
extern lv_obj_t * sidebar_page;
extern lv_obj_t * dashboard_page;
extern lv_obj_t * gallery_page;
extern lv_obj_t * home_automation_page;
extern lv_obj_t * weather_history_page;
extern lv_obj_t * dashboard_entry;
extern lv_obj_t * gallery_entry;
extern lv_obj_t * home_automation_entry;
extern lv_obj_t * weather_history_entry;

extern lv_style_t sidebar_text_style;

/* The display minus the collapsed sidebar, and as high as the display; also the display the
 * pages' design is scaled to. */
void set_content_size(lv_coord_t hor_res, lv_coord_t ver_res);
