#include "page_frame.h"

#include "design_grid.h"
#include "fit_zoom.h"
#include "shell_state.h"

#include <algorithm>
#include <cmath>

uint16_t calc_fit_zoom(lv_obj_t * image, uint16_t target_width, uint16_t target_height)
{
    const uint16_t w = static_cast<uint16_t>(lv_obj_get_width(image));
    const uint16_t h = static_cast<uint16_t>(lv_obj_get_height(image));
    /* A missing file leaves the image without size, which keeps 100 %. */
    return w > h ? fit_zoom(w, target_width) : fit_zoom(h, target_height);
}

uint16_t calc_cover_zoom(lv_obj_t * image, uint16_t target_width, uint16_t target_height)
{
    const uint16_t w = static_cast<uint16_t>(lv_obj_get_width(image));
    const uint16_t h = static_cast<uint16_t>(lv_obj_get_height(image));
    if(w == 0 || h == 0) return LV_IMG_ZOOM_NONE;
    /* Rounded up, and a step more: the filtered edge of a picture drawn exactly as large as its
     * box would let the box's colour through. */
    const double zoom = std::ceil(std::max(target_width * 256.0 / w, target_height * 256.0 / h)) + 1;
    return static_cast<uint16_t>(std::min(zoom, double(UINT16_MAX)));
}

page_frame create_page_frame(lv_obj_t * page)
{
    /* The page holds still: it is as large as the menu shows it, and with the sidebar widened
     * it keeps its place, cut at the sidebar, rather than sliding under a finger. */
    lv_obj_clear_flag(page, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_flex_align(page, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_START);

    page_frame frame{};
    frame.container = lv_obj_create(page);
    lv_obj_set_size(frame.container, shell.page_width, shell.page_height);
    lv_obj_align(frame.container, LV_ALIGN_TOP_LEFT, 0, 0);
    lv_obj_set_style_pad_all(frame.container, 0, LV_PART_MAIN);
    lv_obj_set_style_border_width(frame.container, 0, LV_PART_MAIN);
    lv_obj_set_style_outline_width(frame.container, 0, LV_PART_MAIN);
    lv_obj_clear_flag(frame.container, LV_OBJ_FLAG_SCROLLABLE);
    if(const lv_font_t * font = grid_font()) lv_obj_set_style_text_font(frame.container, font, LV_PART_MAIN);

    frame.header = lv_obj_create(frame.container);
    lv_obj_set_size(frame.header, shell.page_width, grid_y(kHeaderHeight));
    lv_obj_set_style_bg_color(frame.header, lv_color_hex(kHeaderColour), LV_PART_MAIN);
    lv_obj_clear_flag(frame.header, LV_OBJ_FLAG_SCROLLABLE);

    frame.logo = lv_img_create(frame.header);
    lv_img_set_src(frame.logo, kLogoPath);
    return frame;
}

void place_logo(lv_obj_t * logo)
{
    lv_img_set_zoom(logo, shell.logo_zoom);
    /* The object is the logo as drawn, so it stays inside a header bar lower than the file. */
    lv_img_set_size_mode(logo, LV_IMG_SIZE_MODE_REAL);
    lv_obj_set_size(logo, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    lv_obj_align(logo, LV_ALIGN_CENTER, 0, 0);
}
