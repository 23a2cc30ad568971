#include "event_source.h"

#include "report.h"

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
    input_absinfo info {};
    if (::ioctl(fd, EVIOCGABS(axis), &info) != 0) return {0, 0};
    return {info.minimum, info.maximum};
}

}  // namespace

bool EventSource::open(const std::string & path)
{
    close();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // A FIFO is opened for writing too: then it always has a writer, so reads say "nothing yet"
    // instead of end-of-file before the feeding program has opened it or after it has let go.
    const int mode = S_ISFIFO(st.st_mode) ? O_RDWR : O_RDONLY;
    const int fd = ::open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    fd_ = fd;
    path_ = path;
    if (S_ISCHR(st.st_mode)) {
        range_x_ = query_range(fd, ABS_X);
        range_y_ = query_range(fd, ABS_Y);
        if (!range_x_.known()) range_x_ = query_range(fd, ABS_MT_POSITION_X);
        if (!range_y_.known()) range_y_ = query_range(fd, ABS_MT_POSITION_Y);
    }
    return true;
}

void EventSource::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    partial_len_ = 0;
    range_x_ = range_y_ = {0, 0};
}

void EventSource::drain(PointerDecoder & decoder)
{
    if (fd_ < 0) return;
    unsigned char buf[64 * sizeof(input_event)];
    bool got_any = false;
    bool lost = false;
    for (;;) {
        std::memcpy(buf, partial_, partial_len_);
        const ssize_t n = ::read(fd_, buf + partial_len_, sizeof buf - partial_len_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0) {
            report_once("evdev-read:" + path_, "evdev: " + path_ + ": input lost: " +
                                                   (n == 0 ? std::string("end of file") : std::string(std::strerror(errno))));
            close();
            lost = true;
            break;
        }
        got_any = true;
        const size_t total = partial_len_ + static_cast<size_t>(n);
        size_t off = 0;
        for (; off + sizeof(input_event) <= total; off += sizeof(input_event)) {
            input_event ev;
            std::memcpy(&ev, buf + off, sizeof ev);
            decoder.feed(ev);
        }
        partial_len_ = total - off;
        std::memcpy(partial_, buf + off, partial_len_);
        if (static_cast<size_t>(n) < sizeof buf - (total - static_cast<size_t>(n))) break;
    }
    if (got_any) decoder.end_of_batch();
    // A panel unplugged mid-touch must not leave the library holding a press forever.
    if (lost) decoder.release_all();
}

}  // namespace lvdrv
