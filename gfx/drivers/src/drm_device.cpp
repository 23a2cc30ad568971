/* The DRM display on a real device node, through libdrm. */
#include "display_backend.h"
#include "drm_cards.h"
#include "drm_display.h"
#include "report.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <drm.h>
#include <drm_mode.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xf86drm.h>
#include <xf86drmMode.h>

namespace lvdrv {
namespace {

// restore() copies the mode bytewise from one type into the other; a size mismatch must stop the
// build.
static_assert(sizeof(drmModeModeInfo) == sizeof(drm_mode_modeinfo), "libdrm's mode is the kernel's");

/* The errno of the call that just failed; some libdrm calls return it negated instead. */
int failure(int rc)
{
    // A return of -13 gives 13, while -1 is taken as the plain failure mark and sends us to errno.
    // Callers clear errno before the libdrm call so that no stale value is reported, and EIO
    // stands in for a zero because 0 means success to them.
    if(rc < 0 && rc != -1) return -rc;
    return errno != 0 ? errno : EIO;
}

// Owns the descriptor and closes it. The int methods give 0 or a positive errno value; the reading
// methods copy what they need out of libdrm's structures and free those before returning.
// queue_flip() and wait_flip() work as a pair through flipped_.
class LibdrmNode final : public DrmNode {
public:
    explicit LibdrmNode(int fd) : fd_(fd) {}
    ~LibdrmNode() override { ::close(fd_); }

    int become_master() override
    {
        // The kernel may already have made this descriptor master when it was opened; then there
        // is nothing to ask for.
        if(drmIsMaster(fd_)) return 0;
        errno = 0;
        const int rc = drmSetMaster(fd_);
        return rc == 0 ? 0 : failure(rc);
    }

    std::vector<DrmConnector> connectors() override
    {
        std::vector<DrmConnector> out;
        drmModeRes * res = drmModeGetResources(fd_);
        if(res == nullptr) return out;
        for(int i = 0; i < res->count_connectors; ++i) {
            drmModeConnector * c = drmModeGetConnector(fd_, res->connectors[i]);
            // The id list is a snapshot, so a connector may be gone by the time it is queried; it
            // is skipped and the others still count.
            if(c == nullptr) continue;
            DrmConnector info;
            info.id = c->connector_id;
            const char * type = drmModeGetConnectorTypeName(c->connector_type);
            info.name = std::string(type ? type : "connector") + "-" + std::to_string(c->connector_type_id);
            info.connected = c->connection == DRM_MODE_CONNECTED;
            info.mm_width = c->mmWidth;
            info.modes.assign(c->modes, c->modes + c->count_modes);
            // The CRTC in use is reached through the encoder now attached; without one,
            // current_crtc keeps its initial value.
            if(c->encoder_id != 0) {
                if(drmModeEncoder * e = drmModeGetEncoder(fd_, c->encoder_id)) {
                    info.current_crtc = e->crtc_id;
                    drmModeFreeEncoder(e);
                }
            }
            for(int k = 0; k < c->count_encoders; ++k) {
                drmModeEncoder * e = drmModeGetEncoder(fd_, c->encoders[k]);
                if(e == nullptr) continue;
                // Bit n of an encoder's mask stands for the nth entry of res->crtcs, not for an
                // id: mask 5 means crtcs[0] and crtcs[2]. The bound of 32 keeps the shift within
                // the mask's width. Encoders can share CRTCs, hence the check for ids already
                // listed.
                for(int n = 0; n < res->count_crtcs && n < 32; ++n) {
                    const uint32_t id = res->crtcs[n];
                    const bool listed = std::find(info.possible_crtcs.begin(), info.possible_crtcs.end(), id) !=
                                        info.possible_crtcs.end();
                    if((e->possible_crtcs & (1U << n)) != 0 && !listed) info.possible_crtcs.push_back(id);
                }
                drmModeFreeEncoder(e);
            }
            drmModeFreeConnector(c);
            out.push_back(std::move(info));
        }
        drmModeFreeResources(res);
        return out;
    }

    // Takes the state in the form restore() later needs to put the earlier picture back.
    std::optional<DrmCrtcState> crtc_state(uint32_t crtc_id) override
    {
        drmModeCrtc * c = drmModeGetCrtc(fd_, crtc_id);
        if(c == nullptr) return std::nullopt;
        DrmCrtcState s;
        s.crtc_id = c->crtc_id;
        s.fb_id = c->buffer_id;
        s.x = c->x;
        s.y = c->y;
        s.mode_valid = c->mode_valid != 0;
        s.mode = c->mode;
        drmModeFreeCrtc(c);
        return s;
    }

