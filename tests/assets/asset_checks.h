/* Checks shared by the per-program asset tests. */
#ifndef TESTS_ASSETS_ASSET_CHECKS_H
#define TESTS_ASSETS_ASSET_CHECKS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "lvgl.h"

namespace asset_checks {

/* Bit-fields cannot bind to the references the comparison macros take. */
template <typename T> constexpr uint32_t U(T value)
{
    // Returns a plain value, which can bind to a reference, and gives both sides of a comparison
    // the same unsigned type.
    return static_cast<uint32_t>(value);
}

// One row of an image table: the descriptor under test and the header values it must carry. The
// name only labels failures.
struct image_case {
    const char * name;
    const lv_img_dsc_t * image;
    uint32_t width;
    uint32_t height;
    lv_img_cf_t format;
    bool opaque; /* every alpha byte 0xFF */
};

// Holds one pixel in the byte order the image data uses: blue, green, red, alpha.
struct bgra {
    uint8_t b, g, r, a;
};

// Reads one pixel without a bounds check, so x and y must lie inside the header's width and
// height.
inline bgra pixel(const lv_img_dsc_t * image, uint32_t x, uint32_t y)
{
    // Rows follow each other without padding, four bytes a pixel: in an image 35 wide, pixel (1,
    // 2) starts at (2 * 35 + 1) * 4 = 284.
    const uint8_t * p = image->data + (static_cast<size_t>(y) * image->header.w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

/* Colour within a small distance per channel, for anti-aliased artwork. */
inline bool near(bgra p, uint32_t rgb, int tolerance = 12)
{
    // The differences are taken as signed ints, so a channel below its target gives a small
    // negative number and not a huge unsigned one. With tolerance 4, a red target of 0xE4 accepts
    // 0xE0 to 0xE8.
    return std::abs(p.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(p.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(p.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

inline bool contains_colour(const lv_img_dsc_t * image, uint32_t rgb, int tolerance = 12)
{
    for(uint32_t y = 0; y < image->header.h; ++y)
        for(uint32_t x = 0; x < image->header.w; ++x) {
            const bgra p = pixel(image, x, y);
            // Pixels that are not fully opaque are skipped, so blended edges and the colour bytes
            // stored under transparent pixels cannot produce a match.
            if(p.a == 0xFF && near(p, rgb, tolerance)) return true;
        }
    return false;
}

// The ASSERT checks return from this function alone, so a caller looping over a table still
// reaches its remaining rows. They guard the pointers that the following lines dereference.
inline void expect_image(const image_case & c)
{
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.image, nullptr);
    EXPECT_EQ(U(c.image->header.w), c.width);
    EXPECT_EQ(U(c.image->header.h), c.height);
    EXPECT_EQ(U(c.image->header.cf), U(c.format));
    EXPECT_EQ(U(c.image->header.always_zero), 0u);
    // The size is worked out from the expected dimensions, not the header's: 35 by 35 pixels need
    // 4900 bytes.
    EXPECT_EQ(c.image->data_size, c.width * c.height * 4);
    ASSERT_NE(c.image->data, nullptr);
    if(c.opaque) {
        uint32_t see_through = 0;
        // Alpha is the fourth byte of each pixel, so the walk starts at 3. Counting first gives
        // one failure with a total and not one for each pixel.
        for(uint32_t i = 3; i < c.image->data_size; i += 4) see_through += c.image->data[i] != 0xFF;
        EXPECT_EQ(see_through, 0u);
    }
}

/* A transparent image must show its shape: some fully transparent and some opaque pixels. */
inline void expect_shape_on_transparent_ground(const lv_img_dsc_t * image)
{
    uint32_t clear = 0, solid = 0;
    // Partly transparent pixels, such as softened edges, add to neither count.
    for(uint32_t i = 3; i < image->data_size; i += 4) {
        clear += image->data[i] == 0;
        solid += image->data[i] == 0xFF;
    }
    EXPECT_GT(clear, 0u);
    EXPECT_GT(solid, 0u);
    // The top corners are not tested, so artwork may fill them.
    EXPECT_EQ(U(pixel(image, 0, image->header.h - 1).a), 0u) << "bottom-left corner";
    EXPECT_EQ(U(pixel(image, image->header.w - 1, image->header.h - 1).a), 0u) << "bottom-right corner";
}

/* An icon whose ink reaches the edge has been cut off by its square. */
inline void expect_clear_border(const lv_img_dsc_t * image)
{
    const uint32_t w = image->header.w, h = image->header.h;
    uint32_t inked = 0;
    // Corner pixels are counted by both loops; that does no harm because the expected total is
    // zero.
    for(uint32_t x = 0; x < w; ++x) inked += (pixel(image, x, 0).a != 0) + (pixel(image, x, h - 1).a != 0);
    for(uint32_t y = 0; y < h; ++y) inked += (pixel(image, 0, y).a != 0) + (pixel(image, w - 1, y).a != 0);
    EXPECT_EQ(inked, 0u) << "border pixels with ink";
}

// One row of a font table, with the metrics the font must report. The advance is in sixteenths of
// a pixel, so 158 stands for 9.875 pixels.
struct font_case {
    const char * name;
    const lv_font_t * font;
    uint8_t bpp;
    lv_coord_t line_height;
    lv_coord_t base_line;
    int8_t underline_position;
    int8_t underline_thickness;
    uint32_t adv_w_16ths;
};

inline void expect_font(const font_case & c)
{
    SCOPED_TRACE(c.name);
    const lv_font_t * font = c.font;
    EXPECT_EQ(font->get_glyph_dsc, lv_font_get_glyph_dsc_fmt_txt);
    EXPECT_EQ(font->get_glyph_bitmap, lv_font_get_bitmap_fmt_txt);
    EXPECT_EQ(lv_font_get_line_height(font), c.line_height);
    EXPECT_EQ(font->base_line, c.base_line);
    EXPECT_EQ(font->underline_position, c.underline_position);
    EXPECT_EQ(font->underline_thickness, c.underline_thickness);
    EXPECT_EQ(U(font->subpx), U(LV_FONT_SUBPX_NONE));
    EXPECT_EQ(font->fallback, nullptr);
    EXPECT_EQ(font->user_data, nullptr);

    // The descriptor is an untyped pointer in lv_font_t; this cast fits fonts that use the fmt_txt
    // callbacks expected above.
    const auto * dsc = static_cast<const lv_font_fmt_txt_dsc_t *>(font->dsc);
    ASSERT_NE(dsc, nullptr);
    EXPECT_EQ(U(dsc->bpp), U(c.bpp));
    EXPECT_EQ(U(dsc->bitmap_format), U(LV_FONT_FMT_TXT_PLAIN));
    EXPECT_EQ(dsc->kern_dsc, nullptr);
    EXPECT_EQ(U(dsc->kern_scale), 0u);
    EXPECT_NE(dsc->cache, nullptr);
    // A hard stop, because the next line reads the first map. A single map must cover the whole
    // character range.
    ASSERT_EQ(U(dsc->cmap_num), 1u);
    const lv_font_fmt_txt_cmap_t & cmap = dsc->cmaps[0];
    EXPECT_EQ(U(cmap.range_start), 0x20u);
    EXPECT_EQ(U(cmap.range_length), 95u);
    // Starting at 1 keeps entry 0 out of the mapping: '0' is 0x30 - 0x20 + 1 = glyph 17, and 0x7E
    // is glyph 95.
    EXPECT_EQ(U(cmap.glyph_id_start), 1u);
    EXPECT_EQ(U(cmap.type), U(LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY));
    EXPECT_EQ(cmap.unicode_list, nullptr);
    EXPECT_EQ(cmap.glyph_id_ofs_list, nullptr);
    EXPECT_EQ(U(cmap.list_length), 0u);

    /* Entry 0 is reserved; 1..95 are the printable ASCII characters, all one advance wide. */
    EXPECT_EQ(U(dsc->glyph_dsc[0].adv_w), 0u);
    EXPECT_EQ(U(dsc->glyph_dsc[0].box_w), 0u);
    for(uint32_t id = 1; id <= 95; ++id) EXPECT_EQ(U(dsc->glyph_dsc[id].adv_w), c.adv_w_16ths) << "glyph " << id;

    // Adding 8 rounds to the nearest whole pixel: (158 + 8) / 16 gives 10, where plain division
    // would give 9.
    const uint16_t adv_px = static_cast<uint16_t>((c.adv_w_16ths + 8) / 16);
    // The samples include both ends of the range, space and tilde, so a map shifted by one would
    // fail here. The last argument, 0, means no following letter.
    for(uint32_t letter : {0x20u, 0x30u, 0x41u, 0x67u, 0x7Eu}) {
        lv_font_glyph_dsc_t g{};
        ASSERT_TRUE(lv_font_get_glyph_dsc(font, &g, letter, 0)) << "U+" << std::hex << letter;
        EXPECT_EQ(U(g.adv_w), U(adv_px)) << "U+" << std::hex << letter;
        EXPECT_EQ(U(g.bpp), U(c.bpp));
    }
    /* The zero has ink, and its box lies within the line. */
    lv_font_glyph_dsc_t zero{};
    ASSERT_TRUE(lv_font_get_glyph_dsc(font, &zero, '0', 0));
    EXPECT_GT(U(zero.box_w), 0u);
    EXPECT_LE(static_cast<int>(zero.box_h), static_cast<int>(c.line_height));
    const uint8_t * bitmap = lv_font_get_glyph_bitmap(font, '0');
    ASSERT_NE(bitmap, nullptr);
    // Glyph rows are packed without padding and the bit total is rounded up to whole bytes: a 7 by
    // 11 box at 1 bit per pixel is 77 bits, so 10 bytes.
    const size_t bytes = (static_cast<size_t>(zero.box_w) * zero.box_h * c.bpp + 7) / 8;
    size_t ink = 0;
    for(size_t i = 0; i < bytes; ++i) ink += bitmap[i] != 0;
    EXPECT_GT(ink, 0u);

    /* Outside printable ASCII there is no glyph: DEL, a degree sign, an accented letter. */
    for(uint32_t letter : {0x7Fu, 0xB0u, 0xE9u, 0x1Fu}) {
        lv_font_glyph_dsc_t g{};
        EXPECT_FALSE(lv_font_get_glyph_dsc(font, &g, letter, 0)) << "U+" << std::hex << letter;
    }
}

} // namespace asset_checks

#endif
