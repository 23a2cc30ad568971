/* Integer math: sine, square root, mapping between ranges, Bezier curves. */
#ifndef LV_MATH_H
#define LV_MATH_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_TRIGO_SIN_MAX 32767
#define LV_TRIGO_SHIFT 15

#define LV_BEZIER_VAL_MAX 1024
#define LV_BEZIER_VAL_SHIFT 10

typedef struct {
    uint16_t i;
    uint16_t f;
} lv_sqrt_res_t;

/* Sine of an angle in whole degrees, scaled to +-LV_TRIGO_SIN_MAX. */
int16_t lv_trigo_sin(int16_t angle);

static inline int16_t lv_trigo_cos(int16_t angle)
{
    return lv_trigo_sin((int16_t)(angle + 90));
}

/* Cubic Bezier with t and the control values in 0..LV_BEZIER_VAL_MAX. */
uint32_t lv_bezier3(uint32_t t, uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3);

/* Angle of the vector (x, y) in degrees, 0..359. */
uint16_t lv_atan2(int x, int y);

/* Square root with an 8-bit fraction: sqrt(x) = q->i + q->f / 256. `mask` is accepted for
 * compatibility; the result is always exact to the last fraction bit. */
void lv_sqrt(uint32_t x, lv_sqrt_res_t * q, uint32_t mask);

int64_t lv_pow(int64_t base, int8_t exp);

/* Maps x linearly from [min_in, max_in] to [min_out, max_out], clamped to the input range. */
int32_t lv_map(int32_t x, int32_t min_in, int32_t max_in, int32_t min_out, int32_t max_out);

uint32_t lv_rand(uint32_t min, uint32_t max);

#define LV_MIN(a, b) ((a) < (b) ? (a) : (b))
#define LV_MIN3(a, b, c) (LV_MIN(LV_MIN(a, b), c))
#define LV_MIN4(a, b, c, d) (LV_MIN(LV_MIN(a, b), LV_MIN(c, d)))

#define LV_MAX(a, b) ((a) > (b) ? (a) : (b))
#define LV_MAX3(a, b, c) (LV_MAX(LV_MAX(a, b), c))
#define LV_MAX4(a, b, c, d) (LV_MAX(LV_MAX(a, b), LV_MAX(c, d)))

#define LV_CLAMP(min, val, max) (LV_MAX(min, (LV_MIN(val, max))))

#define LV_ABS(x) ((x) > 0 ? (x) : (-(x)))

#ifndef LV_UDIV255
#define LV_UDIV255(x) (((x)*0x8081U) >> 0x17)
#endif

#define LV_IS_SIGNED(t) (((t)(-1)) < ((t)0))
#define LV_UMAX_OF(t) (((0x1ULL << ((sizeof(t) * 8ULL) - 1ULL)) - 1ULL) | (0xFULL << ((sizeof(t) * 8ULL) - 4ULL)))
#define LV_SMAX_OF(t) (((0x1ULL << ((sizeof(t) * 8ULL) - 1ULL)) - 1ULL) | (0x7ULL << ((sizeof(t) * 8ULL) - 4ULL)))
#define LV_MAX_OF(t) ((unsigned long)(LV_IS_SIGNED(t) ? LV_SMAX_OF(t) : LV_UMAX_OF(t)))

#ifdef __cplusplus
}
#endif
#endif
