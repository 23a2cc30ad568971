/* Colours (32-bit), opacity, mixing and the palette. */
#ifndef LV_COLOR_H
#define LV_COLOR_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#if LV_COLOR_DEPTH != 32
#error "this build supports 32-bit colour only"
#endif

/* Percentages of 255, rounded down: 10 % is 25.5 and becomes 25, 50 % becomes 127. */
enum {
    LV_OPA_TRANSP = 0,
    LV_OPA_0 = 0,
    LV_OPA_10 = 25,
    LV_OPA_20 = 51,
    LV_OPA_30 = 76,
    LV_OPA_40 = 102,
    LV_OPA_50 = 127,
    LV_OPA_60 = 153,
    LV_OPA_70 = 178,
    LV_OPA_80 = 204,
    LV_OPA_90 = 229,
    LV_OPA_100 = 255,
    LV_OPA_COVER = 255,
};
typedef uint8_t lv_opa_t;

#define LV_OPA_MIN 2
#define LV_OPA_MAX 253

#define LV_COLOR_SIZE 32
#define LV_IMG_PX_SIZE_ALPHA_BYTE 4

/* Bytes in memory: blue, green, red, alpha. */
typedef union {
    struct {
        uint8_t blue;
        uint8_t green;
        uint8_t red;
        uint8_t alpha;
    } ch;
    /* Shares storage with the channels above, so writing one view changes the other. On a
       little-endian machine it reads as 0xAARRGGBB. */
    uint32_t full;
} lv_color32_t;

typedef lv_color32_t lv_color_t;
typedef uint32_t lv_color_int_t;

typedef struct {
    uint16_t h;
    uint8_t s;
    uint8_t v;
} lv_color_hsv_t;

/* Values run from 0 without gaps, so _LV_PALETTE_LAST equals the number of hues, 19. A new hue
   must go before it, and inserting one in the middle renumbers those after it. */
typedef enum {
    LV_PALETTE_RED,
    LV_PALETTE_PINK,
    LV_PALETTE_PURPLE,
    LV_PALETTE_DEEP_PURPLE,
    LV_PALETTE_INDIGO,
    LV_PALETTE_BLUE,
    LV_PALETTE_LIGHT_BLUE,
    LV_PALETTE_CYAN,
    LV_PALETTE_TEAL,
    LV_PALETTE_GREEN,
    LV_PALETTE_LIGHT_GREEN,
    LV_PALETTE_LIME,
    LV_PALETTE_YELLOW,
    LV_PALETTE_AMBER,
    LV_PALETTE_ORANGE,
    LV_PALETTE_DEEP_ORANGE,
    LV_PALETTE_BROWN,
    LV_PALETTE_BLUE_GREY,
    LV_PALETTE_GREY,
    _LV_PALETTE_LAST,
    LV_PALETTE_NONE = 0xff,
} lv_palette_t;

#define LV_COLOR_GET_R(c) ((c).ch.red)
#define LV_COLOR_GET_G(c) ((c).ch.green)
#define LV_COLOR_GET_B(c) ((c).ch.blue)
#define LV_COLOR_GET_A(c) ((c).ch.alpha)
/* The cast keeps the low 8 bits, so 256 stores 0; clamp beforehand if the value can run over. */
#define LV_COLOR_SET_R(c, v) ((c).ch.red = (uint8_t)(v))
#define LV_COLOR_SET_G(c, v) ((c).ch.green = (uint8_t)(v))
#define LV_COLOR_SET_B(c, v) ((c).ch.blue = (uint8_t)(v))
#define LV_COLOR_SET_A(c, v) ((c).ch.alpha = (uint8_t)(v))

/* x / 255 for 0 <= x <= 65535, exact after rounding down. */
#define LV_UDIV255(x) (((x)*0x8081U) >> 0x17)

static inline lv_color_t lv_color_make(uint8_t r, uint8_t g, uint8_t b)
{
    lv_color_t c;
    c.ch.blue = b;
    c.ch.green = g;
    c.ch.red = r;
    c.ch.alpha = 0xff;
    return c;
}

