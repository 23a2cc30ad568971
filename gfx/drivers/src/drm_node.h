/* The few things the DRM display asks of a DRM device node, so that its choices and its frame
 * handling can be run against a stand-in where the kernel offers no such device. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <xf86drmMode.h>

namespace lvdrv {

struct DrmConnector {
    uint32_t id = 0;
    std::string name; /* as the kernel names it: "HDMI-A-1", "Virtual-1" */
    bool connected = false;
    uint32_t mm_width = 0; /* physical width, 0 when unknown */
    std::vector<drmModeModeInfo> modes; /* in the kernel's order */
    uint32_t current_crtc = 0; /* 0 when no CRTC drives it now */
    std::vector<uint32_t> possible_crtcs;
};

/* What a CRTC shows, kept to be put back. */
struct DrmCrtcState {
    uint32_t crtc_id = 0;
    uint32_t fb_id = 0; /* 0: the CRTC is off */
    uint32_t x = 0;
    uint32_t y = 0;
    bool mode_valid = false;
    drmModeModeInfo mode{};
};

struct DrmBuffer {
    uint32_t handle = 0;
    uint32_t fb_id = 0;
    uint32_t pitch = 0;
    uint64_t size = 0;
    uint8_t * map = nullptr;
};

class DrmNode {
public:
    virtual ~DrmNode() = default;
    /* 0 when the descriptor is DRM master (it already was, or now is); otherwise the errno. */
    virtual int become_master() = 0;
    virtual std::vector<DrmConnector> connectors() = 0;
    virtual std::optional<DrmCrtcState> crtc_state(uint32_t crtc_id) = 0;
    /* The pixel formats (fourcc codes) the CRTC's primary plane scans out; empty when the device
     * does not say. */
    virtual std::vector<uint32_t> primary_formats(uint32_t crtc_id) = 0;
    /* A mapped dumb buffer of width x height with a framebuffer of the format; 0 or the errno. */
    virtual int create_buffer(uint32_t width, uint32_t height, uint32_t bits_per_pixel, uint32_t fourcc,
                              DrmBuffer & out) = 0;
    virtual void destroy_buffer(DrmBuffer & buffer) = 0;
    /* 0 or the errno. */
    virtual int set_crtc(uint32_t crtc_id, uint32_t fb_id, uint32_t connector_id, const drmModeModeInfo & mode) = 0;
    /* Queues a flip to the framebuffer at the next vertical blank, with an event; 0 or the errno. */
    virtual int queue_flip(uint32_t crtc_id, uint32_t fb_id) = 0;
    /* Waits for the queued flip's event: 0 when it came, ETIMEDOUT, or the errno. */
    virtual int wait_flip(int timeout_ms) = 0;
    /* Puts the saved state back on its CRTC (driving the connector) and gives up master. Also run
     * from a signal handler: only async-signal-safe calls, no allocation. */
    virtual void restore(const DrmCrtcState & saved, const uint32_t & connector_id) noexcept = 0;
};

} // namespace lvdrv
