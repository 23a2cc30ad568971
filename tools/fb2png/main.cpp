// fb2png FRAMEBUFFER_FILE WIDTHxHEIGHT OUTPUT.png: a picture of a headless display.
#include "frame_png.h"

#include <cstdio>

int main(int argc, char ** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fb2png FRAMEBUFFER_FILE WIDTHxHEIGHT OUTPUT.png\n");
        return 2;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    if (!fb2png::parse_size(argv[2], width, height)) {
        std::fprintf(stderr, "fb2png: \"%s\" is not WIDTHxHEIGHT\n", argv[2]);
        return 2;
    }
    std::vector<uint8_t> pixels;
    std::string error;
    if (!fb2png::read_frame_file(argv[1], width, height, pixels, error) ||
        !fb2png::write_png(argv[3], pixels.data(), width, height, error)) {
        std::fprintf(stderr, "fb2png: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
