/* How far two drawn pixels are apart, for comparisons with committed pictures. */
#ifndef TESTS_GFX_REFERENCE_CHANNEL_DIFF_H
#define TESTS_GFX_REFERENCE_CHANNEL_DIFF_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace gfx_test {

/* The largest difference of the red, green and blue channels; alpha is not compared. */
inline int channel_diff(uint32_t a, uint32_t b)
{
    int d = 0;
    for(int s = 0; s < 24; s += 8) d = std::max(d, std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF)));
    return d;
}

} // namespace gfx_test

#endif
