/* A display on a DRM/KMS device: two buffers, and each finished frame shown by a page flip at the
 * vertical blank, so no frame is ever seen half drawn. */
#pragma once

#include "display_backend.h"
#include "drm_node.h"

#include <memory>
#include <optional>
#include <string>

namespace lvdrv {

/* How long a queued flip may take before the display gives up waiting for its event. */
inline constexpr int kDrmFlipTimeoutMs = 2000;

/* Takes master on NODE (PATH names it in messages), picks connector, mode and format, and shows a
 * black frame. Null, reported once, when any step fails; nothing on the device is left changed. */
std::unique_ptr<DisplayBackend> open_drm_display(std::unique_ptr<DrmNode> node, const std::string & path,
                                                 std::optional<DisplaySize> wanted);

} // namespace lvdrv
