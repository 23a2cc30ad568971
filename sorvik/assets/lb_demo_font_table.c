#include "sorvik_assets.h"

#include <stddef.h>

const lb_demo_font_info lb_demo_font_table[] = {
    {16, &font_mono_16},
    {20, &font_mono_20},
    {24, &font_mono_24},
    {28, &font_mono_28},
    {0, NULL},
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
