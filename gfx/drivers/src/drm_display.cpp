#include "drm_display.h"

#include "console_mode.h"
#include "drm_choice.h"
#include "ending_signals.h"
#include "report.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lvdrv {
namespace {

/* Beyond this many areas in one frame, their bounding box is cheaper to carry than the list. */
constexpr size_t kMaxDamageAreas = 16;

std::string size_text(uint32_t w, uint32_t h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

class DrmDisplay final : public DisplayBackend {
public:
    DrmDisplay(std::unique_ptr<DrmNode> node, std::string path, uint32_t crtc, uint32_t connector, DrmCrtcState saved,
               DrmBuffer buffers[2], const FrameView & layout, uint32_t dpi)
        : node_(std::move(node)), path_(std::move(path)), crtc_(crtc), connector_(connector), saved_(saved), dpi_(dpi)
    {
        for(int i = 0; i < 2; ++i) {
            buffers_[i] = buffers[i];
            views_[i] = layout;
            views_[i].base = buffers_[i].map;
            views_[i].line_length = buffers_[i].pitch;
        }
    }

    /* Registered once the object is where it stays: the handler keeps its address. */
    void guard_against_signals() { guarded_ = register_undo_on_ending_signal(undo, this); }

    /* Shows the first buffer; the second is drawn into. */
    int show_first(const drmModeModeInfo & mode)
    {
        const int rc = node_->set_crtc(crtc_, buffers_[0].fb_id, connector_, mode);
        if(rc == 0) mode_set_ = true;
        return rc;
    }

    void keep_console(std::unique_ptr<ConsoleGraphicsMode> console) { console_ = std::move(console); }

    ~DrmDisplay() override
    {
        if(mode_set_) node_->restore(saved_, connector_);
        if(guarded_) unregister_undo_on_ending_signal(undo, this);
        /* The console's text mode only once the screen shows the console's picture again. */
        console_.reset();
        for(DrmBuffer & b : buffers_) node_->destroy_buffer(b);
    }

    const FrameView & view() const override { return views_[back_]; }
    uint32_t dpi() const override { return dpi_ ? dpi_ : DisplayBackend::dpi(); }

    void area_copied(const Area & a) override
    {
        const FrameView & v = views_[back_];
        /* Display sides are far below the 32-bit range. */
        const Area clipped{std::max<int32_t>(a.x1, 0), std::max<int32_t>(a.y1, 0),
                           std::min<int32_t>(a.x2, static_cast<int32_t>(v.width) - 1),
                           std::min<int32_t>(a.y2, static_cast<int32_t>(v.height) - 1)};
        if(clipped.x2 < clipped.x1 || clipped.y2 < clipped.y1) return;
        if(damage_.size() < kMaxDamageAreas) {
            damage_.push_back(clipped);
            return;
        }
        Area box = clipped;
        for(const Area & d : damage_) box = bounding(box, d);
        damage_.assign(1, box);
    }

    void area_written() override
    {
        if(damage_.empty()) return;
        int rc = node_->queue_flip(crtc_, buffers_[back_].fb_id);
        if(rc != 0) {
            /* The areas stay owed: the next flip that goes through carries them forward too. */
            report_once("drm-flip:" + path_,
                        "fbdev: " + path_ + ": page flip failed: " + std::strerror(rc) + "; the screen is not updated");
            return;
        }
        rc = node_->wait_flip(kDrmFlipTimeoutMs);
        if(rc != 0) {
            report_once("drm-flip-wait:" + path_,
                        "fbdev: " + path_ + ": page flip did not complete: " + std::strerror(rc));
        }
        const int front = back_;
        back_ = 1 - back_;
        copy_forward(views_[front], views_[back_]);
        damage_.clear();
    }

private:
    static Area bounding(const Area & a, const Area & b)
    {
        return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
    }

    /* The buffer now drawn into holds the frame before the one just shown: the areas that frame
     * changed are brought over, and the next frame draws only its own changes over them. */
    void copy_forward(const FrameView & from, const FrameView & to) const
    {
        const size_t bytes_per_pixel = from.layout.bits_per_pixel / 8;
        for(const Area & a : damage_) {
            const size_t offset = static_cast<size_t>(a.x1) * bytes_per_pixel;
            const size_t len = static_cast<size_t>(a.x2 - a.x1 + 1) * bytes_per_pixel;
            for(int32_t y = a.y1; y <= a.y2; ++y) {
                const size_t row = static_cast<size_t>(y) * from.line_length + offset;
                std::memcpy(to.base + row, from.base + row, len);
            }
        }
    }

    static void undo(void * self)
    {
        auto * d = static_cast<DrmDisplay *>(self);
        if(d->mode_set_) d->node_->restore(d->saved_, d->connector_);
    }

    std::unique_ptr<DrmNode> node_;
    std::string path_;
    uint32_t crtc_;
    uint32_t connector_;
    DrmCrtcState saved_;
    uint32_t dpi_;
    DrmBuffer buffers_[2];
    FrameView views_[2];
    int back_ = 1;
    std::vector<Area> damage_;
    /* Read by the signal handler. */
    volatile bool mode_set_ = false;
    bool guarded_ = false;
    std::unique_ptr<ConsoleGraphicsMode> console_;
};

} // namespace

std::unique_ptr<DisplayBackend> open_drm_display(std::unique_ptr<DrmNode> node, const std::string & path,
                                                 std::optional<DisplaySize> wanted)
{
    auto fail = [&](const std::string & why) -> std::unique_ptr<DisplayBackend> {
        report_once("fb:" + path, "fbdev: " + path + ": " + why);
        return nullptr;
    };
    if(const int rc = node->become_master(); rc != 0) {
        return fail("another program holds the display (DRM master refused: " + std::string(std::strerror(rc)) +
                    "); end it, or choose another display with FRAMEBUFFER");
    }
    const std::vector<DrmConnector> connectors = node->connectors();
    const DrmConnector * connector = choose_drm_connector(connectors);
    if(connector == nullptr) return fail("no connected connector with a usable mode");
    const uint32_t crtc = choose_drm_crtc(*connector);
    if(crtc == 0) return fail("no CRTC can drive " + connector->name);
    const std::optional<DrmModeChoice> choice = choose_drm_mode(connector->modes, wanted);
    if(!choice) return fail("no usable mode on " + connector->name);
    const drmModeModeInfo mode = connector->modes[choice->index];
    if(!choice->wanted_offered) {
        report_once("drm-size:" + path, "fbdev: " + path + ": " + connector->name + " offers no " +
                                            size_text(wanted->width, wanted->height) + " mode; showing " +
                                            size_text(mode.hdisplay, mode.vdisplay));
    }
    const std::vector<uint32_t> offered = node->primary_formats(crtc);
    const std::optional<DrmFormat> format = choose_drm_format(offered);
    if(!format) {
        std::string names;
        for(uint32_t f : offered) names += " " + fourcc_name(f);
        return fail("the display scans out none of the 32- or 16-bit formats drawn here (it offers" + names + ")");
    }

    DrmBuffer buffers[2];
    for(int i = 0; i < 2; ++i) {
        const int rc = node->create_buffer(mode.hdisplay, mode.vdisplay, format->layout.bits_per_pixel, format->fourcc,
                                           buffers[i]);
        if(rc != 0) {
            for(int j = 0; j < i; ++j) node->destroy_buffer(buffers[j]);
            return fail("creating a " + size_text(mode.hdisplay, mode.vdisplay) + " " + fourcc_name(format->fourcc) +
                        " buffer failed: " + std::strerror(rc));
        }
        std::memset(buffers[i].map, 0, static_cast<size_t>(buffers[i].size));
    }
    DrmCrtcState saved = node->crtc_state(crtc).value_or(DrmCrtcState{});
    saved.crtc_id = crtc;

    FrameView layout;
    layout.width = mode.hdisplay;
    layout.height = mode.vdisplay;
    layout.layout = format->layout;
    const uint32_t dpi = dpi_from_width(mode.hdisplay, connector->mm_width);
    auto display =
        std::make_unique<DrmDisplay>(std::move(node), path, crtc, connector->id, saved, buffers, layout, dpi);
    /* As on a framebuffer device: the console neither blinks nor prints while the program shows. */
    display->keep_console(ConsoleGraphicsMode::enter(kForegroundConsole));
    display->guard_against_signals();
    if(const int rc = display->show_first(mode); rc != 0) {
        return fail("setting the mode " + size_text(mode.hdisplay, mode.vdisplay) + " failed: " + std::strerror(rc));
    }
    return display;
}

} // namespace lvdrv
