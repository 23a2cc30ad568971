/*
 * Integer arithmetic on rectangles whose x2 and y2 still belong to them, so a width is x2 - x1 + 1
 * and an area with x2 below x1 is empty. The functions hold no state and write results through
 * their pointers. Tests that take a radius first compare the plain rectangles and look at rounded
 * corners only when needed, point by point through _lv_area_is_point_on. Alignment is worked out
 * as an offset from the base's top left corner and then turned into absolute coordinates.
 */
#include "lv_area.h"

#include <algorithm>

namespace {

// Limits the radius to half the shorter side so that opposite corner circles do not overlap: a
// radius of 50 on a 100 x 40 area becomes 20.
lv_coord_t clamp_radius(const lv_area_t * a, lv_coord_t radius)
{
    const lv_coord_t w = lv_area_get_width(a);
    const lv_coord_t h = lv_area_get_height(a);
    const lv_coord_t half = (lv_coord_t)(std::min(w, h) / 2);
    return std::min(radius, half);
}

/* Whether p lies inside the circle of the given radius around centre (cx, cy). */
bool in_corner_circle(const lv_point_t * p, lv_coord_t cx, lv_coord_t cy, lv_coord_t r)
{
    const int32_t dx = p->x - cx;
    const int32_t dy = p->y - cy;
    return dx * dx + dy * dy <= (int32_t)r * r;
}

} // namespace

