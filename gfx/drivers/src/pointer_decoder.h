/* Turns evdev records of a touch panel or a mouse into pointer samples in display pixels. */
#pragma once

#include "sdl_pointer.h"

#include <cstdint>
#include <deque>
#include <linux/input.h>
#include <optional>

namespace lvdrv {

struct AxisRange {
    int32_t min;
    int32_t max;
    /* A range whose minimum is above its maximum is a mirrored axis, not a missing one. */
    bool known() const { return max != min; }
};

struct AxisOptions {
    bool swap_axes = false; /* the device's X runs along the display's Y */
    bool invert_x = false;
    bool invert_y = false;
};

/* EVDEV_SWAP_AXES, EVDEV_INVERT_X, EVDEV_INVERT_Y set to 1. */
AxisOptions axis_options_from_env();

class PointerDecoder {
public:
    /* Samples beyond this are merged into the newest one of the same press state. */
    static constexpr size_t kQueueLimit = 64;

    explicit PointerDecoder(AxisOptions options = {}) : options_(options) {}

    /* Ranges the device reported for its absolute axes (unknown: values are display pixels). */
    void set_ranges(AxisRange x, AxisRange y) { range_x_ = x, range_y_ = y; }
    void set_display_size(int32_t width, int32_t height);

    void feed(const input_event & ev);
    /* The end of what a read returned: a source that sends no SYN_REPORT still gets its events through. */
    void end_of_batch();

    /* The oldest sample not yet handed out, or the last known state when none is waiting. */
    PointerSample next();
    bool has_pending() const { return !queue_.empty(); }

    /* True once the device said it dropped records; the records after it cannot be trusted to
     * describe what is held, so its source reads the state back (see EventSource::resync). */
    bool wants_resync() const { return resync_wanted_; }
    void resync_done() { resync_wanted_ = false; }

    /* The source went away or was replaced: whatever was held down is let go, at the last position,
     * after the samples already waiting. */
    void release_all();

    /* A sample that came from elsewhere (a desktop window's mouse), queued like a decoded one and
     * kept on the display like one (a window reports a mouse dragged past its edge). */
    void add_sample(PointerSample s);

private:
    static constexpr int kSlots = 16;

    void commit();
    void push(PointerSample s);
    PointerSample current() const;
    int32_t map_axis(int32_t raw, AxisRange range, int32_t size) const;

    AxisOptions options_;
    AxisRange range_x_{0, 0};
    AxisRange range_y_{0, 0};
    int32_t width_ = 1;
    int32_t height_ = 1;

    /* Device axes as they arrive, before swap and scaling. */
    int32_t abs_x_ = 0;
    int32_t abs_y_ = 0;
    bool abs_seen_ = false;
    /* Relative motion accumulates in display pixels, kept on the display. */
    int32_t rel_x_ = 0;
    int32_t rel_y_ = 0;
    bool rel_mode_ = false;

    bool button_ = false; /* BTN_TOUCH or BTN_LEFT */
    int slot_ = 0;
    struct Contact {
        int32_t tracking_id = -1;
        int32_t x = 0;
        int32_t y = 0;
        /* The device repeats no unchanged value, so a new finger in a used slot may come without
         * a position; a slot that never had one holds no finger that can be placed. */
        bool has_position = false;
        uint64_t down_order = 0; /* when the finger touched, so the first one down leads */
        bool down() const { return tracking_id >= 0 && has_position; }
    } contacts_[kSlots];
    uint64_t touches_ = 0;
    void lift_all_contacts();
    /* Which protocol the newest report that carried a position spoke: a device may switch, or
     * send a stray record of the other one, and only its newest complete report counts. */
    bool mt_mode_ = false;
    bool report_has_mt_ = false;
    bool report_has_st_ = false;

    bool dirty_ = false;
    bool dropping_ = false; /* after SYN_DROPPED until the next SYN_REPORT */
    bool resync_wanted_ = false;
    std::deque<PointerSample> queue_;
    PointerSample last_{0, 0, false};
};

} // namespace lvdrv
