/*
 * Builds the top of a page and works out picture zooms. The logo leaves create_page_frame at its
 * natural size, so a caller can measure it with calc_fit_zoom before place_logo applies the shared
 * logo_zoom.
 */
#include "page_frame.h"

#include "shell_state.h"

#include <algorithm>
#include <cmath>

uint16_t calc_fit_zoom(lv_obj_t * image, uint16_t target_width, uint16_t target_height)
{
    const uint16_t w = static_cast<uint16_t>(lv_obj_get_width(image));
    const uint16_t h = static_cast<uint16_t>(lv_obj_get_height(image));
    const uint16_t side = w > h ? w : h;
    const uint16_t target = w > h ? target_width : target_height;
    /* A missing file leaves the image without size; dividing by it would be no zoom at all. */
    if(side == 0) return LV_IMG_ZOOM_NONE;
    // A picture 474 wide and 60 high with a target width of 237 gives 237 * 256 / 474 = 128, half
    // size. Truncating keeps the longer side within its target, and the cap keeps a tiny picture's
    // zoom from wrapping in 16 bits.
    const double zoom = std::trunc(target * 256.0 / side);
    return static_cast<uint16_t>(std::min(zoom, double(UINT16_MAX)));
}

page_frame create_page_frame(lv_obj_t * page)
{
    page_frame frame{};
    frame.container = lv_obj_create(page);
    lv_obj_set_size(frame.container, content_width, content_height);
    lv_obj_align(frame.container, LV_ALIGN_TOP_LEFT, 0, 0);
    lv_obj_set_style_pad_all(frame.container, 0, LV_PART_MAIN);
    lv_obj_set_style_border_width(frame.container, 0, LV_PART_MAIN);
    lv_obj_set_style_outline_width(frame.container, 0, LV_PART_MAIN);

    frame.header = lv_obj_create(frame.container);
    lv_obj_set_size(frame.header, content_width, kHeaderHeight);
    lv_obj_set_style_bg_color(frame.header, lv_color_hex(0xE3E1FF), LV_PART_MAIN);

    frame.logo = lv_img_create(frame.header);
    lv_img_set_src(frame.logo, kLogoPath);
    return frame;
}

void place_logo(lv_obj_t * logo)
{
    lv_img_set_zoom(logo, logo_zoom);
    lv_obj_align(logo, LV_ALIGN_CENTER, 0, 0);
}
