/*
 * Picks connector, CRTC, mode and pixel format from lists already read from a device; nothing here
 * calls the kernel. The connector and mode choices share the same size test, so a connector chosen
 * here has at least one mode that the mode choice accepts. Among equal candidates the earlier one
 * stays.
 */
#include "drm_choice.h"

#include <algorithm>
#include <drm_fourcc.h>

namespace lvdrv {
namespace {

bool usable(const drmModeModeInfo & m)
{
    return m.hdisplay > 0 && m.vdisplay > 0 && m.hdisplay <= kMaxDisplaySide && m.vdisplay <= kMaxDisplaySide;
}

bool preferred(const drmModeModeInfo & m)
{
    return (m.type & DRM_MODE_TYPE_PREFERRED) != 0;
}

/* Most preferred first: so a table's order is the order of choice. */
const DrmFormat kFormats[] = {
    {DRM_FORMAT_XRGB8888, {32, {16, 8}, {8, 8}, {0, 8}, {0, 0}}},
    {DRM_FORMAT_ARGB8888, {32, {16, 8}, {8, 8}, {0, 8}, {24, 8}}},
    {DRM_FORMAT_XBGR8888, {32, {0, 8}, {8, 8}, {16, 8}, {0, 0}}},
    {DRM_FORMAT_ABGR8888, {32, {0, 8}, {8, 8}, {16, 8}, {24, 8}}},
    {DRM_FORMAT_RGBX8888, {32, {24, 8}, {16, 8}, {8, 8}, {0, 0}}},
    {DRM_FORMAT_BGRX8888, {32, {8, 8}, {16, 8}, {24, 8}, {0, 0}}},
    {DRM_FORMAT_RGB565, {16, {11, 5}, {5, 6}, {0, 5}, {0, 0}}},
    {DRM_FORMAT_BGR565, {16, {0, 5}, {5, 6}, {11, 5}, {0, 0}}},
};

} // namespace

const DrmConnector * choose_drm_connector(const std::vector<DrmConnector> & connectors)
{
    for(const DrmConnector & c : connectors) {
        // The result points into the caller's vector and is valid only while that vector is
        // unchanged.
        if(c.connected && std::any_of(c.modes.begin(), c.modes.end(), usable)) return &c;
    }
    return nullptr;
}

uint32_t choose_drm_crtc(const DrmConnector & connector)
{
    if(connector.current_crtc != 0) return connector.current_crtc;
    return connector.possible_crtcs.empty() ? 0 : connector.possible_crtcs.front();
}

std::optional<DrmModeChoice> choose_drm_mode(const std::vector<drmModeModeInfo> & modes,
                                             std::optional<DisplaySize> wanted)
{
    std::optional<size_t> fallback;
    std::optional<size_t> sized;
    for(size_t i = 0; i < modes.size(); ++i) {
        const drmModeModeInfo & m = modes[i];
        if(!usable(m)) continue;
        // The first usable mode is held until a preferred one replaces it; a second preferred mode
        // does not.
        if(!fallback || (preferred(m) && !preferred(modes[*fallback]))) fallback = i;
        if(wanted && m.hdisplay == wanted->width && m.vdisplay == wanted->height) {
            // With 1920x1080 wanted and offered at 60 and 75 Hz, 75 wins if neither is preferred;
            // if the 60 Hz mode is preferred, it wins in either order.
            const bool better = !sized || (preferred(m) && !preferred(modes[*sized])) ||
                                (preferred(m) == preferred(modes[*sized]) && m.vrefresh > modes[*sized].vrefresh);
            if(better) sized = i;
        }
    }
    if(sized) return DrmModeChoice{*sized, true};
    if(fallback) return DrmModeChoice{*fallback, !wanted.has_value()};
    return std::nullopt;
}

std::optional<DrmFormat> choose_drm_format(const std::vector<uint32_t> & offered)
{
    if(offered.empty()) return kFormats[0];
    // The table is the outer loop, so the device's order has no influence: an offer of RGB565,
    // XBGR8888 gives XBGR8888.
    for(const DrmFormat & f : kFormats) {
        if(std::find(offered.begin(), offered.end(), f.fourcc) != offered.end()) return f;
    }
    return std::nullopt;
}

std::string fourcc_name(uint32_t fourcc)
{
    std::string name;
    for(int i = 0; i < 4; ++i) {
        // The first character sits in the lowest byte: 0x34325258 reads 58 52 32 34, which is
        // XR24.
        const char c = static_cast<char>((fourcc >> (8 * i)) & 0xff);
        name += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return name;
}

} // namespace lvdrv
