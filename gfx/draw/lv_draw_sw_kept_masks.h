#ifndef LV_DRAW_SW_KEPT_MASKS_H
#define LV_DRAW_SW_KEPT_MASKS_H

/* Internal to the software renderer: coverage masks of shapes that come back unchanged at every
 * redraw (a gauge's track, a button's shadow), kept a byte a pixel over the shape's whole box so
 * that any later clip finds them, and blended from there. */

#include "lv_draw_sw_raster.h"

#include <cstring>

namespace lv_sw {

/* Where one row of a kept mask has coverage: two stretches lo..hi (columns from the box's left
 * edge, empty when lo > hi) around the row's widest empty gap. */
struct Pieces {
    int32_t lo[2], hi[2];
};

inline Pieces pieces_of(const uint8_t * row, int32_t w)
{
    Pieces p{{1, 1}, {0, 0}};
    int32_t first = 0;
    while(first < w && row[first] == 0) first++;
    if(first == w) return p;
    int32_t last = w - 1;
    while(row[last] == 0) last--;
    int32_t gap_lo = 0, gap_len = 0;
    for(int32_t x = first; x <= last;) {
        if(row[x] != 0) {
            x++;
            continue;
        }
        int32_t end = x;
        while(row[end] == 0) end++;
        if(end - x > gap_len) {
            gap_lo = x;
            gap_len = end - x;
        }
        x = end;
    }
    p.lo[0] = first;
    p.hi[0] = gap_len > 0 ? gap_lo - 1 : last;
    if(gap_len > 0) {
        p.lo[1] = gap_lo + gap_len;
        p.hi[1] = last;
    }
    return p;
}

/* Shape: everything the coverage depends on, with operator==. A shape is kept from its second
 * draw, so one that changes at every frame (an animated button) keeps nothing. The masks live in
 * a fixed block, as the corner tables do: no heap is taken, so a refused allocation never
 * changes a picture and the library's memory is the same before and after; the least used mask
 * goes first when slots or the block run out. With ways below slots, a shape is looked for only
 * among the ways slots its hash() picks, so that hundreds of small shapes (a scale's ticks) are
 * found without a walk through all of them. */
template <typename Shape, size_t slots, size_t budget, size_t ways = slots> class KeptMasks {
    static_assert(ways > 0 && slots % ways == 0, "slots come in whole sets of ways");

public:
    /* The kept coverage of shape over box (rows of box's width), made now by
     * fill(box, put(x, y, cov)) if need be; nullptr when it is not kept (yet). The pointer is
     * good until the next call. */
    template <typename Fill> const uint8_t * get(const Shape & shape, const lv_area_t & box, Fill && fill)
    {
        clock_++;
        Entry * const set = set_of(shape);
        Entry * e = nullptr;
        for(size_t k = 0; k < ways; k++) {
            if(set[k].in_use && set[k].shape == shape) e = &set[k];
        }
        if(e != nullptr && e->bytes > 0) {
            e->used = clock_;
            return pool_ + e->offset;
        }
        if(e == nullptr) {
            e = &least_used(set);
            drop(*e);
            *e = Entry{shape, true, 0, 0, clock_};
            return nullptr;
        }
        const int32_t w = lv_area_get_width(&box);
        const int32_t h = lv_area_get_height(&box);
        const size_t area = lv_area_get_size(&box);
        const size_t bytes = area + static_cast<size_t>(h) * sizeof(Pieces);
        if(area == 0 || bytes > budget) return nullptr;
        while(held_ + bytes > budget) drop(oldest_kept());
        e->offset = held_;
        e->bytes = bytes;
        e->used = clock_;
        held_ += bytes;
        uint8_t * cov = pool_ + e->offset;
        std::memset(cov, 0, area);
        fill(box, [&](int32_t x, int32_t y, uint32_t c) {
            cov[static_cast<size_t>(y - box.y1) * w + (x - box.x1)] = static_cast<uint8_t>(c > 255 ? 255 : c);
        });
        for(int32_t y = 0; y < h; y++) {
            const Pieces p = pieces_of(cov + static_cast<size_t>(y) * w, w);
            std::memcpy(cov + area + static_cast<size_t>(y) * sizeof p, &p, sizeof p);
        }
        return cov;
    }

private:
    struct Entry {
        Shape shape{};
        bool in_use = false;
        size_t offset = 0, bytes = 0; /* bytes 0: drawn once so far */
        uint32_t used = 0;
    };

    Entry * set_of(const Shape & shape)
    {
        if constexpr(ways == slots) {
            (void)shape;
            return entries_;
        }
        else {
            return entries_ + (shape.hash() % (slots / ways)) * ways;
        }
    }

    static Entry & least_used(Entry * set)
    {
        Entry * victim = set;
        for(size_t k = 0; k < ways; k++) {
            if(!set[k].in_use) return set[k];
            if(set[k].used < victim->used) victim = &set[k];
        }
        return *victim;
    }

    Entry & oldest_kept()
    {
        Entry * victim = nullptr;
        for(Entry & k : entries_) {
            if(k.bytes > 0 && (victim == nullptr || k.used < victim->used)) victim = &k;
        }
        return *victim; /* only asked for while something is held */
    }

    /* Lets go of e's bytes and closes the gap, so the block never fragments. */
    void drop(Entry & e)
    {
        if(e.bytes > 0) {
            std::memmove(pool_ + e.offset, pool_ + e.offset + e.bytes, held_ - e.offset - e.bytes);
            for(Entry & k : entries_) {
                if(k.bytes > 0 && k.offset > e.offset) k.offset -= e.bytes;
            }
            held_ -= e.bytes;
        }
        e = Entry{};
    }

    Entry entries_[slots];
    size_t held_ = 0;
    uint32_t clock_ = 0;
    uint8_t pool_[budget];
};

/* Calls blend(pixel, cov) for each covered pixel of a kept mask over box inside a (a inside the
 * target's buffer). Only each row's two pieces are looked at, so a ring's hole, a shadow's
 * object and the margins of a short segment's box cost nothing. */
template <typename Blend>
void for_each_covered(const Target & t, const uint8_t * cov, const lv_area_t & box, const lv_area_t & a, Blend && blend)
{
    const int32_t w = lv_area_get_width(&box);
    const uint8_t * const pieces = cov + lv_area_get_size(&box);
    for(int32_t y = a.y1; y <= a.y2; y++) {
        Pieces p;
        std::memcpy(&p, pieces + static_cast<size_t>(y - box.y1) * sizeof p, sizeof p);
        const uint8_t * m = cov + static_cast<size_t>(y - box.y1) * w;
        const Row row = t.screen_row(y);
        for(int k = 0; k < 2; k++) {
            const int32_t x1 = std::max<int32_t>(a.x1, box.x1 + p.lo[k]);
            const int32_t x2 = std::min<int32_t>(a.x2, box.x1 + p.hi[k]);
            const uint8_t * c = m + (x1 - box.x1);
            for(int32_t x = x1; x <= x2; x++, c++) {
                if(*c != 0) blend(row[x], *c);
            }
        }
    }
}

} // namespace lv_sw

#endif
