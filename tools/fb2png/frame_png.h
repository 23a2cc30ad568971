/* PNG pictures of headless framebuffer contents (32-bit pixels, bytes B,G,R,A, rows top to bottom). */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fb2png {

/* Writes width x height pixels as an 8-bit RGB PNG (the alpha byte of a screen means nothing).
 * On failure returns false with a reason in `error`. */
bool write_png(const std::string & path, const uint8_t * bgra, uint32_t width, uint32_t height, std::string & error);

/* Reads a PNG of any colour type into B,G,R,A pixels. */
bool read_png(const std::string & path, std::vector<uint8_t> & bgra, uint32_t & width, uint32_t & height,
              std::string & error);

/* Reads a headless framebuffer file of exactly width x height x 4 bytes. */
bool read_frame_file(const std::string & path, uint32_t width, uint32_t height, std::vector<uint8_t> & bgra,
                     std::string & error);

/* "800x480" -> 800, 480; false for anything else. */
bool parse_size(const std::string & text, uint32_t & width, uint32_t & height);

} // namespace fb2png
