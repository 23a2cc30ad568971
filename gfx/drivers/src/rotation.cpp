/*
 * Turns the upright picture onto a panel mounted rotated, and turns panel positions back into
 * picture coordinates. The rotation is read from the environment and kept in one file-level
 * variable, which fbdev_init and fbdev_exit set and fbdev_flush reads for each area. Rotator::blit
 * reorders an area's pixels in a scratch buffer, then picture_to_panel_area tells blit_area where
 * the result lands. The point, area and pixel mappings must agree for each rotation, so a change
 * to one needs the others changed too.
 */
#include "rotation.h"

#include "report.h"

#include <cstdlib>
#include <string>

namespace lvdrv {
namespace {

Rotation g_display_rotation = Rotation::none;

} // namespace

void set_display_rotation(Rotation r)
{
    g_display_rotation = r;
}

Rotation display_rotation()
{
    return g_display_rotation;
}

std::optional<Rotation> parse_rotation(std::string_view text)
{
    // The match is exact: "090" or "90 " gives nullopt.
    if(text == "0") return Rotation::none;
    if(text == "90") return Rotation::quarter;
    if(text == "180") return Rotation::half;
    if(text == "270") return Rotation::three_quarters;
    return std::nullopt;
}

Rotation rotation_from_env()
{
    const char * env = std::getenv("FRAMEBUFFER_ROTATE");
    // An empty value counts as unset and is not reported.
    if(env == nullptr || *env == '\0') return Rotation::none;
    if(const std::optional<Rotation> r = parse_rotation(env)) return *r;
    // The value is part of the key, so a different bad value gets its own message.
    report_once("rotate:" + std::string(env), "fbdev: FRAMEBUFFER_ROTATE=" + std::string(env) +
                                                  " is not 0, 90, 180 or 270; the picture is shown upright");
    return Rotation::none;
}

bool swaps_sides(Rotation r)
{
    return r == Rotation::quarter || r == Rotation::three_quarters;
}

DisplaySize turned_size(DisplaySize size, Rotation r)
{
    return swaps_sides(r) ? DisplaySize{size.height, size.width} : size;
}

// Inverse of the point mapping in picture_to_panel_area: on an 800x480 panel with a quarter turn,
// picture (0, 0) lands on (799, 0), which comes back here as (0, 0).
PointerSample panel_to_picture(PointerSample p, DisplaySize panel, Rotation r)
{
    const int32_t w = static_cast<int32_t>(panel.width);
    const int32_t h = static_cast<int32_t>(panel.height);
    if(w <= 0 || h <= 0) return p;
    switch(r) {
        case Rotation::none:
            return p;
        case Rotation::quarter: /* the picture's top edge runs down the panel's right edge */
            return {p.y, w - 1 - p.x, p.pressed};
        case Rotation::half:
            return {w - 1 - p.x, h - 1 - p.y, p.pressed};
        case Rotation::three_quarters:
            return {h - 1 - p.y, p.x, p.pressed};
    }
    return p;
}

Area picture_to_panel_area(Area a, DisplaySize panel, Rotation r)
{
    // Signed 64-bit keeps the subtractions below from wrapping as unsigned when an area reaches
    // past the panel.
    const int64_t pw = panel.width;
    const int64_t ph = panel.height;
    auto area = [](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return Area{static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                    static_cast<int32_t>(y2)};
    };
    switch(r) {
        case Rotation::none:
            return a;
        case Rotation::quarter: /* (x, y) -> (pw - 1 - y, x) */
            // The far edge y2 gives the new left edge, so x1 <= x2 still holds: with pw = 800, (0,
            // 0)-(9, 19) becomes (780, 0)-(799, 9).
            return area(pw - 1 - a.y2, a.x1, pw - 1 - a.y1, a.x2);
        case Rotation::half: /* (x, y) -> (pw - 1 - x, ph - 1 - y) */
            return area(pw - 1 - a.x2, ph - 1 - a.y2, pw - 1 - a.x1, ph - 1 - a.y1);
        case Rotation::three_quarters: /* (x, y) -> (y, ph - 1 - x) */
            return area(a.y1, ph - 1 - a.x2, a.y2, ph - 1 - a.x1);
    }
    return a;
}

void Rotator::blit(const FrameView & panel, Rotation r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   const uint32_t * pixels)
{
    // Empty areas must leave before the buffer is sized, since a negative product cast to size_t
    // would be huge.
    if(r == Rotation::none || pixels == nullptr || x2 < x1 || y2 < y1) {
        blit_area(panel, x1, y1, x2, y2, pixels);
        return;
    }
    const int64_t aw = static_cast<int64_t>(x2) - x1 + 1;
    const int64_t ah = static_cast<int64_t>(y2) - y1 + 1;
    // The buffer keeps its capacity between calls; old contents don't matter, as every element is
    // overwritten.
    scratch_.resize(static_cast<size_t>(aw * ah));
    uint32_t * out = scratch_.data();
    /* Where each of the area's pixels goes in the turned rectangle. */
    switch(r) {
        case Rotation::quarter: /* the turned area is ah wide */
            for(int64_t y = 0; y < ah; ++y) {
                const uint32_t * row = pixels + y * aw;
                // Source row y becomes column ah - 1 - y, and stepping by ah moves down one turned
                // row per source pixel.
                uint32_t * col = out + (ah - 1 - y);
                for(int64_t x = 0; x < aw; ++x) col[x * ah] = row[x];
            }
            break;
        case Rotation::half:
            for(int64_t y = 0; y < ah; ++y) {
                const uint32_t * row = pixels + y * aw;
                // Starts at the last pixel of the mirrored row and fills it backwards.
                uint32_t * dst = out + (ah - 1 - y) * aw + (aw - 1);
                for(int64_t x = 0; x < aw; ++x) dst[-x] = row[x];
            }
            break;
        case Rotation::three_quarters:
            for(int64_t y = 0; y < ah; ++y) {
                const uint32_t * row = pixels + y * aw;
                uint32_t * col = out + y;
                for(int64_t x = 0; x < aw; ++x) col[(aw - 1 - x) * ah] = row[x];
            }
            break;
        case Rotation::none:
            break;
    }
    const Area p = picture_to_panel_area({x1, y1, x2, y2}, {panel.width, panel.height}, r);
    blit_area(panel, p.x1, p.y1, p.x2, p.y2, out);
}

} // namespace lvdrv
