/* The DRM card nodes of a folder, for finding a display when none was named. */
#pragma once

#include <string>
#include <vector>

namespace lvdrv {

/* The paths of DIR's cardN entries in the order of N; render nodes and other names are left out. */
std::vector<std::string> drm_cards_in(const std::string & dir);

} // namespace lvdrv
