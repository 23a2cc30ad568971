/*
 * Works out the size of a raw frame from the file's length when the caller gives none, then leaves
 * the reading to read_frame_file. Lengths are matched against one fixed table, which also supplies
 * the list shown in the error message. Whether drawing has finished is a separate test on the
 * pixels, for use after a successful read.
 */
#include "frame_file.h"

#include "frame_png.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace fb2png {
namespace {

/* Landscape sizes of panels and monitors; no two have the same area, so a length names one. */
constexpr Size kKnownSizes[] = {
    {320, 240},  {480, 272},  {480, 320},   {640, 480},   {800, 480},   {800, 600},
    {1024, 600}, {1024, 768}, {1280, 720},  {1280, 800},  {1280, 1024}, {1366, 768},
    {1440, 900}, {1600, 900}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {3840, 2160},
};

uint64_t frame_bytes(Size s)
{
    // Widening the first factor makes the whole product 64-bit; 800x480 gives 1536000.
    return uint64_t{s.width} * s.height * 4;
}

} // namespace

bool size_of_length(uint64_t bytes, Size & size)
{
    for(const Size & s : kKnownSizes) {
        if(frame_bytes(s) == bytes) {
            size = s;
            return true;
        }
    }
    return false;
}

std::string known_sizes()
{
    std::string out;
    for(const Size & s : kKnownSizes) {
        if(!out.empty()) out += ", ";
        out += std::to_string(s.width) + "x" + std::to_string(s.height);
    }
    return out;
}

bool is_whole_frame(const std::vector<uint8_t> & bgra)
{
    for(size_t i = 3; i < bgra.size(); i += 4)
        if(bgra[i] == 0) return false;
    // An empty buffer passes the loop untested, so it is refused here.
    return !bgra.empty();
}

bool read_sized_frame(const std::string & path, Size & size, std::vector<uint8_t> & bgra, std::string & error)
{
    if(size.width == 0) {
        struct stat st {};
        if(::stat(path.c_str(), &st) != 0) {
            error = "cannot open " + path + ": " + std::strerror(errno);
            return false;
        }
        if(!size_of_length(static_cast<uint64_t>(st.st_size), size)) {
            error = path + " holds " + std::to_string(st.st_size) + " bytes, the frame of no size known here (" +
                    known_sizes() + "): give WIDTHxHEIGHT";
            return false;
        }
    }
    // The length is checked again on the opened file, so one that changed size since stat is
    // refused.
    return read_frame_file(path, size.width, size.height, bgra, error);
}

} // namespace fb2png
