/* What a headless display file holds: its size, and whether a whole frame is in it yet. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fb2png {

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
};

/* The common display size whose frame is exactly `bytes` long; false when none is. */
bool size_of_length(uint64_t bytes, Size & size);
/* The sizes size_of_length knows, as "800x480, 1024x600, ..." for messages. */
std::string known_sizes();

/* The display clears its file when it starts and every pixel it draws is opaque, so a frame is
 * whole once no pixel has alpha 0 left. */
bool is_whole_frame(const std::vector<uint8_t> & bgra);

/* Reads the file when it holds a frame of `size`, or of a known size when `size` is 0 x 0; `size`
 * then says which. False with a reason otherwise. */
bool read_sized_frame(const std::string & path, Size & size, std::vector<uint8_t> & bgra, std::string & error);

} // namespace fb2png
