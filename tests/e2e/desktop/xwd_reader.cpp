/*
 * Turns an X window dump held in memory into an opaque BGRA frame. Header words are decoded first,
 * then layout and length are checked, which keeps every index in the copy loop inside the buffer.
 * Each pixel is assembled in the dump's byte order and split by the header's colour masks. A
 * rejected dump sets only the error text and leaves the frame untouched.
 */
#include "xwd_reader.h"

#include <cstdint>

namespace {

// The caller guarantees four bytes from `at`; the uint8_t casts stop bytes above 0x7F from
// sign-extending.
uint32_t be32(const std::string & b, size_t at)
{
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint8_t channel(uint32_t pixel, uint32_t mask)
{
    // Without a set bit the loop below would find no end.
    if(mask == 0) return 0;
    int shift = 0;
    while(((mask >> shift) & 1U) == 0) ++shift;
    const uint32_t v = (pixel & mask) >> shift;
    const uint32_t max = mask >> shift;
    // Stretches the field to 0..255: mask 0xF800 gives max 31, so 16 becomes 131.
    return static_cast<uint8_t>(v * 255U / max);
}

} // namespace

bool read_xwd(const std::string & b, e2e::Frame & out, std::string & error)
{
    constexpr size_t kHeaderFields = 25;
    if(b.size() < kHeaderFields * 4) return error = "short header", false;
    uint32_t f[kHeaderFields];
    for(size_t i = 0; i < kHeaderFields; ++i) f[i] = be32(b, i * 4);
    const uint32_t header_size = f[0], version = f[1], format = f[2], width = f[4], height = f[5];
    const uint32_t byte_order = f[7], bits_per_pixel = f[11], bytes_per_line = f[12];
    const uint32_t red_mask = f[14], green_mask = f[15], blue_mask = f[16], ncolors = f[19];
    if(version != 7 || format != 2) return error = "not a version 7 ZPixmap dump", false;
    if(bits_per_pixel != 32 && bits_per_pixel != 24) return error = "unsupported bits per pixel", false;
    if(width == 0 || height == 0 || width > 16384 || height > 16384 || bytes_per_line < width * (bits_per_pixel / 8))
        return error = "bad geometry", false;
    // Colour map entries of 12 bytes precede the pixels; 64-bit sums keep huge header values from
    // wrapping past the length check.
    const uint64_t data_at = uint64_t{header_size} + uint64_t{ncolors} * 12;
    if(data_at + uint64_t{bytes_per_line} * height > b.size()) return error = "truncated pixels", false;

    std::vector<uint8_t> bgra(size_t{width} * height * 4);
    const size_t bpp = bits_per_pixel / 8;
    for(uint32_t y = 0; y < height; ++y) {
        for(uint32_t x = 0; x < width; ++x) {
            const size_t at = data_at + size_t{y} * bytes_per_line + size_t{x} * bpp;
            uint32_t pixel = 0;
            for(size_t i = 0; i < bpp; ++i) {
                const uint32_t byte = uint8_t(b[at + i]);
                // Bytes 11 22 33 become 0x332211 for order 0, otherwise 0x112233.
                pixel |= byte_order == 0 ? byte << (8 * i) : byte << (8 * (bpp - 1 - i));
            }
            uint8_t * d = &bgra[(size_t{y} * width + x) * 4];
            d[0] = channel(pixel, blue_mask);
            d[1] = channel(pixel, green_mask);
            d[2] = channel(pixel, red_mask);
            d[3] = 0xff;
        }
    }
    out = e2e::Frame(width, height, std::move(bgra));
    return true;
}
