/*
 * Moves pixels between memory, raw frame files and PNG files, and parses the size text that goes
 * with them. Writing uses libpng's row interface, which reports errors by longjmp; reading uses
 * its simplified png_image interface, which returns a status. The pixel buffer of a reader may
 * already be resized when it returns false.
 */
#include "frame_png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace fb2png {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE * f) const { std::fclose(f); }
};

} // namespace

bool parse_size(const std::string & text, uint32_t & width, uint32_t & height)
{
    const auto x = text.find('x');
    // Both sides of the x must be non-empty. Eleven characters fit 16384x16384, the largest size
    // accepted, and keep the sums below far from overflow.
    if(x == std::string::npos || x == 0 || x + 1 >= text.size() || text.size() > 11) return false;
    uint64_t v[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for(int i = 0; i < 2; ++i) {
        for(char c : parts[i]) {
            // A sign, a space or a second x, as in 800x480x2, is refused here.
            if(c < '0' || c > '9') return false;
            v[i] = v[i] * 10 + static_cast<uint64_t>(c - '0');
        }
        if(v[i] == 0 || v[i] > 16384) return false;
    }
    // The outputs are set only after both numbers pass, so a refused text leaves them unchanged.
    width = static_cast<uint32_t>(v[0]);
    height = static_cast<uint32_t>(v[1]);
    return true;
}

bool read_frame_file(const std::string & path, uint32_t width, uint32_t height, std::vector<uint8_t> & bgra,
                     std::string & error)
{
    // Opening at the end lets tellg give the file's length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if(!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const uint64_t expected = uint64_t{width} * height * 4;
    // A failed tellg yields -1, which becomes a huge unsigned value and cannot match the expected
    // length.
    const auto size = static_cast<uint64_t>(in.tellg());
    if(size != expected) {
        error = path + " holds " + std::to_string(size) + " bytes, " + std::to_string(width) + "x" +
                std::to_string(height) + " needs " + std::to_string(expected);
        return false;
    }
    bgra.resize(expected);
    in.seekg(0);
    if(!in.read(reinterpret_cast<char *>(bgra.data()), static_cast<std::streamsize>(expected))) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool write_png(const std::string & path, const uint8_t * bgra, uint32_t width, uint32_t height, std::string & error)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if(!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is null as well when png is, so one test covers both allocations.
    if(!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // Built before setjmp, so a jump back from libpng finds the vector alive and its destructor
    // still runs on return.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // An error in the libpng calls below jumps back here with a nonzero value.
    if(setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for(uint32_t y = 0; y < height; ++y) {
        const uint8_t * src = bgra + static_cast<size_t>(y) * width * 4;
        for(uint32_t x = 0; x < width; ++x) {
            // Swaps blue and red and drops alpha: bytes 10, 20, 30, 255 become 30, 20, 10.
            row[x * 3 + 0] = src[x * 4 + 2];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 0];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Forces out what stdio still buffers, so a late write error is reported instead of success.
    if(std::fflush(file.get()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool read_png(const std::string & path, std::vector<uint8_t> & bgra, uint32_t & width, uint32_t & height,
              std::string & error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if(!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on the format; libpng then converts the
    // picture to four bytes a pixel.
    image.format = PNG_FORMAT_BGRA;
    bgra.resize(PNG_IMAGE_SIZE(image));
    if(!png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = image.width;
    height = image.height;
    return true;
}

} // namespace fb2png
