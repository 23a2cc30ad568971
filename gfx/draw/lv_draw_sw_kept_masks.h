#ifndef LV_DRAW_SW_KEPT_MASKS_H
#define LV_DRAW_SW_KEPT_MASKS_H

/* Internal to the software renderer: coverage masks of shapes that come back unchanged at every
 * redraw (a gauge's track, a button's shadow), kept a byte a pixel over the shape's whole box so
 * that any later clip finds them, and blended from there. */

#include "lv_draw_sw_raster.h"

#include <cstring>

namespace lv_sw {

/* Shape: everything the coverage depends on, with operator==. A shape is kept from its second
 * draw, so one that changes at every frame (an animated button) keeps nothing. The masks live in
 * a fixed block, as the corner tables do: no heap is taken, so a refused allocation never
 * changes a picture and the library's memory is the same before and after; the least used mask
 * goes first when slots or the block run out. */
template <typename Shape, size_t slots, size_t budget> class KeptMasks {
public:
    /* The kept coverage of shape over box (rows of box's width), made now by
     * fill(box, put(x, y, cov)) if need be; nullptr when it is not kept (yet). The pointer is
     * good until the next call. */
    template <typename Fill> const uint8_t * get(const Shape & shape, const lv_area_t & box, Fill && fill)
    {
        clock_++;
        Entry * e = nullptr;
        for(Entry & k : entries_) {
            if(k.in_use && k.shape == shape) e = &k;
        }
        if(e != nullptr && e->bytes > 0) {
            e->used = clock_;
            return pool_ + e->offset;
        }
        if(e == nullptr) {
            e = &least_used();
            drop(*e);
            *e = Entry{shape, true, 0, 0, clock_};
            return nullptr;
        }
        const size_t bytes = lv_area_get_size(&box);
        if(bytes == 0 || bytes > budget) return nullptr;
        while(held_ + bytes > budget) drop(oldest_kept());
        e->offset = held_;
        e->bytes = bytes;
        e->used = clock_;
        held_ += bytes;
        uint8_t * cov = pool_ + e->offset;
        std::memset(cov, 0, bytes);
        const int32_t w = lv_area_get_width(&box);
        fill(box, [&](int32_t x, int32_t y, uint32_t c) {
            cov[static_cast<size_t>(y - box.y1) * w + (x - box.x1)] = static_cast<uint8_t>(c > 255 ? 255 : c);
        });
        return cov;
    }

private:
    struct Entry {
        Shape shape{};
        bool in_use = false;
        size_t offset = 0, bytes = 0; /* bytes 0: drawn once so far */
        uint32_t used = 0;
    };

    Entry & least_used()
    {
        Entry * victim = &entries_[0];
        for(Entry & k : entries_) {
            if(!k.in_use) return k;
            if(k.used < victim->used) victim = &k;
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

/* Calls blend(x, y, cov) for each covered pixel of a kept mask over box inside a. A shape's box
 * is mostly empty (a ring's hole, a shadow's object), so empty stretches go eight at a time. */
template <typename Blend>
void for_each_covered(const uint8_t * cov, const lv_area_t & box, const lv_area_t & a, Blend && blend)
{
    const int32_t w = lv_area_get_width(&box);
    for(int32_t y = a.y1; y <= a.y2; y++) {
        const uint8_t * m = cov + static_cast<size_t>(y - box.y1) * w + (a.x1 - box.x1);
        int32_t x = a.x1;
        for(; x + 8 <= a.x2 + 1; x += 8, m += 8) {
            uint64_t word;
            std::memcpy(&word, m, sizeof word);
            if(word == 0) continue;
            for(int32_t k = 0; k < 8; k++) {
                if(m[k] != 0) blend(x + k, y, m[k]);
            }
        }
        for(; x <= a.x2; x++, m++) {
            if(*m != 0) blend(x, y, *m);
        }
    }
}

} // namespace lv_sw

#endif
