/*
 * Converts design lengths to display lengths using one shared display size, which starts at the
 * design's own size, a scale of one. Set the real size before building pages: results are computed
 * at the call, and objects already placed are not revisited.
 */
#include "design_grid.h"

#include <algorithm>

namespace {

struct design_display {
    lv_coord_t w;
    lv_coord_t h;
};

design_display display = {kDesignWidth, kDesignHeight};

bool width_is_tighter()
{
    // Compares w / 1920 with h / 1080 by cross-multiplying, so no fraction is lost: 800 x 480
    // gives 864000 <= 921600, width is tighter.
    return int32_t(display.w) * kDesignHeight <= int32_t(display.h) * kDesignWidth;
}

} // namespace

void set_design_display(lv_coord_t hor_res, lv_coord_t ver_res)
{
    display = {hor_res, ver_res};
}

lv_coord_t grid_x(lv_coord_t x)
{
    return lv_coord_t(int32_t(x) * display.w / kDesignWidth);
}

lv_coord_t grid_y(lv_coord_t y)
{
    return lv_coord_t(int32_t(y) * display.h / kDesignHeight);
}

lv_coord_t grid_round(lv_coord_t length)
{
    return width_is_tighter() ? grid_x(length) : grid_y(length);
}

uint16_t grid_zoom()
{
    return uint16_t(grid_round(LV_IMG_ZOOM_NONE * 8) / 8);
}

void grid_scale_picture(lv_obj_t * img)
{
    if(grid_zoom() == LV_IMG_ZOOM_NONE) return;
    lv_img_set_zoom(img, grid_zoom());
    lv_img_set_size_mode(img, LV_IMG_SIZE_MODE_REAL);
    lv_obj_set_size(img, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
}

const lv_font_t * grid_font()
{
    /* "Power Consumption", the longest title, is 150 px wide at 14 px in a 263 px tile: a font
     * fits while its size is at most 14 × 263 / 150 of the tile's scale. */
    struct step {
        int32_t size;
        const lv_font_t * font;
    };
    const step steps[] = {{14, nullptr}, {12, &font_montserrat_12}};
    const int32_t scale_num = width_is_tighter() ? display.w : display.h;
    const int32_t scale_den = width_is_tighter() ? kDesignWidth : kDesignHeight;
    // Largest size first, so the first fit wins. At 1024 x 600, size 14 needs 4032000 <= 3770368
    // and fails; size 12 needs 3456000 and is taken.
    for(const step & s : steps) {
        if(s.size * 150 * scale_den <= 14 * 263 * scale_num) return s.font;
    }
    return &font_montserrat_10;
}

void grid_place(lv_obj_t * obj, const grid_rect & rect)
{
    lv_obj_set_pos(obj, grid_x(rect.x), grid_y(rect.y));
    lv_obj_set_size(obj, grid_x(rect.w), grid_y(rect.h));
}
