/* Pages are drawn on a 1920 x 1080 design and placed on the display in proportion, so a smaller
 * panel shows the same page, whole; texts take the same face at the size that fits. */
#pragma once

#include "lvgl.h"

#include <cstdint>

LV_FONT_DECLARE(font_montserrat_10)
LV_FONT_DECLARE(font_montserrat_12)

inline constexpr lv_coord_t kDesignWidth = 1920;
inline constexpr lv_coord_t kDesignHeight = 1080;

/* The display the design is scaled to; set once at start-up. */
void set_design_display(lv_coord_t hor_res, lv_coord_t ver_res);

/* x × W / 1920 and y × H / 1080, truncated. */
lv_coord_t grid_x(lv_coord_t x);
lv_coord_t grid_y(lv_coord_t y);
/* For what must keep its shape (rings, discs, pictures): the smaller of the two scales. */
lv_coord_t grid_round(lv_coord_t length);
/* The picture zoom (256 = 100 %) of that smaller scale. */
uint16_t grid_zoom();
/* A picture shrinks with the page; the object is the picture as drawn, also after a new source,
 * so it stays inside what holds it. */
void grid_scale_picture(lv_obj_t * img);

/* The page font: none (the theme's own) where the design fits as drawn, else a smaller size of
 * the same face that keeps the longest title within its tile. */
const lv_font_t * grid_font();

/* A rectangle of the design: position in the parent, size. */
struct grid_rect {
    lv_coord_t x;
    lv_coord_t y;
    lv_coord_t w;
    lv_coord_t h;
};

/* Places and sizes an object from its design rectangle. */
void grid_place(lv_obj_t * obj, const grid_rect & rect);
