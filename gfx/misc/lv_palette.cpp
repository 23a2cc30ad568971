/*
 * Turns palette entries and hue-saturation-value triples into lv_color_t, and splits 8-bit RGB
 * back into hue, saturation and value. The palette lookups share one range check and read constant
 * tables whose rows follow the same hue order; a bad palette or level gives black instead of a
 * read outside the table. The HSV conversions use integer arithmetic only. No function here keeps
 * state, so they can be called in any order.
 */
#include "lv_color.h"

namespace {

/* Material design palette: main colour, five lighter and four darker shades per hue. */
constexpr uint32_t kMain[] = {0xF44336, 0xE91E63, 0x9C27B0, 0x673AB7, 0x3F51B5, 0x2196F3, 0x03A9F4,
                              0x00BCD4, 0x009688, 0x4CAF50, 0x8BC34A, 0xCDDC39, 0xFFEB3B, 0xFFC107,
                              0xFF9800, 0xFF5722, 0x795548, 0x607D8B, 0x9E9E9E};

// Row p holds the hue of kMain[p], so a hue added or moved in one table has to change in all
// three.
constexpr uint32_t kLighten[][5] = {
    {0xEF5350, 0xE57373, 0xEF9A9A, 0xFFCDD2, 0xFFEBEE}, {0xEC407A, 0xF06292, 0xF48FB1, 0xF8BBD0, 0xFCE4EC},
    {0xAB47BC, 0xBA68C8, 0xCE93D8, 0xE1BEE7, 0xF3E5F5}, {0x7E57C2, 0x9575CD, 0xB39DDB, 0xD1C4E9, 0xEDE7F6},
    {0x5C6BC0, 0x7986CB, 0x9FA8DA, 0xC5CAE9, 0xE8EAF6}, {0x42A5F5, 0x64B5F6, 0x90CAF9, 0xBBDEFB, 0xE3F2FD},
    {0x29B6F6, 0x4FC3F7, 0x81D4FA, 0xB3E5FC, 0xE1F5FE}, {0x26C6DA, 0x4DD0E1, 0x80DEEA, 0xB2EBF2, 0xE0F7FA},
    {0x26A69A, 0x4DB6AC, 0x80CBC4, 0xB2DFDB, 0xE0F2F1}, {0x66BB6A, 0x81C784, 0xA5D6A7, 0xC8E6C9, 0xE8F5E9},
    {0x9CCC65, 0xAED581, 0xC5E1A5, 0xDCEDC8, 0xF1F8E9}, {0xD4E157, 0xDCE775, 0xE6EE9C, 0xF0F4C3, 0xF9FBE7},
    {0xFFEE58, 0xFFF176, 0xFFF59D, 0xFFF9C4, 0xFFFDE7}, {0xFFCA28, 0xFFD54F, 0xFFE082, 0xFFECB3, 0xFFF8E1},
    {0xFFA726, 0xFFB74D, 0xFFCC80, 0xFFE0B2, 0xFFF3E0}, {0xFF7043, 0xFF8A65, 0xFFAB91, 0xFFCCBC, 0xFBE9E7},
    {0x8D6E63, 0xA1887F, 0xBCAAA4, 0xD7CCC8, 0xEFEBE9}, {0x78909C, 0x90A4AE, 0xB0BEC5, 0xCFD8DC, 0xECEFF1},
    {0xBDBDBD, 0xE0E0E0, 0xEEEEEE, 0xF5F5F5, 0xFAFAFA},
};

constexpr uint32_t kDarken[][4] = {
    {0xE53935, 0xD32F2F, 0xC62828, 0xB71C1C}, {0xD81B60, 0xC2185B, 0xAD1457, 0x880E4F},
    {0x8E24AA, 0x7B1FA2, 0x6A1B9A, 0x4A148C}, {0x5E35B1, 0x512DA8, 0x4527A0, 0x311B92},
    {0x3949AB, 0x303F9F, 0x283593, 0x1A237E}, {0x1E88E5, 0x1976D2, 0x1565C0, 0x0D47A1},
    {0x039BE5, 0x0288D1, 0x0277BD, 0x01579B}, {0x00ACC1, 0x0097A7, 0x00838F, 0x006064},
    {0x00897B, 0x00796B, 0x00695C, 0x004D40}, {0x43A047, 0x388E3C, 0x2E7D32, 0x1B5E20},
    {0x7CB342, 0x689F38, 0x558B2F, 0x33691E}, {0xC0CA33, 0xAFB42B, 0x9E9D24, 0x827717},
    {0xFDD835, 0xFBC02D, 0xF9A825, 0xF57F17}, {0xFFB300, 0xFFA000, 0xFF8F00, 0xFF6F00},
    {0xFB8C00, 0xF57C00, 0xEF6C00, 0xE65100}, {0xF4511E, 0xE64A19, 0xD84315, 0xBF360C},
    {0x6D4C41, 0x5D4037, 0x4E342E, 0x3E2723}, {0x546E7A, 0x455A64, 0x37474F, 0x263238},
    {0x757575, 0x616161, 0x424242, 0x212121},
};

// The only guard on the table index: each table has 19 rows, so _LV_PALETTE_LAST must not grow
// past that without new rows.
bool valid(lv_palette_t p)
{
    return p < _LV_PALETTE_LAST;
}

} // namespace

