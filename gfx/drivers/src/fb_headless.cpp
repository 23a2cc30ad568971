/* A regular file standing in for the screen, for machines without a display and for tests. */
#include "display_backend.h"

#include "report.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lvdrv {
namespace {

// Owns both the descriptor and the mapping; view_.base points into that mapping, so a view taken
// from here must not be used after the object is destroyed.
class HeadlessFile final : public DisplayBackend {
public:
    HeadlessFile(int fd, void * map, size_t len, FrameView view) : fd_(fd), map_(map), len_(len), view_(view) {}
    ~HeadlessFile() override
    {
        ::munmap(map_, len_);
        ::close(fd_);
    }
    const FrameView & view() const override { return view_; }

private:
    int fd_;
    void * map_;
    size_t len_;
    FrameView view_;
};

} // namespace

std::unique_ptr<DisplayBackend> open_headless_file(const std::string & path, DisplaySize size)
{
    // Reads errno, so each failure path calls it before ::close, which could overwrite the cause.
    auto fail = [&](const char * step) -> std::unique_ptr<DisplayBackend> {
        report_once("fb:" + path, "fbdev: " + path + ": " + step + " failed: " + std::strerror(errno));
        return nullptr;
    };
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if(fd < 0) return fail("open");
    // Widened to size_t before multiplying, so the product is not cut to 32 bits; 800 by 480 gives
    // 1,536,000 bytes. A zero width or height gives length 0, which mmap rejects.
    const size_t len = static_cast<size_t>(size.width) * size.height * 4;
    struct stat st {};
    // The file must span the whole mapping, because touching a mapped page beyond its end raises
    // SIGBUS.
    if(::fstat(fd, &st) != 0 ||
       (static_cast<size_t>(st.st_size) != len && ::ftruncate(fd, static_cast<off_t>(len)) != 0)) {
        auto r = fail("resize");
        ::close(fd);
        return r;
    }
    void * map = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if(map == MAP_FAILED) {
        auto r = fail("mmap");
        ::close(fd);
        return r;
    }
    /* A fresh screen is black, whatever an earlier run left in the file. */
    std::memset(map, 0, len);
    FrameView view;
    view.base = static_cast<uint8_t *>(map);
    view.width = size.width;
    view.height = size.height;
    view.line_length = size.width * 4;
    view.layout = PixelLayout::bgra8888();
    // From here the object's destructor unmaps and closes; the paths above clean up by hand.
    return std::make_unique<HeadlessFile>(fd, map, len, view);
}

} // namespace lvdrv
