/*
 * Lays out the tables of a generated font: lv_font_fmt_txt_dsc_t ties together the bitmap bytes, a
 * glyph table indexed by glyph id, the character maps from code points to those ids, and optional
 * kerning. Glyph id 0 stands for a missing glyph. The tables are read in place through pointers,
 * so they have to stay valid as long as the font is used.
 */
#ifndef LV_FONT_FMT_TXT_H
#define LV_FONT_FMT_TXT_H

/* The bitmap font format that lv_font_conv writes as C source. */

#include "lv_font.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_FONT_FMT_TXT_LARGE
#define LV_FONT_FMT_TXT_LARGE 0
#endif

typedef struct {
#if LV_FONT_FMT_TXT_LARGE == 0
    /* Both fields share one 32-bit word: the offset can reach 1048575 bytes and the advance 4095,
       just under 256 pixels. A larger font needs LV_FONT_FMT_TXT_LARGE. */
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12; /* in 1/16 pixels */
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
#else
    uint32_t bitmap_index;
    uint32_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
#endif
} lv_font_fmt_txt_glyph_dsc_t;

enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
};
typedef uint8_t lv_font_fmt_txt_cmap_type_t;

typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    /* SPARSE: code points relative to range_start, ascending. */
    const uint16_t * unicode_list;
    /* FORMAT0_FULL: uint8_t offsets; SPARSE_FULL: uint16_t glyph ids; TINY formats: NULL. */
    const void * glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

typedef struct {
    const void * glyph_ids; /* pairs of uint8_t or uint16_t glyph ids, sorted */
    const int8_t * values;
    /* Counts pairs, so glyph_ids holds twice as many entries. */
    uint32_t pair_cnt : 30;
    uint32_t glyph_ids_size : 2; /* 0: uint8_t, 1: uint16_t */
} lv_font_fmt_txt_kern_pair_t;

typedef struct {
    const int8_t * class_pair_values; /* left_class_cnt * right_class_cnt */
    /* Indexed by glyph id, so it needs an entry for each glyph; class 0 means no kerning. */
    const uint8_t * left_class_mapping;
    const uint8_t * right_class_mapping;
    uint8_t left_class_cnt;
    uint8_t right_class_cnt;
} lv_font_fmt_txt_kern_classes_t;

enum {
    /* The only format whose bitmaps are handed out; with another one lv_font_get_bitmap_fmt_txt
       returns null. */
    LV_FONT_FMT_TXT_PLAIN = 0,
    LV_FONT_FMT_TXT_COMPRESSED = 1,
    LV_FONT_FMT_TXT_COMPRESSED_NO_PREFILTER = 1,
};
typedef uint8_t lv_font_fmt_txt_bitmap_format_t;

typedef struct {
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;

typedef struct {
    const uint8_t * glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t * glyph_dsc;
    const lv_font_fmt_txt_cmap_t * cmaps;
    const void * kern_dsc; /* lv_font_fmt_txt_kern_pair_t or _kern_classes_t */
    uint16_t kern_scale; /* kerning values are multiplied by this / 16 */
    uint16_t cmap_num : 9;
    uint16_t bpp : 4;
    /* Tells which of the two types kern_dsc points at; a wrong value misreads the table. */
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
    /* May be null, which turns caching off. */
    lv_font_fmt_txt_glyph_cache_t * cache;
} lv_font_fmt_txt_dsc_t;

const uint8_t * lv_font_get_bitmap_fmt_txt(const lv_font_t * font, uint32_t letter);
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t * font, lv_font_glyph_dsc_t * dsc_out, uint32_t unicode_letter,
                                   uint32_t unicode_letter_next);
void _lv_font_clean_up_fmt_txt(void);

#ifdef __cplusplus
}
#endif
#endif
