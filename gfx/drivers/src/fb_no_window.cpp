/* The window backend of a build without the desktop window (a board build): FRAMEBUFFER=sdl is
 * refused with a message that says why, and the program runs on without a display. */
#include "display_backend.h"
#include "report.h"
#include "sdl_pointer.h"

namespace lvdrv {

std::unique_ptr<DisplayBackend> open_sdl_window(DisplaySize)
{
    report_once("fb:sdl", "fbdev: FRAMEBUFFER=sdl is not available in this build (built without the desktop window); "
                          "set FRAMEBUFFER to a framebuffer device or a file");
    return nullptr;
}

bool sdl_window_pointer(PointerSample &)
{
    return false;
}
bool sdl_window_pointer_samples(std::vector<PointerSample> &)
{
    return false;
}

} // namespace lvdrv
