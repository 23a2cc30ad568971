/* The frame every page starts with (container, header bar, logo) and the zoom that fits a picture. */
#pragma once

#include "lvgl.h"

#include <cstdint>

inline constexpr const char * kLogoPath = "L:/usr/share/domira/images/orvane_logomark_blue.png";
inline constexpr lv_coord_t kHeaderHeight = 79;
inline constexpr uint32_t kHeaderColour = 0xE3E1FF;
inline constexpr uint16_t kLogoWidth = 237;
inline constexpr uint16_t kLogoHeight = 30;

struct page_frame {
    lv_obj_t * container; /* parent of everything else on the page */
    lv_obj_t * header;
    lv_obj_t * logo; /* source set, not yet zoomed or placed */
};

/* Zoom (256 = 100 %) that brings the image's longer side to its target; callers lay the image out
 * first so that its size is the picture's own. A picture without size keeps 100 %. */
uint16_t calc_fit_zoom(lv_obj_t * image, uint16_t target_width, uint16_t target_height);

/* Zoom that makes the image cover the whole target, both sides at least as long as the
 * target's, the longer one cut by whatever holds it. A picture without size keeps 100 %. */
uint16_t calc_cover_zoom(lv_obj_t * image, uint16_t target_width, uint16_t target_height);

/* A page's state goes on its container's delete event, which comes before the page's objects
 * are deleted: its styles are emptied, never freed, so those objects still find them. */
page_frame create_page_frame(lv_obj_t * page);
/* Zooms the logo by the zoom the dashboard fitted (`shell.logo_zoom`) and centres it in its
 * header bar. */
void place_logo(lv_obj_t * logo);
