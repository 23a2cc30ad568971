#include "display_backend.h"

#include "report.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "lv_conf.h"

namespace lvdrv {
namespace {

class NullDisplay final : public DisplayBackend {
public:
    explicit NullDisplay(DisplaySize size)
    {
        view_.width = size.width;
        view_.height = size.height;
    }
    const FrameView & view() const override { return view_; }

private:
    FrameView view_;
};

bool is_default_device(const char * env)
{
    return env == nullptr || *env == '\0';
}

/* Said with every display that cannot be opened: the program runs on, showing nothing, and a first
 * run on a machine without /dev/fb0 needs to learn how to choose another display. */
const char * const kChoosingADisplay =
    "; FRAMEBUFFER chooses the display: a framebuffer device, a DRM device (/dev/dri/card0), a file for a "
    "headless display of FRAMEBUFFER_SIZE (WIDTHxHEIGHT, default 1920x1080), or sdl for a desktop window";

} // namespace

uint32_t DisplayBackend::dpi() const
{
    return LV_DPI_DEF;
}

uint32_t dpi_from_width(uint32_t pixels, uint32_t mm)
{
    if(mm == 0 || mm >= 100000) return 0;
    return static_cast<uint32_t>((uint64_t{pixels} * 254 + uint64_t{mm} * 5) / (uint64_t{mm} * 10));
}

std::unique_ptr<DisplayBackend> make_null_display(DisplaySize size)
{
    return std::make_unique<NullDisplay>(size);
}

bool is_drm_node(const std::string & path)
{
    /* The kernel's fixed major number of DRM devices. */
    constexpr unsigned kDrmMajor = 226;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) == kDrmMajor;
}

std::unique_ptr<DisplayBackend> open_display_from_env()
{
    const char * env = std::getenv("FRAMEBUFFER");
    const std::string path = is_default_device(env) ? std::string("/dev/fb0") : std::string(env);

    /* Boards whose panel is driven only through DRM have no framebuffer device at all. */
    std::string drm_path;
    if(is_default_device(env) && ::access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
        drm_path = first_connected_drm_card("/dev/dri");
    }
    else if(is_drm_node(path)) {
        drm_path = path;
    }
    if(!drm_path.empty()) {
        /* A DRM display has modes of its own: the size is only a wish among them. */
        const std::optional<DisplaySize> wanted = display_size_asked_for();
        std::unique_ptr<DisplayBackend> backend = open_drm_device(drm_path, wanted);
        return backend ? std::move(backend) : make_null_display(wanted.value_or(kDefaultDisplaySize));
    }

    const DisplaySize size = display_size_from_env();
    std::unique_ptr<DisplayBackend> backend;
    if(path == "sdl") {
        backend = open_sdl_window(size);
    }
    else {
        struct stat st {};
        const bool exists = ::stat(path.c_str(), &st) == 0;
        if(exists && S_ISCHR(st.st_mode)) {
            backend = open_framebuffer_device(path);
        }
        else if((exists && S_ISREG(st.st_mode)) || (!exists && errno == ENOENT && !is_default_device(env))) {
            /* Only a path somebody chose becomes a headless file; a missing default device is not
             * quietly replaced by a plain file under /dev. */
            backend = open_headless_file(path, size);
        }
        else if(exists) {
            report_once("fb:" + path,
                        "fbdev: " + path + " is neither a framebuffer device nor a regular file" + kChoosingADisplay);
        }
        else {
            report_once("fb:" + path, "fbdev: cannot open " + path + ": " + std::strerror(ENOENT) + kChoosingADisplay);
        }
    }
    if(!backend) backend = make_null_display(size);
    return backend;
}

} // namespace lvdrv
