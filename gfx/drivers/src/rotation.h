/* A panel mounted turned: the picture is turned on its way to the display, and positions on the
 * panel are turned back, so the programs work in the upright picture's coordinates. Any backend's
 * flush can use it. */
#pragma once

#include "display_size.h"
#include "frame_view.h"
#include "pointer_decoder.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lvdrv {

/* Clockwise quarter turns of the picture on the panel. */
enum class Rotation : uint8_t { none = 0, quarter = 1, half = 2, three_quarters = 3 };

/* "0", "90", "180", "270" -> the rotation; anything else -> nullopt. */
std::optional<Rotation> parse_rotation(std::string_view text);

/* FRAMEBUFFER_ROTATE if set and valid, else none; an invalid value is reported once. */
Rotation rotation_from_env();

/* A quarter turn makes the picture's width the panel's height. */
bool swaps_sides(Rotation r);
DisplaySize turned_size(DisplaySize size, Rotation r);

/* A point of the panel (width x height pixels) in the upright picture's coordinates. */
PointerSample panel_to_picture(PointerSample panel, DisplaySize panel_size, Rotation r);

/* Where the picture's area lands on the panel (width x height pixels). */
Area picture_to_panel_area(Area picture, DisplaySize panel_size, Rotation r);

/* The rotation of the display that is open, which the input driver turns positions back by: set by
 * the display driver when it opens a display, none again when it closes it. */
void set_display_rotation(Rotation r);
Rotation display_rotation();

class Rotator {
public:
    /* Copies the picture's inclusive area (x1, y1)-(x2, y2) into the panel's view, turned: one pass
     * turns the area into a scratch buffer, and the ordinary copy takes it from there in the panel's
     * pixel format. Without a rotation it is the ordinary copy alone. */
    void blit(const FrameView & panel, Rotation r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              const uint32_t * pixels);

private:
    std::vector<uint32_t> scratch_;
};

} // namespace lvdrv
