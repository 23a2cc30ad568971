/* What a DRM display picks among what the device offers: connector, CRTC, mode, pixel format. */
#pragma once

#include "display_size.h"
#include "drm_node.h"
#include "frame_view.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace lvdrv {

/* The first connected connector with a mode the display can use; null when there is none. */
const DrmConnector * choose_drm_connector(const std::vector<DrmConnector> & connectors);

/* The CRTC that drives the connector now, else the first that can; 0 when none can. */
uint32_t choose_drm_crtc(const DrmConnector & connector);

struct DrmModeChoice {
    size_t index; /* into the connector's modes */
    bool wanted_offered; /* false when a wanted size was asked for and is not among the modes */
};

/* WANTED when one of the modes has that size (the preferred one of those, else the fastest),
 * otherwise the preferred mode (else the first); modes wider or taller than the library's
 * coordinates reach are passed over. Nullopt when no mode is usable. */
std::optional<DrmModeChoice> choose_drm_mode(const std::vector<drmModeModeInfo> & modes,
                                             std::optional<DisplaySize> wanted);

struct DrmFormat {
    uint32_t fourcc;
    PixelLayout layout;
};

/* The format to draw in: XRGB8888 when offered, else the other 32-bit formats, then the 16-bit
 * ones. A device that lists no formats gets XRGB8888, which every KMS driver scans out. Nullopt
 * when it offers none of them. */
std::optional<DrmFormat> choose_drm_format(const std::vector<uint32_t> & offered);

/* "XR24" and so on, for messages. */
std::string fourcc_name(uint32_t fourcc);

} // namespace lvdrv
