/* The lv_drivers display calls over the chosen backend. */
#include "lv_drivers/display/fbdev.h"

#include "display_backend.h"
#include "rotation.h"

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

lvdrv::Rotator & rotator()
{
    static lvdrv::Rotator r;
    return r;
}

} // namespace

extern "C" void fbdev_init(void)
{
    backend().reset();
    backend() = lvdrv::open_display_from_env();
    lvdrv::set_display_rotation(lvdrv::rotation_from_env());
}

extern "C" void fbdev_exit(void)
{
    backend().reset();
    lvdrv::set_display_rotation(lvdrv::Rotation::none);
}

extern "C" void fbdev_flush(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * color_p)
{
    static_assert(sizeof(lv_color_t) == 4, "the displays take 32-bit pixels");
    if(backend() && area != nullptr && color_p != nullptr) {
        const lvdrv::FrameView & view = backend()->view();
        const lvdrv::Rotation r = lvdrv::display_rotation();
        rotator().blit(view, r, area->x1, area->y1, area->x2, area->y2, reinterpret_cast<const uint32_t *>(color_p));
        backend()->area_copied(
            lvdrv::picture_to_panel_area({area->x1, area->y1, area->x2, area->y2}, {view.width, view.height}, r));
        /* A window shows the whole refresh at once rather than each of its areas. */
        if(lv_disp_flush_is_last(drv)) backend()->area_written();
    }
    lv_disp_flush_ready(drv);
}

extern "C" void fbdev_get_sizes(uint32_t * width, uint32_t * height, uint32_t * dpi)
{
    const lvdrv::DisplayBackend * b = backend().get();
    /* The programs lay out the upright picture, whose sides a quarter turn swaps. */
    const lvdrv::DisplaySize panel =
        b ? lvdrv::DisplaySize{b->view().width, b->view().height} : lvdrv::DisplaySize{0, 0};
    const lvdrv::DisplaySize picture = lvdrv::turned_size(panel, lvdrv::display_rotation());
    if(width) *width = picture.width;
    if(height) *height = picture.height;
    if(dpi) *dpi = b ? b->dpi() : 0;
}