    std::vector<uint32_t> primary_formats(uint32_t crtc_id) override
    {
        std::vector<uint32_t> formats;
        /* Without this the primary planes are hidden from the list. */
        if(drmSetClientCap(fd_, DRM_CLIENT_CAP_UNIVERSAL_PLANES, 1) != 0) return formats;
        // Plane masks count CRTCs by position, so the id has to become an index first. Each early
        // return gives an empty list, for which choose_drm_format() falls back to its first
        // format.
        const int index = crtc_index(crtc_id);
        drmModePlaneRes * planes = index >= 0 ? drmModeGetPlaneResources(fd_) : nullptr;
        if(planes == nullptr) return formats;
        // A primary plane that could serve the CRTC is held for the time being; one that is
        // showing on it replaces the held one and ends the loop.
        bool on_crtc = false;
        for(uint32_t i = 0; i < planes->count_planes && !on_crtc; ++i) {
            drmModePlane * p = drmModeGetPlane(fd_, planes->planes[i]);
            if(p == nullptr) continue;
            /* The primary plane that shows on the CRTC now, else the first that can. */
            if((p->possible_crtcs & (1U << index)) != 0 && is_primary(p->plane_id) &&
               (formats.empty() || p->crtc_id == crtc_id)) {
                formats.assign(p->formats, p->formats + p->count_formats);
                on_crtc = p->crtc_id == crtc_id;
            }
            drmModeFreePlane(p);
        }
        drmModeFreePlaneResources(planes);
        return formats;
    }

    int create_buffer(uint32_t width, uint32_t height, uint32_t bpp, uint32_t fourcc, DrmBuffer & out) override
    {
        // Built in a local so that `out` stays untouched on failure. The order is fixed: allocate,
        // register as a framebuffer, ask for the map offset, map; each later step needs the handle
        // from the first.
        DrmBuffer b;
        errno = 0;
        int rc = drmModeCreateDumbBuffer(fd_, width, height, bpp, 0, &b.handle, &b.pitch, &b.size);
        if(rc != 0) return failure(rc);
        const uint32_t handles[4] = {b.handle, 0, 0, 0};
        const uint32_t pitches[4] = {b.pitch, 0, 0, 0};
        const uint32_t offsets[4] = {0, 0, 0, 0};
        errno = 0;
        rc = drmModeAddFB2(fd_, width, height, fourcc, handles, pitches, offsets, &b.fb_id, 0);
        uint64_t offset = 0;
        if(rc == 0) {
            errno = 0;
            // The offset is a token that the kernel hands out for the mmap call on this
            // descriptor, not a position in the buffer.
            rc = drmModeMapDumbBuffer(fd_, b.handle, &offset);
        }
        void * map = MAP_FAILED;
        if(rc == 0) {
            map = ::mmap(nullptr, b.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, static_cast<off_t>(offset));
            // -1 makes failure() read the errno that mmap set.
            if(map == MAP_FAILED) rc = -1;
        }
        if(rc != 0) {
            // Taken before the cleanup, whose own calls may change errno.
            const int err = failure(rc);
            destroy_buffer(b);
            return err;
        }
        b.map = static_cast<uint8_t *>(map);
        out = b;
        return 0;
    }

    void destroy_buffer(DrmBuffer & b) override
    {
        // Each part is tested by itself, so a buffer that create_buffer() only half finished can
        // be passed too. The mapping and the framebuffer go before the handle they were made from,
        // and the reset keeps a second call from releasing them again.
        if(b.map != nullptr) ::munmap(b.map, b.size);
        if(b.fb_id != 0) drmModeRmFB(fd_, b.fb_id);
        if(b.handle != 0) drmModeDestroyDumbBuffer(fd_, b.handle);
        b = DrmBuffer{};
    }

    int set_crtc(uint32_t crtc_id, uint32_t fb_id, uint32_t connector_id, const drmModeModeInfo & mode) override
    {
        // libdrm takes a pointer to a mutable mode, so it gets a copy.
        drmModeModeInfo m = mode;
        errno = 0;
        const int rc = drmModeSetCrtc(fd_, crtc_id, fb_id, 0, 0, &connector_id, 1, &m);
        return rc == 0 ? 0 : failure(rc);
    }

    int queue_flip(uint32_t crtc_id, uint32_t fb_id) override
    {
        // Cleared before the request, so that an earlier flip cannot pass for this one. `this`
        // travels with the request and comes back as the handler's last argument in wait_flip().
        flipped_ = false;
        errno = 0;
        const int rc = drmModePageFlip(fd_, crtc_id, fb_id, DRM_MODE_PAGE_FLIP_EVENT, this);
        return rc == 0 ? 0 : failure(rc);
    }

