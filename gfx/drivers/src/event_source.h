/* An evdev device or a FIFO carrying struct input_event records, read without blocking. */
#pragma once

#include "pointer_decoder.h"

#include <string>

namespace lvdrv {

class EventSource {
public:
    EventSource() = default;
    ~EventSource() { close(); }
    EventSource(const EventSource &) = delete;
    EventSource & operator=(const EventSource &) = delete;

    /* Opens the path (close-on-exec, non-blocking); false when it cannot be opened. */
    bool open(const std::string & path);
    void close();
    bool is_open() const { return fd_ >= 0; }
    const std::string & path() const { return path_; }

    /* Absolute ranges of X and Y (the multi-touch axes when the plain ones are not there);
     * unknown for a FIFO. */
    AxisRange range_x() const { return range_x_; }
    AxisRange range_y() const { return range_y_; }

    /* Feeds every whole record that is waiting into the decoder. A device that went away is
     * reported once and closed. */
    void drain(PointerDecoder & decoder);

    /* After the device dropped records: feeds the decoder the buttons, axes and contacts the
     * device holds now, so a release lost in the drop does not leave a press behind. Drain calls it. */
    void resync(PointerDecoder & decoder);

private:
    int fd_ = -1;
    bool is_device_ = false;
    std::string path_;
    AxisRange range_x_{0, 0};
    AxisRange range_y_{0, 0};
    /* A record split across two reads of a FIFO is kept until its rest arrives. */
    unsigned char partial_[sizeof(input_event)] = {};
    size_t partial_len_ = 0;
};

} // namespace lvdrv
