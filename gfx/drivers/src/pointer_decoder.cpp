/*
 * Turns a stream of evdev records into a queue of pointer samples in display coordinates. feed
 * only updates the button, relative position, axes and contacts; a SYN_REPORT or end_of_batch then
 * calls commit, which has current work out one sample from that state and push queue it. next
 * hands samples out oldest first. Mouse, single-touch and multi-touch input share the state, and
 * the latest kind of motion decides which position counts. After a SYN_DROPPED, records are
 * ignored until the next report, and the caller is asked to resync.
 */
#include "pointer_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lvdrv {
namespace {

// Only the exact text "1" switches an option on; unset, empty or "true" all leave it off.
bool env_flag(const char * name)
{
    const char * v = std::getenv(name);
    return v != nullptr && std::strcmp(v, "1") == 0;
}

} // namespace

AxisOptions axis_options_from_env()
{
    AxisOptions o;
    o.swap_axes = env_flag("EVDEV_SWAP_AXES");
    o.invert_x = env_flag("EVDEV_INVERT_X");
    o.invert_y = env_flag("EVDEV_INVERT_Y");
    return o;
}

// A size of at least 1 keeps size - 1 from going negative, which every clamp and the mirroring
// here rely on. The relative pointer is pulled back inside at once if the display shrinks.
void PointerDecoder::set_display_size(int32_t width, int32_t height)
{
    width_ = std::max<int32_t>(width, 1);
    height_ = std::max<int32_t>(height, 1);
    rel_x_ = std::clamp(rel_x_, 0, width_ - 1);
    rel_y_ = std::clamp(rel_y_, 0, height_ - 1);
}

void PointerDecoder::feed(const input_event & ev)
{
    if(ev.type == EV_SYN) {
        if(ev.code == SYN_DROPPED) {
            dropping_ = true;
            resync_wanted_ = true;
        }
        else if(ev.code == SYN_REPORT) {
            // The report that ends a drop is not committed, because the state behind it has gaps.
            if(!dropping_) commit();
            dropping_ = false;
        }
        return;
    }
    if(dropping_) return;

    switch(ev.type) {
        case EV_KEY:
            // Key value 2 is evdev's autorepeat and changes nothing, so it is ignored.
            if((ev.code == BTN_TOUCH || ev.code == BTN_LEFT) && (ev.value == 0 || ev.value == 1)) {
                button_ = ev.value == 1;
                /* A device that says nothing touches it has no finger down, whatever a stray
             * multi-touch record claimed before. */
                if(!button_) lift_all_contacts();
                dirty_ = true;
            }
            break;
        case EV_REL: {
            /* 64 bits: mirroring the most negative delta must not overflow. */
            int64_t dx = ev.code == REL_X ? ev.value : 0;
            int64_t dy = ev.code == REL_Y ? ev.value : 0;
            if(dx == 0 && dy == 0) break;
            // Swapping comes before mirroring, as in current(), so the invert options refer to
            // display axes. With swap and invert_x set, a delta of (5, 0) becomes (0, 5) and moves
            // the pointer down.
            if(options_.swap_axes) std::swap(dx, dy);
            if(options_.invert_x) dx = -dx;
            if(options_.invert_y) dy = -dy;
            /* Clamp in 64 bits: a hostile stream of huge deltas must not overflow. */
            rel_x_ = static_cast<int32_t>(std::clamp<int64_t>(rel_x_ + dx, 0, width_ - 1));
            rel_y_ = static_cast<int32_t>(std::clamp<int64_t>(rel_y_ + dy, 0, height_ - 1));
            rel_mode_ = true;
            dirty_ = true;
            break;
        }
        case EV_ABS:
            switch(ev.code) {
                case ABS_X:
                    abs_x_ = ev.value;
                    report_has_st_ = true;
                    break;
                case ABS_Y:
                    abs_y_ = ev.value;
                    report_has_st_ = true;
                    break;
                case ABS_MT_SLOT:
                    // The chosen slot stays in force across reports. Choosing one changes no
                    // contact, so it does not mark the state dirty.
                    slot_ = ev.value;
                    return;
                case ABS_MT_TRACKING_ID:
                    if(slot_ >= 0 && slot_ < kSlots) {
                        Contact & c = contacts_[slot_];
                        // A new id counts as a new touch even without a lift in between, and goes
                        // to the back of the order. A repeated id, as a resync can send, keeps its
                        // place.
                        if(ev.value >= 0 && ev.value != c.tracking_id) c.down_order = ++touches_;
                        c.tracking_id = ev.value < 0 ? -1 : ev.value;
                        /* Every finger lifted is a complete release, even if a button record said otherwise. */
                        if(ev.value < 0 && std::none_of(std::begin(contacts_), std::end(contacts_),
                                                        [](const Contact & other) { return other.tracking_id >= 0; })) {
                            button_ = false;
                        }
                    }
                    report_has_mt_ = true;
                    break;
                case ABS_MT_POSITION_X:
                case ABS_MT_POSITION_Y:
                    if(slot_ >= 0 && slot_ < kSlots) {
                        Contact & c = contacts_[slot_];
                        (ev.code == ABS_MT_POSITION_X ? c.x : c.y) = ev.value;
                        c.has_position = true;
                    }
                    report_has_mt_ = true;
                    break;
                default:
                    // Other axes, such as pressure, leave before the lines below, so they neither
                    // queue a sample nor end relative mode.
                    return;
            }
            abs_seen_ = true;
            rel_mode_ = false;
            dirty_ = true;
            break;
        default:
            break;
    }
}

