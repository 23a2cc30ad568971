#ifndef LV_DRAW_SW_KEPT_MASKS_H
#define LV_DRAW_SW_KEPT_MASKS_H

/* Internal to the software renderer: coverage masks of shapes that come back unchanged at every
 * redraw (a gauge's track, a button's shadow), kept a byte a pixel over the shape's whole box so
 * that any later clip finds them, and blended from there. */

#include "lv_draw_sw_raster.h"

#include <cstring>

namespace lv_sw {

/* Shape: everything the coverage depends on, with operator==. The least used mask goes first
 * when slots or bytes run out; a mask that cannot have its memory is not kept. */
template <typename Shape, size_t slots, size_t budget> class KeptMasks {
public:
    /* The kept coverage of shape over box (rows of box's width), made now by
     * fill(box, put(x, y, cov)) if need be; nullptr when it cannot be kept. */
    template <typename Fill> const uint8_t * get(const Shape & shape, const lv_area_t & box, Fill && fill)
    {
        clock_++;
        for(Entry & e : entries_) {
            if(e.cov != nullptr && e.shape == shape) {
                e.used = clock_;
                return e.cov;
            }
        }
        const size_t bytes = lv_area_get_size(&box);
        if(bytes > budget) return nullptr;
        Entry * victim = &entries_[0];
        for(Entry & e : entries_) {
            if(e.cov == nullptr) {
                victim = &e;
                break;
            }
            if(e.used < victim->used) victim = &e;
        }
        drop(*victim);
        while(held_ + bytes > budget) drop_oldest();
        auto * cov = static_cast<uint8_t *>(lv_mem_alloc(bytes));
        if(cov == nullptr) return nullptr;
        std::memset(cov, 0, bytes);
        const int32_t w = lv_area_get_width(&box);
        fill(box, [&](int32_t x, int32_t y, uint32_t c) {
            cov[static_cast<size_t>(y - box.y1) * w + (x - box.x1)] = static_cast<uint8_t>(c > 255 ? 255 : c);
        });
        *victim = Entry{shape, cov, bytes, clock_};
        held_ += bytes;
        return cov;
    }

private:
    struct Entry {
        Shape shape{};
        uint8_t * cov = nullptr;
        size_t bytes = 0;
        uint32_t used = 0;
    };

    void drop(Entry & e)
    {
        lv_mem_free(e.cov);
        held_ -= e.bytes;
        e = Entry{};
    }
    void drop_oldest()
    {
        Entry * oldest = nullptr;
        for(Entry & e : entries_) {
            if(e.cov != nullptr && (oldest == nullptr || e.used < oldest->used)) oldest = &e;
        }
        if(oldest != nullptr) drop(*oldest);
    }

    Entry entries_[slots];
    size_t held_ = 0;
    uint32_t clock_ = 0;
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
