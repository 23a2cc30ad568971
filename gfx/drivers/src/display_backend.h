/* Where the finished pictures go: a framebuffer device, a headless file or a desktop window. */
#pragma once

#include "display_size.h"
#include "frame_view.h"

#include <memory>
#include <optional>
#include <string>

namespace lvdrv {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    /* The memory that areas are copied into; base is null for a display that shows nothing. */
    virtual const FrameView & view() const = 0;
    virtual uint32_t dpi() const;
    /* Called for each area after it was copied into view(), with its place there. */
    virtual void area_copied(const Area &) {}
    /* Called after the last area of a refresh was copied, so a window can show it. */
    virtual void area_written() {}
};

/* Dots per inch of PIXELS across MM millimetres, rounded; 0 when the width is unknown, which
 * drivers say with 0 or -1. */
uint32_t dpi_from_width(uint32_t pixels, uint32_t mm);

/* A backend that only reports a size; used when the configured display cannot be opened, so the
 * program still runs (and can be stopped) instead of drawing into nothing at size 0 x 0. */
std::unique_ptr<DisplayBackend> make_null_display(DisplaySize size);

/* Geometry and line length by ioctl, memory by mmap; 16 and 32 bits per pixel. Null on failure. */
std::unique_ptr<DisplayBackend> open_framebuffer_device(const std::string & path);

/* A regular file holding the screen as B,G,R,A bytes, rows top to bottom; created or resized to
 * width x height x 4 bytes and cleared. Null on failure. */
std::unique_ptr<DisplayBackend> open_headless_file(const std::string & path, DisplaySize size);

/* A DRM/KMS device node: the first connected connector in its preferred mode, or in WANTED when
 * the connector offers it; frames shown by page flips between two buffers. Null on failure, or
 * when the build has no DRM support; both are reported. */
std::unique_ptr<DisplayBackend> open_drm_device(const std::string & path, std::optional<DisplaySize> wanted);

/* A character device of the kernel's DRM major. */
bool is_drm_node(const std::string & path);

/* The first cardN node in DIR (in the order of N) with a connected connector; empty when none
 * has one or the build has no DRM support. */
std::string first_connected_drm_card(const std::string & dir);

/* A desktop window of the given size. Null when no desktop is there. */
std::unique_ptr<DisplayBackend> open_sdl_window(DisplaySize size);

/* FRAMEBUFFER (default /dev/fb0) and FRAMEBUFFER_SIZE decide; never null. */
std::unique_ptr<DisplayBackend> open_display_from_env();

} // namespace lvdrv
