/* A Linux framebuffer device. */
#include "display_backend.h"

#include "console_mode.h"
#include "report.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace lvdrv {
namespace {

class FramebufferDevice final : public DisplayBackend {
public:
    FramebufferDevice(int fd, void * map, size_t map_len, FrameView view, uint32_t dpi)
        : fd_(fd), map_(map), map_len_(map_len), view_(view), dpi_(dpi),
          console_(ConsoleGraphicsMode::enter(kForegroundConsole))
    {}
    ~FramebufferDevice() override
    {
        ::munmap(map_, map_len_);
        ::close(fd_);
    }
    const FrameView & view() const override { return view_; }
    uint32_t dpi() const override { return dpi_ ? dpi_ : DisplayBackend::dpi(); }

private:
    int fd_;
    void * map_;
    size_t map_len_;
    FrameView view_;
    uint32_t dpi_;
    /* Not there when the program runs without a virtual terminal (or without the right to switch it). */
    std::unique_ptr<ConsoleGraphicsMode> console_;
};

ChannelLayout channel(const fb_bitfield & f)
{
    /* A channel wider than 8 bits gets the 8 bits there are in its most significant bits. */
    if(f.length > 8) return {static_cast<uint8_t>(f.offset + f.length - 8), 8};
    return {static_cast<uint8_t>(f.offset), static_cast<uint8_t>(f.length)};
}

} // namespace

std::unique_ptr<DisplayBackend> open_framebuffer_device(const std::string & path)
{
    auto fail = [&](const char * step) -> std::unique_ptr<DisplayBackend> {
        report_once("fb:" + path, "fbdev: " + path + ": " + step + " failed: " + std::strerror(errno));
        return nullptr;
    };
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if(fd < 0) return fail("open");
    fb_var_screeninfo var{};
    fb_fix_screeninfo fix{};
    if(::ioctl(fd, FBIOGET_FSCREENINFO, &fix) != 0 || ::ioctl(fd, FBIOGET_VSCREENINFO, &var) != 0) {
        auto r = fail("ioctl");
        ::close(fd);
        return r;
    }
    if(var.bits_per_pixel != 32 && var.bits_per_pixel != 16) {
        report_once("fb:" + path, "fbdev: " + path + ": " + std::to_string(var.bits_per_pixel) +
                                      " bits per pixel is not supported (16 or 32 are)");
        ::close(fd);
        return nullptr;
    }
    const uint32_t bytes_per_pixel = var.bits_per_pixel / 8;
    /* Some drivers leave the line length or the memory size at 0; both follow from the virtual geometry. */
    const uint32_t line_length = fix.line_length != 0 ? fix.line_length : var.xres_virtual * bytes_per_pixel;
    const size_t map_len = fix.smem_len != 0 ? size_t{fix.smem_len} : size_t{line_length} * var.yres_virtual;
    if(map_len == 0 || line_length < size_t{var.xres} * bytes_per_pixel) {
        errno = EINVAL;
        auto r = fail("geometry check");
        ::close(fd);
        return r;
    }
    void * map = ::mmap(nullptr, map_len, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if(map == MAP_FAILED) {
        auto r = fail("mmap");
        ::close(fd);
        return r;
    }
    FrameView view;
    view.width = var.xres;
    view.height = var.yres;
    view.line_length = line_length;
    view.layout = {static_cast<uint8_t>(var.bits_per_pixel), channel(var.red), channel(var.green), channel(var.blue),
                   channel(var.transp)};
    const size_t start =
        static_cast<size_t>(var.yoffset) * line_length + static_cast<size_t>(var.xoffset) * bytes_per_pixel;
    const size_t needed = start + static_cast<size_t>(var.yres) * line_length;
    if(needed > map_len) {
        errno = EINVAL;
        ::munmap(map, map_len);
        auto r = fail("geometry check");
        ::close(fd);
        return r;
    }
    view.base = static_cast<uint8_t *>(map) + start;
    return std::make_unique<FramebufferDevice>(fd, map, map_len, view, dpi_from_width(var.xres, var.width));
}

} // namespace lvdrv