/* Takes 0xRRGGBB. Bits above 23 are ignored and the result is opaque, so an alpha byte in the
   input is lost. */
static inline lv_color_t lv_color_hex(uint32_t c)
{
    return lv_color_make((uint8_t)((c >> 16) & 0xFF), (uint8_t)((c >> 8) & 0xFF), (uint8_t)(c & 0xFF));
}

/* Takes 0xRGB. Multiplying a 4-bit digit by 0x11 repeats it in both halves of the byte, so 0xF80
   becomes FF, 88, 00 and the full range 0..255 is reached. */
static inline lv_color_t lv_color_hex3(uint32_t c)
{
    const uint8_t r = (uint8_t)(((c >> 8) & 0xF) * 0x11);
    const uint8_t g = (uint8_t)(((c >> 4) & 0xF) * 0x11);
    const uint8_t b = (uint8_t)((c & 0xF) * 0x11);
    return lv_color_make(r, g, b);
}

static inline lv_color_t lv_color_white(void)
{
    return lv_color_make(0xff, 0xff, 0xff);
}

static inline lv_color_t lv_color_black(void)
{
    return lv_color_make(0x00, 0x00, 0x00);
}

static inline uint32_t lv_color_to32(lv_color_t color)
{
    return color.full;
}

/* mix = 255 gives c1, mix = 0 gives c2. */
static inline lv_color_t lv_color_mix(lv_color_t c1, lv_color_t c2, uint8_t mix)
{
    lv_color_t ret;
    /* The two weights sum to 255, and adding 127 before the division rounds to nearest. The
       largest sum is 255 * 255 + 127 = 65152, inside the range LV_UDIV255 handles exactly. For 200
       and 100 with mix 128: (25600 + 12700 + 127) / 255 gives 150. */
    const uint32_t inv = 255U - mix;
    ret.ch.red = (uint8_t)LV_UDIV255(c1.ch.red * (uint32_t)mix + c2.ch.red * inv + 127U);
    ret.ch.green = (uint8_t)LV_UDIV255(c1.ch.green * (uint32_t)mix + c2.ch.green * inv + 127U);
    ret.ch.blue = (uint8_t)LV_UDIV255(c1.ch.blue * (uint32_t)mix + c2.ch.blue * inv + 127U);
    ret.ch.alpha = 0xff;
    return ret;
}

/* The weights add up to 256, so the shift by 8 divides by their sum: white gives 255 and black 0.
   Green counts most; alpha plays no part. */
static inline uint8_t lv_color_brightness(lv_color_t color)
{
    return (uint8_t)((color.ch.red * 77U + color.ch.green * 151U + color.ch.blue * 28U) >> 8);
}

/* lvl is the weight of white: 0 keeps the colour's channels, 255 gives pure white. As with any
   mix, the result is opaque whatever alpha c had. */
static inline lv_color_t lv_color_lighten(lv_color_t c, lv_opa_t lvl)
{
    return lv_color_mix(lv_color_white(), c, lvl);
}

static inline lv_color_t lv_color_darken(lv_color_t c, lv_opa_t lvl)
{
    return lv_color_mix(lv_color_black(), c, lvl);
}

#define lv_color_chroma_key() LV_COLOR_CHROMA_KEY

/* Material palette; lighten levels 1..5, darken levels 1..4. */
lv_color_t lv_palette_main(lv_palette_t p);
lv_color_t lv_palette_lighten(lv_palette_t p, uint8_t lvl);
lv_color_t lv_palette_darken(lv_palette_t p, uint8_t lvl);

lv_color_t lv_color_hsv_to_rgb(uint16_t h, uint8_t s, uint8_t v);
lv_color_hsv_t lv_color_rgb_to_hsv(uint8_t r8, uint8_t g8, uint8_t b8);

#ifdef __cplusplus
}
#endif
#endif
