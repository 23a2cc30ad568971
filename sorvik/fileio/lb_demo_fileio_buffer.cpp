/*
 * Implements a growable byte block that keeps a terminator behind its content. Growth goes through
 * reserve, which append calls when room runs out, and assign is a clear followed by an append. A
 * failed reserve or append leaves the old content in place.
 */
#include "sorvik/fileio/lb_demo_fileio_buffer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace lb_demo_fileio {

buffer::~buffer()
{
    std::free(data_);
}

buffer::buffer(buffer && other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{}

buffer & buffer::operator=(buffer && other) noexcept
{
    // Without this test a self-move would free the block it is about to take.
    if(this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

bool buffer::reserve(size_t capacity)
{
    if(data_ != nullptr && capacity <= capacity_) {
        return true;
    }
    // capacity + 1 would wrap to 0 here, and malloc would be asked for a block with no room for
    // the terminator.
    if(capacity == static_cast<size_t>(-1)) {
        errno = ENOMEM;
        return false;
    }
    /* A fresh block rather than realloc: growth then fails through the same call as a first
     * allocation does. */
    char * grown = static_cast<char *>(std::malloc(capacity + 1));
    if(grown == nullptr) {
        errno = ENOMEM;
        return false;
    }
    if(data_ != nullptr) {
        std::memcpy(grown, data_, size_);
    }
    grown[size_] = '\0';
    std::free(data_);
    data_ = grown;
    capacity_ = capacity;
    return true;
}

bool buffer::append(const char * data, size_t length)
{
    // Keeps size_ at or below half the size_t range, so neither this subtraction nor the sum below
    // can wrap.
    if(length > static_cast<size_t>(-1) / 2 - size_) {
        errno = ENOMEM;
        return false;
    }
    const size_t needed = size_ + length;
    if(needed > capacity_ || data_ == nullptr) {
        // Doubling keeps many small appends cheap: with capacity 100 and 90 bytes stored, adding
        // 20 needs 110 and reserves 200.
        const size_t doubled = 2 * capacity_;
        if(!reserve(needed > doubled ? needed : doubled)) {
            return false;
        }
    }
    if(length > 0) {
        std::memcpy(data_ + size_, data, length);
    }
    size_ = needed;
    data_[size_] = '\0';
    return true;
}

bool buffer::append(const char * text)
{
    return append(text, std::strlen(text));
}

bool buffer::assign(const char * text)
{
    size_ = 0;
    if(data_ != nullptr) {
        data_[0] = '\0';
    }
    if(!append(text)) {
        reset();
        return false;
    }
    return true;
}

void buffer::reset()
{
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

} // namespace lb_demo_fileio
