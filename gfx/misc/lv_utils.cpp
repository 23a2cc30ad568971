/*
 * Narrows the half-open index range [lo, hi) until cmp reports a match or nothing is left.
 */
#include "lv_utils.h"

extern "C" void * _lv_utils_bsearch(const void * key, const void * base, uint32_t n, uint32_t size,
                                    int32_t (*cmp)(const void * pRef, const void * pElement))
{
    const auto * bytes = static_cast<const char *>(base);
    uint32_t lo = 0;
    uint32_t hi = n;
    while(lo < hi) {
        // Halving the distance, rather than lo + hi, keeps the sum from overflowing.
        const uint32_t mid = lo + (hi - lo) / 2;
        const char * elem = bytes + static_cast<size_t>(mid) * size;
        const int32_t c = cmp(key, elem);
        if(c == 0) return const_cast<char *>(elem);
        if(c < 0) hi = mid;
        else lo = mid + 1;
    }
    return nullptr;
}
