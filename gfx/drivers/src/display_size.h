/* Parsing of the WIDTHxHEIGHT form used by FRAMEBUFFER_SIZE. */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lvdrv {

struct DisplaySize {
    uint32_t width;
    uint32_t height;
};

/* Widest and tallest display the library's 16-bit coordinates handle comfortably. */
inline constexpr uint32_t kMaxDisplaySide = 4096;
inline constexpr DisplaySize kDefaultDisplaySize{1920, 1080};

/* "800x480" -> {800, 480}. Anything else (signs, blanks, zero, too large) -> nullopt. */
std::optional<DisplaySize> parse_display_size(std::string_view text);

/* FRAMEBUFFER_SIZE if set and valid, else the default; an invalid value is reported once. */
DisplaySize display_size_from_env();

/* FRAMEBUFFER_SIZE for a display that has sizes of its own: nullopt when unset or invalid (an
 * invalid value is reported once). */
std::optional<DisplaySize> display_size_asked_for();

} // namespace lvdrv