// Publishes changes that no report has closed yet, so a feed that omits SYN_REPORT still moves the
// pointer once per batch.
void PointerDecoder::end_of_batch()
{
    if(!dropping_) commit();
}

int32_t PointerDecoder::map_axis(int32_t raw, AxisRange range, int32_t size) const
{
    // Range ends map to the first and last pixel: with 0..4095 on 800 pixels, 2048 gives 2048 *
    // 799 / 4095 = 399 and 4095 gives 799. Without a known range the raw value is taken as a
    // pixel. 64 bits hold the product, and the clamp catches values outside the range.
    int64_t v = raw;
    if(range.known()) v = (int64_t{raw} - range.min) * (size - 1) / (int64_t{range.max} - range.min);
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, size - 1));
}

PointerSample PointerDecoder::current() const
{
    // Starts from the newest sample, queued or already handed out, so the position holds when only
    // the button has changed.
    PointerSample s = queue_.empty() ? last_ : queue_.back();
    s.pressed = button_;
    if(rel_mode_) {
        s.x = rel_x_;
        s.y = rel_y_;
        return s;
    }
    if(!abs_seen_) return s;

    int32_t raw_x = abs_x_;
    int32_t raw_y = abs_y_;
    if(mt_mode_) {
        /* The finger down longest leads, whatever slot it has; any tracking id of 0 or more with
         * a position is a finger down. */
        const Contact * lead = nullptr;
        for(const Contact & c : contacts_) {
            if(c.down() && (lead == nullptr || c.down_order < lead->down_order)) lead = &c;
        }
        if(lead != nullptr) {
            raw_x = lead->x;
            raw_y = lead->y;
        }
        s.pressed = button_ || lead != nullptr;
        /* With every finger lifted the pointer stays where the last one left. */
        if(lead == nullptr) return s;
    }
    AxisRange rx = range_x_;
    AxisRange ry = range_y_;
    if(options_.swap_axes) {
        std::swap(raw_x, raw_y);
        // Each range travels with its raw value, so a panel axis is scaled by its own limits
        // before being stretched over the other display side.
        std::swap(rx, ry);
    }
    s.x = map_axis(raw_x, rx, width_);
    s.y = map_axis(raw_y, ry, height_);
    if(options_.invert_x) s.x = width_ - 1 - s.x;
    if(options_.invert_y) s.y = height_ - 1 - s.y;
    return s;
}

// Takes a ready-made sample in display coordinates; it skips the axis options and leaves button
// and contact state alone.
void PointerDecoder::add_sample(PointerSample s)
{
    s.x = std::clamp(s.x, 0, width_ - 1);
    s.y = std::clamp(s.y, 0, height_ - 1);
    push(s);
}

// Queues a release at the newest position. Clearing dirty_ discards an unfinished report, so a
// later end_of_batch does not publish it. If the pointer was already up, push drops the sample as
// a duplicate.
void PointerDecoder::release_all()
{
    button_ = false;
    lift_all_contacts();
    dirty_ = false;
    dropping_ = false;
    PointerSample s = queue_.empty() ? last_ : queue_.back();
    s.pressed = false;
    push(s);
}

// Coordinates are kept, since evdev sends only values that changed and a new finger may land on
// the same X or Y.
void PointerDecoder::lift_all_contacts()
{
    for(Contact & c : contacts_) c.tracking_id = -1;
}

void PointerDecoder::commit()
{
    if(!dirty_) return;
    dirty_ = false;
    /* A report of one protocol only decides the mode; one with both is a multi-touch device
     * that also reports its pointer emulation. */
    if(report_has_mt_) {
        mt_mode_ = true;
    }
    else if(report_has_st_) {
        mt_mode_ = false;
    }
    // Reset per report; a report with only a button change has neither flag set and keeps the
    // current mode.
    report_has_mt_ = report_has_st_ = false;
    push(current());
}

void PointerDecoder::push(PointerSample s)
{
    const PointerSample & prev = queue_.empty() ? last_ : queue_.back();
    if(prev.x == s.x && prev.y == s.y && prev.pressed == s.pressed) return;
    // When the queue is full, a sample with the same press state overwrites the newest one, so a
    // slow reader still ends at the latest position.
    if(queue_.size() >= kQueueLimit && queue_.back().pressed == s.pressed) {
        /* Only motion is merged; presses and releases are never dropped. */
        queue_.back() = s;
        return;
    }
    if(queue_.size() >= kQueueLimit) queue_.pop_front();
    queue_.push_back(s);
}

// last_ is also what push and current compare with or start from once the queue is empty, so an
// idle caller keeps getting the same sample.
PointerSample PointerDecoder::next()
{
    if(!queue_.empty()) {
        last_ = queue_.front();
        queue_.pop_front();
    }
    return last_;
}

} // namespace lvdrv
