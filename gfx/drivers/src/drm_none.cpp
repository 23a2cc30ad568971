/* The DRM display of a build without libdrm: a DRM device is refused with a message that says why. */
#include "display_backend.h"
#include "report.h"

namespace lvdrv {

std::unique_ptr<DisplayBackend> open_drm_device(const std::string & path, std::optional<DisplaySize>)
{
    report_once("fb:" + path, "fbdev: " + path +
                                  " is a DRM device, and this build has no DRM display (libdrm was not found when it "
                                  "was built); set FRAMEBUFFER to a framebuffer device or a file");
    return nullptr;
}

std::string first_connected_drm_card(const std::string &)
{
    return "";
}

} // namespace lvdrv
