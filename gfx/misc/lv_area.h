/* Points and rectangles (areas) of coordinates, and alignment. */
#ifndef LV_AREA_H
#define LV_AREA_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#if !LV_USE_LARGE_COORD
#error "LV_USE_LARGE_COORD must be 1: this library is built and tested with 32-bit coordinates only"
#endif
/* Wide coordinates: a label holding a tool's whole output is millions of pixels tall, and it and
 * the box that scrolls it must be measured and placed exactly. */
typedef int32_t lv_coord_t;
/* Bits 29 and 30 of a coordinate hold its type and bit 31 stays the sign, so a plain pixel value
   has to fit in the 29 bits below them. */
#define LV_COORD_TYPE_SHIFT (29U)
#define _LV_COORD_TYPE_MASK (3 << LV_COORD_TYPE_SHIFT)
#define _LV_COORD_TYPE_PX (0 << LV_COORD_TYPE_SHIFT)
#define _LV_COORD_TYPE_SPEC (1 << LV_COORD_TYPE_SHIFT)
/* A small negative number in two's complement has both type bits set: -1 & 0x60000000 gives
   0x60000000. Negative pixels therefore need a pattern of their own, and LV_COORD_IS_PX accepts
   either one. */
#define _LV_COORD_TYPE_PX_NEG (3 << LV_COORD_TYPE_SHIFT)
#define LV_COORD_IS_PX(x)                                                                                              \
    ((((x)&_LV_COORD_TYPE_MASK) == _LV_COORD_TYPE_PX) || (((x)&_LV_COORD_TYPE_MASK) == _LV_COORD_TYPE_PX_NEG))
#define LV_COORD_IS_SPEC(x) (((x)&_LV_COORD_TYPE_MASK) == _LV_COORD_TYPE_SPEC)
/* The type is ORed into the number, so arithmetic on the result changes its payload: LV_PCT(50) +
   1 reads back as 51 percent. */
#define LV_COORD_SET_SPEC(x) ((x) | _LV_COORD_TYPE_SPEC)
/* 536870911, the largest value that leaves both type bits clear; one more would test as special.
   Its negative still has both bits set, so it tests as a pixel. */
#define LV_COORD_MAX ((1 << LV_COORD_TYPE_SHIFT) - 1)
#define LV_COORD_MIN (-LV_COORD_MAX)

/* 2001 lies just above the 2000 that LV_COORD_IS_PCT accepts, which keeps this value from being
   taken for a percentage. */
#define LV_SIZE_CONTENT LV_COORD_SET_SPEC(2001)
/* Negative percentages are stored above 1000: -20 becomes 1020, and LV_COORD_GET_PCT turns it back
   with 1000 - 1020. Only -1000 to 1000 survives the round trip, as 1001 would read back as -1. The
   argument is evaluated twice. */
#define LV_PCT(x) ((x) < 0 ? LV_COORD_SET_SPEC(1000 - (x)) : LV_COORD_SET_SPEC(x))
#define LV_COORD_IS_PCT(x) ((LV_COORD_IS_SPEC(x) && ((x) & ~_LV_COORD_TYPE_MASK) <= 2000))
#define LV_COORD_GET_PCT(x)                                                                                            \
    ((((x) & ~_LV_COORD_TYPE_MASK) > 1000) ? 1000 - ((x) & ~_LV_COORD_TYPE_MASK) : ((x) & ~_LV_COORD_TYPE_MASK))

typedef struct {
    lv_coord_t x;
    lv_coord_t y;
} lv_point_t;

/* Both corners belong to the area: x1 = 10 and x2 = 19 cover 10 columns. A width of zero is
   written as x2 = x1 - 1. */
typedef struct {
    lv_coord_t x1;
    lv_coord_t y1;
    lv_coord_t x2;
    lv_coord_t y2;
} lv_area_t;

enum {
    LV_ALIGN_DEFAULT = 0,
    LV_ALIGN_TOP_LEFT,
    LV_ALIGN_TOP_MID,
    LV_ALIGN_TOP_RIGHT,
    LV_ALIGN_BOTTOM_LEFT,
    LV_ALIGN_BOTTOM_MID,
    LV_ALIGN_BOTTOM_RIGHT,
    LV_ALIGN_LEFT_MID,
    LV_ALIGN_RIGHT_MID,
    LV_ALIGN_CENTER,

