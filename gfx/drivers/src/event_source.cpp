#include "event_source.h"

#include "report.h"

#include <algorithm>
#include <array>
#include <vector>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lvdrv {
namespace {

AxisRange query_range(int fd, unsigned axis)
{
    input_absinfo info{};
    if(::ioctl(fd, EVIOCGABS(axis), &info) != 0) return {0, 0};
    return {info.minimum, info.maximum};
}

bool key_down(const std::array<unsigned char, KEY_MAX / 8 + 1> & keys, unsigned code)
{
    return (keys[code / 8] >> (code % 8)) & 1U;
}

input_event record(unsigned short type, unsigned short code, int32_t value)
{
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

} // namespace

bool EventSource::open(const std::string & path)
{
    close();
    struct stat st {};
    if(::stat(path.c_str(), &st) != 0) return false;
    /* A FIFO is opened for writing too: then it always has a writer, so reads say "nothing yet"
     * instead of end-of-file before the feeding program has opened it or after it has let go. */
    const int mode = S_ISFIFO(st.st_mode) ? O_RDWR : O_RDONLY;
    const int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
    if(fd < 0) return false;
    fd_ = fd;
    path_ = path;
    is_device_ = S_ISCHR(st.st_mode);
    if(is_device_) {
        range_x_ = query_range(fd, ABS_X);
        range_y_ = query_range(fd, ABS_Y);
        if(!range_x_.known()) range_x_ = query_range(fd, ABS_MT_POSITION_X);
        if(!range_y_.known()) range_y_ = query_range(fd, ABS_MT_POSITION_Y);
    }
    return true;
}

void EventSource::close()
{
    if(fd_ >= 0) ::close(fd_);
    fd_ = -1;
    partial_len_ = 0;
    is_device_ = false;
    range_x_ = range_y_ = {0, 0};
}

void EventSource::resync(PointerDecoder & decoder)
{
    decoder.resync_done();
    if(fd_ < 0 || !is_device_) return;
    std::vector<input_event> state;
    /* A report first ends the decoder's dropping without handing out anything. */
    state.push_back(record(EV_SYN, SYN_REPORT, 0));
    std::array<unsigned char, KEY_MAX / 8 + 1> keys{};
    if(::ioctl(fd_, EVIOCGKEY(sizeof keys), keys.data()) >= 0) {
        /* The decoder keeps one button for touch and mouse alike. */
        const bool down = key_down(keys, BTN_TOUCH) || key_down(keys, BTN_LEFT);
        state.push_back(record(EV_KEY, BTN_TOUCH, down ? 1 : 0));
    }
    /* Absolute values only for a device that has them, or a mouse would lose its relative mode. */
    input_absinfo info{};
    if(range_x_.known() && ::ioctl(fd_, EVIOCGABS(ABS_X), &info) == 0)
        state.push_back(record(EV_ABS, ABS_X, info.value));
    if(range_y_.known() && ::ioctl(fd_, EVIOCGABS(ABS_Y), &info) == 0)
        state.push_back(record(EV_ABS, ABS_Y, info.value));

    constexpr int kMaxSlots = 16;
    struct {
        uint32_t code;
        int32_t values[kMaxSlots];
    } ids{}, xs{}, ys{};
    /* The device fills only the slots it has; the others are free. */
    std::fill(std::begin(ids.values), std::end(ids.values), -1);
    ids.code = ABS_MT_TRACKING_ID;
    xs.code = ABS_MT_POSITION_X;
    ys.code = ABS_MT_POSITION_Y;
    if(::ioctl(fd_, EVIOCGMTSLOTS(sizeof ids), &ids) == 0 && ::ioctl(fd_, EVIOCGMTSLOTS(sizeof xs), &xs) == 0 &&
       ::ioctl(fd_, EVIOCGMTSLOTS(sizeof ys), &ys) == 0) {
        for(int slot = 0; slot < kMaxSlots; ++slot) {
            state.push_back(record(EV_ABS, ABS_MT_SLOT, slot));
            state.push_back(record(EV_ABS, ABS_MT_TRACKING_ID, ids.values[slot]));
            if(ids.values[slot] < 0) continue;
            state.push_back(record(EV_ABS, ABS_MT_POSITION_X, xs.values[slot]));
            state.push_back(record(EV_ABS, ABS_MT_POSITION_Y, ys.values[slot]));
        }
        if(::ioctl(fd_, EVIOCGABS(ABS_MT_SLOT), &info) == 0) state.push_back(record(EV_ABS, ABS_MT_SLOT, info.value));
    }
    state.push_back(record(EV_SYN, SYN_REPORT, 0));
    for(const input_event & e : state) decoder.feed(e);
}

void EventSource::drain(PointerDecoder & decoder)
{
    if(fd_ < 0) return;
    unsigned char buf[64 * sizeof(input_event)];
    bool got_any = false;
    bool lost = false;
    for(;;) {
        std::memcpy(buf, partial_, partial_len_);
        const ssize_t n = ::read(fd_, buf + partial_len_, sizeof buf - partial_len_);
        if(n < 0 && errno == EINTR) continue;
        if(n < 0 && errno == EAGAIN) break;
        if(n <= 0) {
            report_once("evdev-read:" + path_,
                        "evdev: " + path_ + ": input lost: " +
                            (n == 0 ? std::string("end of file") : std::string(std::strerror(errno))));
            close();
            lost = true;
            break;
        }
        got_any = true;
        const size_t total = partial_len_ + static_cast<size_t>(n);
        size_t off = 0;
        for(; off + sizeof(input_event) <= total; off += sizeof(input_event)) {
            input_event ev;
            std::memcpy(&ev, buf + off, sizeof ev);
            decoder.feed(ev);
        }
        partial_len_ = total - off;
        std::memcpy(partial_, buf + off, partial_len_);
        if(static_cast<size_t>(n) < sizeof buf - (total - static_cast<size_t>(n))) break;
    }
    if(got_any) decoder.end_of_batch();
    if(decoder.wants_resync()) resync(decoder);
    /* A panel unplugged mid-touch must not leave the library holding a press forever. */
    if(lost) decoder.release_all();
}

} // namespace lvdrv