    int wait_flip(int timeout_ms) override
    {
        using clock = std::chrono::steady_clock;
        // A fixed end time keeps interruptions from stretching the wait: with 100 ms and a signal
        // after 30, the next poll gets about 70. The rest is cut to whole milliseconds, so less
        // than one left counts as a timeout.
        const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
        drmEventContext events{};
        // libdrm calls page_flip_handler only for contexts of version 2 or later.
        events.version = 2;
        events.page_flip_handler = [](int, unsigned, unsigned, unsigned, void * self) {
            static_cast<LibdrmNode *>(self)->flipped_ = true;
        };
        while(!flipped_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            if(left <= 0) return ETIMEDOUT;
            pollfd p{fd_, POLLIN, 0};
            const int n = ::poll(&p, 1, static_cast<int>(left));
            if(n < 0 && errno == EINTR) continue;
            if(n < 0) return errno;
            if(n == 0) return ETIMEDOUT;
            errno = 0;
            // Handling events does not prove that the flip is done; the loop tests flipped_ again.
            // An interrupted or empty read is simply tried again.
            if(drmHandleEvent(fd_, &events) != 0 && errno != EINTR && errno != EAGAIN) return failure(-1);
        }
        return 0;
    }

    void restore(const DrmCrtcState & saved, const uint32_t & connector_id) noexcept override
    {
        /* The kernel's own structure and plain ioctls: this also runs in a signal handler. */
        drm_mode_crtc c;
        // All zero apart from the id means no framebuffer, mode or connector, which switches the
        // CRTC off. That is what remains when the saved state had no picture to return to.
        std::memset(&c, 0, sizeof c);
        c.crtc_id = saved.crtc_id;
        if(saved.fb_id != 0 && saved.mode_valid) {
            c.fb_id = saved.fb_id;
            c.x = saved.x;
            c.y = saved.y;
            c.set_connectors_ptr = reinterpret_cast<uintptr_t>(&connector_id);
            c.count_connectors = 1;
            c.mode_valid = 1;
            // The two mode types share a layout but are distinct to the compiler, so they cannot
            // be assigned.
            std::memcpy(&c.mode, &saved.mode, sizeof c.mode);
        }
        // Only interruption or a busy device is worth another try; other errors end the loop, and
        // the method has no way to report them. Master is given up afterwards because the kernel
        // takes mode changes only from the master.
        while(::ioctl(fd_, DRM_IOCTL_MODE_SETCRTC, &c) != 0 && (errno == EINTR || errno == EAGAIN)) {}
        ::ioctl(fd_, DRM_IOCTL_DROP_MASTER, 0);
    }

private:
    // The position of the CRTC in the device's list, as the possible_crtcs masks count it; -1 when
    // the list cannot be read or the id is not among its first 32.
    int crtc_index(uint32_t crtc_id)
    {
        drmModeRes * res = drmModeGetResources(fd_);
        if(res == nullptr) return -1;
        int index = -1;
        for(int i = 0; i < res->count_crtcs && i < 32; ++i) {
            if(res->crtcs[i] == crtc_id) index = i;
        }
        drmModeFreeResources(res);
        return index;
    }

    bool is_primary(uint32_t plane_id)
    {
        // The kernel tells a plane's kind through a property named "type"; props and prop_values
        // run in parallel, so the index found in one is used in the other.
        drmModeObjectProperties * props = drmModeObjectGetProperties(fd_, plane_id, DRM_MODE_OBJECT_PLANE);
        if(props == nullptr) return false;
        bool primary = false;
        for(uint32_t i = 0; i < props->count_props; ++i) {
            drmModePropertyRes * prop = drmModeGetProperty(fd_, props->props[i]);
            if(prop == nullptr) continue;
            if(std::strcmp(prop->name, "type") == 0) primary = props->prop_values[i] == DRM_PLANE_TYPE_PRIMARY;
            drmModeFreeProperty(prop);
        }
        drmModeFreeObjectProperties(props);
        return primary;
    }

    int fd_;
    // Set by the handler inside wait_flip(), cleared by queue_flip().
    bool flipped_ = false;
};

int open_node(const std::string & path)
{
    // Close-on-exec keeps a program started from this one from inheriting the display's
    // descriptor.
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC);
}

bool has_connected_connector(const std::string & path)
{
    const int fd = open_node(path);
    if(fd < 0) return false;
    // From here the node closes the descriptor on both returns, so a probed card can be opened
    // afresh afterwards.
    LibdrmNode node(fd);
    for(const DrmConnector & c : node.connectors()) {
        if(c.connected) return true;
    }
    return false;
}

} // namespace

std::unique_ptr<DisplayBackend> open_drm_device(const std::string & path, std::optional<DisplaySize> wanted)
{
    const int fd = open_node(path);
    if(fd < 0) {
        report_once("fb:" + path, "fbdev: " + path + ": DRM device: open failed: " + std::strerror(errno));
        return nullptr;
    }
    // The descriptor now belongs to the node, and the node to the display being opened.
    return open_drm_display(std::make_unique<LibdrmNode>(fd), path, wanted);
}

std::string first_connected_drm_card(const std::string & dir)
{
    // Cards are probed in numeric order and the search stops at the first match, so later cards
    // are not opened.
    for(const std::string & card : drm_cards_in(dir)) {
        if(has_connected_connector(card)) return card;
    }
    return "";
}

} // namespace lvdrv