    LV_ALIGN_OUT_TOP_LEFT,
    LV_ALIGN_OUT_TOP_MID,
    LV_ALIGN_OUT_TOP_RIGHT,
    LV_ALIGN_OUT_BOTTOM_LEFT,
    LV_ALIGN_OUT_BOTTOM_MID,
    LV_ALIGN_OUT_BOTTOM_RIGHT,
    LV_ALIGN_OUT_LEFT_TOP,
    LV_ALIGN_OUT_LEFT_MID,
    LV_ALIGN_OUT_LEFT_BOTTOM,
    LV_ALIGN_OUT_RIGHT_TOP,
    LV_ALIGN_OUT_RIGHT_MID,
    LV_ALIGN_OUT_RIGHT_BOTTOM,
};
typedef uint8_t lv_align_t;

/* One bit per side, so directions combine with OR and are tested with AND; LV_DIR_HOR is 3,
   LV_DIR_VER is 12 and LV_DIR_ALL is 15. */
enum {
    LV_DIR_NONE = 0x00,
    LV_DIR_LEFT = (1 << 0),
    LV_DIR_RIGHT = (1 << 1),
    LV_DIR_TOP = (1 << 2),
    LV_DIR_BOTTOM = (1 << 3),
    LV_DIR_HOR = LV_DIR_LEFT | LV_DIR_RIGHT,
    LV_DIR_VER = LV_DIR_TOP | LV_DIR_BOTTOM,
    LV_DIR_ALL = LV_DIR_HOR | LV_DIR_VER,
};
typedef uint8_t lv_dir_t;

void lv_area_set(lv_area_t * area_p, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2, lv_coord_t y2);
static inline void lv_area_copy(lv_area_t * dest, const lv_area_t * src)
{
    dest->x1 = src->x1;
    dest->y1 = src->y1;
    dest->x2 = src->x2;
    dest->y2 = src->y2;
}
static inline lv_coord_t lv_area_get_width(const lv_area_t * area_p)
{
    /* The + 1 counts the inclusive right edge; without it a one-pixel area, where x1 equals x2,
       would measure 0. */
    return (lv_coord_t)(area_p->x2 - area_p->x1 + 1);
}
static inline lv_coord_t lv_area_get_height(const lv_area_t * area_p)
{
    return (lv_coord_t)(area_p->y2 - area_p->y1 + 1);
}
void lv_area_set_width(lv_area_t * area_p, lv_coord_t w);
void lv_area_set_height(lv_area_t * area_p, lv_coord_t h);
uint32_t lv_area_get_size(const lv_area_t * area_p);
void lv_area_increase(lv_area_t * area, lv_coord_t w_extra, lv_coord_t h_extra);
void lv_area_move(lv_area_t * area, lv_coord_t x_ofs, lv_coord_t y_ofs);
/* Both return false (and leave res_p undefined for intersect) when the areas do not overlap. */
bool _lv_area_intersect(lv_area_t * res_p, const lv_area_t * a1_p, const lv_area_t * a2_p);
void _lv_area_join(lv_area_t * a_res_p, const lv_area_t * a1_p, const lv_area_t * a2_p);
bool _lv_area_is_point_on(const lv_area_t * a_p, const lv_point_t * p_p, lv_coord_t radius);
bool _lv_area_is_on(const lv_area_t * a1_p, const lv_area_t * a2_p);
bool _lv_area_is_in(const lv_area_t * ain_p, const lv_area_t * aholder_p, lv_coord_t radius);
bool _lv_area_is_out(const lv_area_t * aout_p, const lv_area_t * aholder_p, lv_coord_t radius);
bool _lv_area_is_equal(const lv_area_t * a, const lv_area_t * b);
void lv_area_align(const lv_area_t * base, lv_area_t * to_align, lv_align_t align, lv_coord_t ofs_x, lv_coord_t ofs_y);
/* Where a w x h box goes, relative to the top left of a bw x bh base, for an alignment. */
void _lv_align_offset(lv_align_t align, lv_coord_t bw, lv_coord_t bh, lv_coord_t w, lv_coord_t h, int32_t * x_out,
                      int32_t * y_out);

#ifdef __cplusplus
}
#endif
#endif
