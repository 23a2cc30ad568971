// The desktop window's mouse, for the input driver when the display is a window.
#pragma once

#include <cstdint>

namespace lvdrv {

struct PointerSample {
    int32_t x;
    int32_t y;
    bool pressed;
};

// True while a desktop window is open; then `out` holds its mouse (pumping the window's events).
bool sdl_window_pointer(PointerSample & out);

}  // namespace lvdrv
