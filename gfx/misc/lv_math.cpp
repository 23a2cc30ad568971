/*
 * Supplies integer results for graphics math, using floating point inside where that is simpler.
 * Sines come from a quadrant table built on first use, and square roots from a floating-point
 * estimate corrected in integers. Range mapping and curves work in 64 bits before narrowing, and
 * random numbers advance one shared state.
 */
#include "lv_math.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int quarter = 90;

/* One quadrant is enough; the others follow from symmetry. */
const std::array<int16_t, quarter + 1> & sine_quadrant()
{
    // A local static, so the table is computed once, on the first call, and reused afterwards.
    static const std::array<int16_t, quarter + 1> table = [] {
        std::array<int16_t, quarter + 1> t{};
        for(int deg = 0; deg <= quarter; deg++) {
            t[deg] = static_cast<int16_t>(std::lround(std::sin(deg * std::numbers::pi / 180.0) * LV_TRIGO_SIN_MAX));
        }
        return t;
    }();
    return table;
}

uint64_t isqrt64(uint64_t v)
{
    // A double holds 53 significant bits, so the estimate can be slightly off for large v; the
    // loops below step it to the exact floor.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while(r * r > v) r--;
    while((r + 1) * (r + 1) <= v) r++;
    return r;
}

// Must not be zero, since xorshift would then yield only zeros. The fixed seed repeats the same
// sequence on each run.
uint32_t rand_state = 0x1234ABCDU;

} // namespace

extern "C" {

int16_t lv_trigo_sin(int16_t angle)
{
    // C++ remainders keep the sign of the dividend, so -30 stays -30 and is moved to 330. Larger
    // quadrants fold back onto the table: 210 reads entry 30 and negates it.
    int a = angle % 360;
    if(a < 0) a += 360;
    const auto & t = sine_quadrant();
    if(a <= 90) return t[a];
    if(a <= 180) return t[180 - a];
    if(a <= 270) return static_cast<int16_t>(-t[a - 180]);
    return static_cast<int16_t>(-t[360 - a]);
}

uint32_t lv_bezier3(uint32_t t, uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3)
{
    // t must not exceed LV_BEZIER_VAL_MAX, or this unsigned subtraction wraps. As s + t is 1024,
    // the four weights sum to 2^30, which the final shift by 30 removes.
    const uint64_t s = LV_BEZIER_VAL_MAX - t;
    const uint64_t tt = t;
    /* Bernstein form, kept in 64 bits so no term overflows before the final shift. */
    const uint64_t v = s * s * s * u0 + 3 * s * s * tt * u1 + 3 * s * tt * tt * u2 + tt * tt * tt * u3;
    return static_cast<uint32_t>(v >> (3 * LV_BEZIER_VAL_SHIFT));
}

uint16_t lv_atan2(int x, int y)
{
    if(x == 0 && y == 0) return 0;
    double deg = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 / std::numbers::pi;
    if(deg < 0) deg += 360.0;
    long r = std::lround(deg);
    // Rounding can reach a full turn: 359.6 becomes 360, which is the same direction as 0.
    if(r >= 360) r -= 360;
    return static_cast<uint16_t>(r);
}

void lv_sqrt(uint32_t x, lv_sqrt_res_t * q, uint32_t mask)
{
    (void)mask;
    if(q == nullptr) return;
    // Shifting by 16 scales the root by 256, leaving 8 fraction bits. For x = 2 the root of 131072
    // is 362, so i = 1 and f = 106, about 1.414.
    const uint64_t root = isqrt64(static_cast<uint64_t>(x) << 16);
    q->i = static_cast<uint16_t>(root >> 8);
    q->f = static_cast<uint16_t>(root & 0xFF);
}

// Squares base once per exponent bit and multiplies in the powers whose bit is set: exponent 5
// uses base^1 and base^4. An exponent of zero or below returns 1.
int64_t lv_pow(int64_t base, int8_t exp)
{
    int64_t result = 1;
    while(exp > 0) {
        if(exp & 1) result *= base;
        base *= base;
        exp = static_cast<int8_t>(exp >> 1);
    }
    return result;
}

int32_t lv_map(int32_t x, int32_t min_in, int32_t max_in, int32_t min_out, int32_t max_out)
{
    // The input range may run downwards, hence the two sets of clamps. With min_in equal to max_in
    // one of the first two returns is taken, so the division below never sees a zero delta_in.
    if(max_in >= min_in) {
        if(x >= max_in) return max_out;
        if(x <= min_in) return min_out;
    }
    else {
        if(x <= max_in) return max_out;
        if(x >= min_in) return min_out;
    }
    const int64_t delta_in = static_cast<int64_t>(max_in) - min_in;
    const int64_t delta_out = static_cast<int64_t>(max_out) - min_out;
    return static_cast<int32_t>(((static_cast<int64_t>(x) - min_in) * delta_out) / delta_in + min_out);
}

uint32_t lv_rand(uint32_t min, uint32_t max)
{
    /* xorshift32: cheap and good enough for visual jitter */
    rand_state ^= rand_state << 13;
    rand_state ^= rand_state >> 17;
    rand_state ^= rand_state << 5;
    if(max <= min) return min;
    // Both ends are included. In 64 bits the span of 0..UINT32_MAX is 2^32; in 32 bits it would
    // wrap to 0 and break the remainder.
    const uint64_t span = static_cast<uint64_t>(max) - min + 1;
    return static_cast<uint32_t>(min + rand_state % span);
}

} // extern "C"
