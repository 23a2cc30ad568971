/* The lv_drivers display calls over the chosen backend. */
#include "lv_drivers/display/fbdev.h"

#include "display_backend.h"

#include <memory>

namespace {

/* Left alone by exit: a window's teardown talks to the window system, and when that is what ended
 * the program (a lost desktop connection exits from inside the window library) the teardown would
 * wait on it for ever. fbdev_exit closes the display on the ordinary way out. */
std::unique_ptr<lvdrv::DisplayBackend> & backend()
{
    static auto * b = new std::unique_ptr<lvdrv::DisplayBackend>;
    return *b;
}

} // namespace

extern "C" void fbdev_init(void)
{
    backend().reset();
    backend() = lvdrv::open_display_from_env();
}

extern "C" void fbdev_exit(void)
{
    backend().reset();
}

extern "C" void fbdev_flush(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * color_p)
{
    static_assert(sizeof(lv_color_t) == 4, "the displays take 32-bit pixels");
    if(backend() && area != nullptr && color_p != nullptr) {
        lvdrv::blit_area(backend()->view(), area->x1, area->y1, area->x2, area->y2,
                         reinterpret_cast<const uint32_t *>(color_p));
        /* A window shows the whole refresh at once rather than each of its areas. */
        if(lv_disp_flush_is_last(drv)) backend()->area_written();
    }
    lv_disp_flush_ready(drv);
}

extern "C" void fbdev_get_sizes(uint32_t * width, uint32_t * height, uint32_t * dpi)
{
    const lvdrv::DisplayBackend * b = backend().get();
    if(width) *width = b ? b->view().width : 0;
    if(height) *height = b ? b->view().height : 0;
    if(dpi) *dpi = b ? b->dpi() : 0;
}
