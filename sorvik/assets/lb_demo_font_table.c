#include "sorvik_assets.h"

#include <stddef.h>

const lb_demo_font_info lb_demo_font_table[] = {
    {16, &font_mono_16}, {20, &font_mono_20}, {24, &font_mono_24}, {28, &font_mono_28}, {0, NULL},
};

const lv_font_t * lb_demo_font_for_width(lv_coord_t hor_res)
{
    /* 28 px text on the 1920-pixel design width, scaled and rounded up to a multiple of 4. */
    const int32_t scaled = ((int32_t)hor_res * 28) / 1920;
    const int32_t size = (scaled + 3) & ~(int32_t)3;
    if(size > 31) return &font_mono_32;

    for(const lb_demo_font_info * row = lb_demo_font_table; row->font != NULL; row++) {
        if(row->size >= size) return row->font;
    }
    return NULL;
}

const lv_font_t * lb_demo_font_for_display(lv_coord_t hor_res, lv_coord_t ver_res)
{
    static const lb_demo_font_info sizes[] = {
        {32, &font_mono_32}, {28, &font_mono_28}, {24, &font_mono_24}, {20, &font_mono_20},
        {18, &font_mono_18}, {16, &font_mono_16}, {14, &font_mono_14}, {12, &font_mono_12},
    };
    /* 28 px on the grid's width or height, whichever shrinks more, in halves of a pixel. */
    const int32_t by_width = (int32_t)hor_res * 28 * 2 / 1920;
    const int32_t by_height = (int32_t)ver_res * 28 * 2 / 1080;
    const int32_t limit = (by_width < by_height ? by_width : by_height) + 1;
    for(size_t i = 0; i < sizeof sizes / sizeof sizes[0]; i++) {
        if(sizes[i].size * 2 <= limit) return sizes[i].font;
    }
    return &font_mono_12;
}
