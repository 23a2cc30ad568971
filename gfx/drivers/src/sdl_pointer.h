/* The desktop window's mouse, for the input driver when the display is a window. */
#pragma once

#include <cstdint>
#include <vector>

namespace lvdrv {

struct PointerSample {
    int32_t x;
    int32_t y;
    bool pressed;
};

/* True while a desktop window is open; then `out` holds its mouse (pumping the window's events). */
bool sdl_window_pointer(PointerSample & out);
/* The same, but every button change since the last call comes first, in order, then the mouse as
 * it is now: a quick click (a touchpad's tap) presses and releases between two reads. */
bool sdl_window_pointer_samples(std::vector<PointerSample> & out);

} // namespace lvdrv
