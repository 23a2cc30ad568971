/* Where the finished pictures go: a framebuffer device, a headless file or a desktop window. */
#pragma once

#include "display_size.h"
#include "frame_view.h"

#include <memory>
#include <string>

namespace lvdrv {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    /* The memory that areas are copied into; base is null for a display that shows nothing. */
    virtual const FrameView & view() const = 0;
    virtual uint32_t dpi() const;
    /* Called after the last area of a refresh was copied, so a window can show it. */
    virtual void area_written() {}
};

/* A backend that only reports a size; used when the configured display cannot be opened, so the
 * program still runs (and can be stopped) instead of drawing into nothing at size 0 x 0. */
std::unique_ptr<DisplayBackend> make_null_display(DisplaySize size);

/* Geometry and line length by ioctl, memory by mmap; 16 and 32 bits per pixel. Null on failure. */
std::unique_ptr<DisplayBackend> open_framebuffer_device(const std::string & path);

/* A regular file holding the screen as B,G,R,A bytes, rows top to bottom; created or resized to
 * width x height x 4 bytes and cleared. Null on failure. */
std::unique_ptr<DisplayBackend> open_headless_file(const std::string & path, DisplaySize size);

/* A desktop window of the given size. Null when no desktop is there. */
std::unique_ptr<DisplayBackend> open_sdl_window(DisplaySize size);

/* FRAMEBUFFER (default /dev/fb0) and FRAMEBUFFER_SIZE decide; never null. */
std::unique_ptr<DisplayBackend> open_display_from_env();

} // namespace lvdrv
