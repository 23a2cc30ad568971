/* Fonts: glyph descriptors and bitmaps, line height and base line. */
#ifndef LV_FONT_H
#define LV_FONT_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "lv_symbol_def.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Generated font and image sources test the library version and use these placement attributes. */
#define LVGL_VERSION_MAJOR 8
#define LVGL_VERSION_MINOR 3
#define LVGL_VERSION_PATCH 0
#define LVGL_VERSION_INFO ""
#ifndef LV_VERSION_CHECK
/* True for a version within major 8 that is not newer than 8.3.0: 8.2.5 and 8.3.0 pass, 8.3.1,
   8.4.0 and 7.x do not. */
#define LV_VERSION_CHECK(x, y, z) (x == 8 && (y < 3 || (y == 3 && z <= 0)))
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
#ifndef LV_ATTRIBUTE_MEM_ALIGN
#define LV_ATTRIBUTE_MEM_ALIGN
#endif

struct _lv_font_t;

typedef struct {
    const struct _lv_font_t * resolved_font; /* the font that really has the glyph (a fallback maybe) */
    uint16_t adv_w; /* advance in whole pixels */
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
    uint8_t bpp : 4;
    uint8_t is_placeholder : 1;
} lv_font_glyph_dsc_t;

enum {
    LV_FONT_SUBPX_NONE,
    LV_FONT_SUBPX_HOR,
    LV_FONT_SUBPX_VER,
    LV_FONT_SUBPX_BOTH,
};
typedef uint8_t lv_font_subpx_t;

typedef struct _lv_font_t {
    /* False, or true with is_placeholder set, sends lv_font_get_glyph_dsc on to the fallback font. */
    bool (*get_glyph_dsc)(const struct _lv_font_t *, lv_font_glyph_dsc_t *, uint32_t letter, uint32_t letter_next);
    const uint8_t * (*get_glyph_bitmap)(const struct _lv_font_t *, uint32_t);
    lv_coord_t line_height;
    lv_coord_t base_line;
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
    /* The lv_font_fmt_txt callbacks cast this to lv_font_fmt_txt_dsc_t, so it has to match the two
       functions set above. */
    const void * dsc;
    /* The chain has to end in null: the search stops only at a hit or there, so a loop would never
       finish on a missing letter. */
    const struct _lv_font_t * fallback;
#if LV_USE_USER_DATA
    /* Changes the struct's layout, so all code sharing a font has to be built with the same
       setting. */
    void * user_data;
#endif
} lv_font_t;

const uint8_t * lv_font_get_glyph_bitmap(const lv_font_t * font_p, uint32_t letter);
bool lv_font_get_glyph_dsc(const lv_font_t * font_p, lv_font_glyph_dsc_t * dsc_out, uint32_t letter,
                           uint32_t letter_next);
uint16_t lv_font_get_glyph_width(const lv_font_t * font, uint32_t letter, uint32_t letter_next);

static inline lv_coord_t lv_font_get_line_height(const lv_font_t * font_p)
{
    /* Reads the font directly, so unlike the look-ups it must not be given null. */
    return font_p->line_height;
}

#define LV_FONT_DECLARE(font_name) extern const lv_font_t font_name;

#if LV_FONT_MONTSERRAT_14
LV_FONT_DECLARE(lv_font_montserrat_14)
#endif

static inline const lv_font_t * lv_font_default(void)
{
    return LV_FONT_DEFAULT;
}

#ifdef __cplusplus
}
#endif
#endif