extern "C" {

lv_color_t lv_palette_main(lv_palette_t p)
{
    return valid(p) ? lv_color_hex(kMain[p]) : lv_color_black();
}

lv_color_t lv_palette_lighten(lv_palette_t p, uint8_t lvl)
{
    // Levels count from 1: levels 1 to 5 read columns 0 to 4, and level 0 would index column -1.
    if(!valid(p) || lvl < 1 || lvl > 5) return lv_color_black();
    return lv_color_hex(kLighten[p][lvl - 1]);
}

lv_color_t lv_palette_darken(lv_palette_t p, uint8_t lvl)
{
    // One level fewer than lighten: the rows of kDarken have four columns, so level 5 is black
    // here.
    if(!valid(p) || lvl < 1 || lvl > 4) return lv_color_black();
    return lv_color_hex(kDarken[p][lvl - 1]);
}

} // extern "C"

extern "C" {

lv_color_t lv_color_hsv_to_rgb(uint16_t h, uint8_t s, uint8_t v)
{
    // Rescales degrees to 256 steps per turn, so 60 becomes 42. The shift is done in 32 bits
    // because h << 8 no longer fits 16 bits from h = 256 on.
    h = (uint16_t)(((uint32_t)h << 8) / 360);
    uint32_t sat = ((uint32_t)s << 8) / 100;
    // Percent to 256ths: 50 gives 128, but 100 gives 256, one more than a byte holds, hence the
    // clamps to 255 below.
    uint32_t val = ((uint32_t)v << 8) / 100;
    if(sat == 0) {
        uint8_t g = (uint8_t)(val > 255 ? 255 : val);
        return lv_color_make(g, g, g);
    }
    // Six regions of 43 steps, with the position inside one stretched to about a byte. For h = 60,
    // s = 50, v = 100: h is 42, region 0, remainder 252, p = 127, t = 254, and the result is (255,
    // 254, 127).
    uint32_t region = h / 43;
    uint32_t remainder = (h - region * 43) * 6;
    uint32_t p = (val * (255 - sat)) >> 8;
    uint32_t q = (val * (255 - ((sat * remainder) >> 8))) >> 8;
    uint32_t t = (val * (255 - ((sat * (255 - remainder)) >> 8))) >> 8;
    auto c8 = [](uint32_t x) { return (uint8_t)(x > 255 ? 255 : x); };
    switch(region) {
        case 0:
            return lv_color_make(c8(val), c8(t), c8(p));
        case 1:
            return lv_color_make(c8(q), c8(val), c8(p));
        case 2:
            return lv_color_make(c8(p), c8(val), c8(t));
        case 3:
            return lv_color_make(c8(p), c8(q), c8(val));
        case 4:
            return lv_color_make(c8(t), c8(p), c8(val));
        default:
            return lv_color_make(c8(val), c8(p), c8(q));
    }
}

lv_color_hsv_t lv_color_rgb_to_hsv(uint8_t r8, uint8_t g8, uint8_t b8)
{
    // Channels are scaled to 0..1000 so that the integer divisions below lose less precision.
    int32_t r = (int32_t)r8 * 1000 / 255;
    int32_t g = (int32_t)g8 * 1000 / 255;
    int32_t b = (int32_t)b8 * 1000 / 255;
    int32_t mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int32_t mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    int32_t delta = mx - mn;
    lv_color_hsv_t hsv;
    hsv.v = (uint8_t)(100 * mx / 1000);
    hsv.s = mx == 0 ? 0 : (uint8_t)(100 * delta / mx);
    // Grey has no hue; returning here also keeps the divisions by delta below from dividing by
    // zero.
    if(delta == 0) {
        hsv.h = 0;
        return hsv;
    }
    int32_t h;
    // The largest channel picks the 120-degree sector and the other two the offset in it. (255,
    // 128, 0) gives 60 * 501 / 1000 = 30.
    if(mx == r) h = 60 * (g - b) / delta;
    else if(mx == g) h = 60 * (b - r) / delta + 120;
    else h = 60 * (r - g) / delta + 240;
    // Red with more blue than green comes out negative: (255, 0, 128) gives -30, which becomes
    // 330.
    if(h < 0) h += 360;
    hsv.h = (uint16_t)h;
    return hsv;
}

} // extern "C"
