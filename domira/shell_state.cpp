#include "shell_state.h"

#include "design_grid.h"

int32_t content_width = 0;
int32_t content_height = 0;
lv_coord_t page_width = 0;
lv_coord_t page_height = 0;
uint16_t logo_zoom = LV_IMG_ZOOM_NONE;
uint8_t sidebar_collapsed = 1;

lv_obj_t * domira_menu = nullptr;
lv_obj_t * sidebar_page = nullptr;
lv_obj_t * dashboard_page = nullptr;
lv_obj_t * gallery_page = nullptr;
lv_obj_t * home_automation_page = nullptr;
lv_obj_t * weather_history_page = nullptr;
lv_obj_t * dashboard_entry = nullptr;
lv_obj_t * gallery_entry = nullptr;
lv_obj_t * home_automation_entry = nullptr;
lv_obj_t * weather_history_entry = nullptr;

lv_style_t sidebar_text_style;

void set_content_size(lv_coord_t hor_res, lv_coord_t ver_res)
{
    content_width = static_cast<int16_t>(hor_res) - kSidebarCollapsedWidth;
    content_height = static_cast<int16_t>(ver_res);
    page_width = lv_coord_t(content_width);
    page_height = lv_coord_t(content_height);
    set_design_display(hor_res, ver_res);
}