extern "C" {

void lv_area_set(lv_area_t * area_p, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2, lv_coord_t y2)
{
    area_p->x1 = x1;
    area_p->y1 = y1;
    area_p->x2 = x2;
    area_p->y2 = y2;
}

// Moves only the right edge: x1 = 10 and w = 5 give x2 = 14. A width of 0 puts x2 one left of x1,
// which lv_area_get_size reports as 0.
void lv_area_set_width(lv_area_t * area_p, lv_coord_t w)
{
    area_p->x2 = (lv_coord_t)(area_p->x1 + w - 1);
}

void lv_area_set_height(lv_area_t * area_p, lv_coord_t h)
{
    area_p->y2 = (lv_coord_t)(area_p->y1 + h - 1);
}

uint32_t lv_area_get_size(const lv_area_t * area_p)
{
    const int32_t w = area_p->x2 - area_p->x1 + 1;
    const int32_t h = area_p->y2 - area_p->y1 + 1;
    // Must come before the product: two negative sides would multiply to a positive size.
    if(w <= 0 || h <= 0) return 0;
    return (uint32_t)w * (uint32_t)h;
}

// Applies the extra on both sides, so 10..19 with 5 becomes 5..24 and the width grows by 10.
// Negative extras shrink the area and can leave it empty.
void lv_area_increase(lv_area_t * area, lv_coord_t w_extra, lv_coord_t h_extra)
{
    area->x1 = (lv_coord_t)(area->x1 - w_extra);
    area->x2 = (lv_coord_t)(area->x2 + w_extra);
    area->y1 = (lv_coord_t)(area->y1 - h_extra);
    area->y2 = (lv_coord_t)(area->y2 + h_extra);
}

void lv_area_move(lv_area_t * area, lv_coord_t x_ofs, lv_coord_t y_ofs)
{
    area->x1 = (lv_coord_t)(area->x1 + x_ofs);
    area->x2 = (lv_coord_t)(area->x2 + x_ofs);
    area->y1 = (lv_coord_t)(area->y1 + y_ofs);
    area->y2 = (lv_coord_t)(area->y2 + y_ofs);
}

// The result is written even when false is returned, and is then inverted on at least one axis.
// res_p may be one of the inputs, because each output field depends only on the same field of
// both.
bool _lv_area_intersect(lv_area_t * res_p, const lv_area_t * a1_p, const lv_area_t * a2_p)
{
    res_p->x1 = std::max(a1_p->x1, a2_p->x1);
    res_p->y1 = std::max(a1_p->y1, a2_p->y1);
    res_p->x2 = std::min(a1_p->x2, a2_p->x2);
    res_p->y2 = std::min(a1_p->y2, a2_p->y2);
    return res_p->x1 <= res_p->x2 && res_p->y1 <= res_p->y2;
}

// Gives the smallest rectangle around both, including any gap between them. As with the
// intersection, the result may overwrite an input.
void _lv_area_join(lv_area_t * a_res_p, const lv_area_t * a1_p, const lv_area_t * a2_p)
{
    a_res_p->x1 = std::min(a1_p->x1, a2_p->x1);
    a_res_p->y1 = std::min(a1_p->y1, a2_p->y1);
    a_res_p->x2 = std::max(a1_p->x2, a2_p->x2);
    a_res_p->y2 = std::max(a1_p->y2, a2_p->y2);
}

// Edges count as inside. Rounding matters only in the four corner squares: on 0..99 with radius
// 10, point (3, 3) is 7 and 7 from the centre (10, 10), and 98 <= 100 is inside, while (2, 2)
// gives 128 and is outside.
bool _lv_area_is_point_on(const lv_area_t * a_p, const lv_point_t * p_p, lv_coord_t radius)
{
    if(p_p->x < a_p->x1 || p_p->x > a_p->x2 || p_p->y < a_p->y1 || p_p->y > a_p->y2) return false;
    if(radius <= 0) return true;
    const lv_coord_t r = clamp_radius(a_p, radius);
    const lv_coord_t left = (lv_coord_t)(a_p->x1 + r);
    const lv_coord_t right = (lv_coord_t)(a_p->x2 - r);
    const lv_coord_t top = (lv_coord_t)(a_p->y1 + r);
    const lv_coord_t bottom = (lv_coord_t)(a_p->y2 - r);
    if(p_p->x < left && p_p->y < top) return in_corner_circle(p_p, left, top, r);
    if(p_p->x > right && p_p->y < top) return in_corner_circle(p_p, right, top, r);
    if(p_p->x < left && p_p->y > bottom) return in_corner_circle(p_p, left, bottom, r);
    if(p_p->x > right && p_p->y > bottom) return in_corner_circle(p_p, right, bottom, r);
    return true;
}

// One shared column or row is enough: 0..9 and 9..20 overlap, 0..9 and 10..20 do not.
bool _lv_area_is_on(const lv_area_t * a1_p, const lv_area_t * a2_p)
{
    return a1_p->x1 <= a2_p->x2 && a1_p->x2 >= a2_p->x1 && a1_p->y1 <= a2_p->y2 && a1_p->y2 >= a2_p->y1;
}

bool _lv_area_is_in(const lv_area_t * ain_p, const lv_area_t * aholder_p, lv_coord_t radius)
{
    if(ain_p->x1 < aholder_p->x1 || ain_p->y1 < aholder_p->y1 || ain_p->x2 > aholder_p->x2 ||
       ain_p->y2 > aholder_p->y2) {
        return false;
    }
    if(radius <= 0) return true;
    // A rounded rectangle is convex, so if all four corners lie in it the whole inner area does.
    const lv_point_t corners[4] = {
        {ain_p->x1, ain_p->y1}, {ain_p->x2, ain_p->y1}, {ain_p->x1, ain_p->y2}, {ain_p->x2, ain_p->y2}};
    for(const lv_point_t & c : corners) {
        if(!_lv_area_is_point_on(aholder_p, &c, radius)) return false;
    }
    return true;
}

bool _lv_area_is_out(const lv_area_t * aout_p, const lv_area_t * aholder_p, lv_coord_t radius)
{
    // Without any overlap of the plain rectangles the radius cannot matter.
    if(!_lv_area_is_on(aout_p, aholder_p)) return true;
    if(radius <= 0) return false;
    const lv_point_t corners[4] = {
        {aout_p->x1, aout_p->y1}, {aout_p->x2, aout_p->y1}, {aout_p->x1, aout_p->y2}, {aout_p->x2, aout_p->y2}};
    for(const lv_point_t & c : corners) {
        if(_lv_area_is_point_on(aholder_p, &c, radius)) return false;
    }
    /* All corners out of a rounded holder: only out if no edge crosses its straight middle parts. */
    return aout_p->x2 < aholder_p->x1 + radius || aout_p->x1 > aholder_p->x2 - radius;
}

bool _lv_area_is_equal(const lv_area_t * a, const lv_area_t * b)
{
    return a->x1 == b->x1 && a->x2 == b->x2 && a->y1 == b->y1 && a->y2 == b->y2;
}

// Offset of a w x h box from the top left corner of a bw x bh base. The OUT variants place the box
// just beyond an edge, the others line it up within the base. Both outputs are always written.
void _lv_align_offset(lv_align_t align, lv_coord_t bw, lv_coord_t bh, lv_coord_t w, lv_coord_t h, int32_t * x_out,
                      int32_t * y_out)
{
    int32_t x = 0;
    int32_t y = 0;
    switch(align) {
        case LV_ALIGN_CENTER:
            // Each half is rounded on its own: 100 and 51 give 50 - 25 = 25, where halving the
            // difference would give 24.
            x = bw / 2 - w / 2;
            y = bh / 2 - h / 2;
            break;
        case LV_ALIGN_DEFAULT:
        case LV_ALIGN_TOP_LEFT:
            break;
        case LV_ALIGN_TOP_MID:
            x = bw / 2 - w / 2;
            break;
        case LV_ALIGN_TOP_RIGHT:
            x = bw - w;
            break;
        case LV_ALIGN_BOTTOM_LEFT:
            y = bh - h;
            break;
        case LV_ALIGN_BOTTOM_MID:
            x = bw / 2 - w / 2;
            y = bh - h;
            break;
        case LV_ALIGN_BOTTOM_RIGHT:
            x = bw - w;
            y = bh - h;
            break;
        case LV_ALIGN_LEFT_MID:
            y = bh / 2 - h / 2;
            break;
        case LV_ALIGN_RIGHT_MID:
            x = bw - w;
            y = bh / 2 - h / 2;
            break;
        case LV_ALIGN_OUT_TOP_LEFT:
            // Puts the bottom row directly above the base: with the base at y1 = 100 and h = 20
            // the box covers 80..99.
            y = -h;
            break;
        case LV_ALIGN_OUT_TOP_MID:
            x = bw / 2 - w / 2;
            y = -h;
            break;
        case LV_ALIGN_OUT_TOP_RIGHT:
            x = bw - w;
            y = -h;
            break;
        case LV_ALIGN_OUT_BOTTOM_LEFT:
            // Row bh is the first one below the base, so the two touch without overlapping.
            y = bh;
            break;
        case LV_ALIGN_OUT_BOTTOM_MID:
            x = bw / 2 - w / 2;
            y = bh;
            break;
        case LV_ALIGN_OUT_BOTTOM_RIGHT:
            x = bw - w;
            y = bh;
            break;
        case LV_ALIGN_OUT_LEFT_TOP:
            x = -w;
            break;
        case LV_ALIGN_OUT_LEFT_MID:
            x = -w;
            y = bh / 2 - h / 2;
            break;
        case LV_ALIGN_OUT_LEFT_BOTTOM:
            x = -w;
            y = bh - h;
            break;
        case LV_ALIGN_OUT_RIGHT_TOP:
            x = bw;
            break;
        case LV_ALIGN_OUT_RIGHT_MID:
            x = bw;
            y = bh / 2 - h / 2;
            break;
        case LV_ALIGN_OUT_RIGHT_BOTTOM:
            x = bw;
            y = bh - h;
            break;
        // An unknown alignment keeps the zero offset and so acts like the top left one.
        default:
            break;
    }
    *x_out = x;
    *y_out = y;
}

// Moves to_align without changing its size. For a 100 x 40 base at (100, 50), a 30 x 20 box,
// LV_ALIGN_OUT_RIGHT_MID and ofs_x 5, x is 100 + 100 + 5 = 205 and y is 50 + 10 = 60, giving
// 205..234 and 60..79.
void lv_area_align(const lv_area_t * base, lv_area_t * to_align, lv_align_t align, lv_coord_t ofs_x, lv_coord_t ofs_y)
{
    const lv_coord_t bw = lv_area_get_width(base);
    const lv_coord_t bh = lv_area_get_height(base);
    // Sizes are taken before the corners are overwritten, since x2 and y2 are rebuilt from them.
    const lv_coord_t w = lv_area_get_width(to_align);
    const lv_coord_t h = lv_area_get_height(to_align);
    int32_t x = 0;
    int32_t y = 0;
    _lv_align_offset(align, bw, bh, w, h, &x, &y);
    x += base->x1 + ofs_x;
    y += base->y1 + ofs_y;
    to_align->x1 = (lv_coord_t)x;
    to_align->y1 = (lv_coord_t)y;
    to_align->x2 = (lv_coord_t)(x + w - 1);
    to_align->y2 = (lv_coord_t)(y + h - 1);
}

} // extern "C"
