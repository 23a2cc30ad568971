#ifndef LB_DEMO_FILEIO_BUFFER_H
#define LB_DEMO_FILEIO_BUFFER_H

/* The one owner of the file code's memory: line buffers, paths and whole file contents. A failed
 * allocation is a value the caller checks (with errno set to ENOMEM), never an exception, because
 * a write that runs out of memory must leave the file as it was and say so, not end the program
 * between two steps of a replacement. Blocks come from malloc and nothing else, so that every
 * allocation can be made to fail on purpose. */

#include <cstddef>

namespace lb_demo_fileio {

class buffer {
public:
    buffer() = default;
    ~buffer();
    buffer(buffer && other) noexcept;
    buffer & operator=(buffer && other) noexcept;
    buffer(const buffer &) = delete;
    buffer & operator=(const buffer &) = delete;

    /* Room for at least capacity bytes besides the terminator; the content is kept. */
    bool reserve(size_t capacity);
    /* Adds length bytes (and keeps a terminator behind them). */
    bool append(const char * data, size_t length);
    bool append(const char * text);
    /* The content becomes text; on failure the buffer is left empty. */
    bool assign(const char * text);

    char * data() { return data_; }
    const char * data() const { return data_; }
    /* The content as a terminated string; nullptr while nothing was ever stored. */
    const char * c_str() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    /* Forgets the content and gives the block back. */
    void reset();

private:
    char * data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace lb_demo_fileio

#endif
