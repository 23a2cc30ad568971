/* fb2png [--wait[=SECONDS]] FRAMEBUFFER_FILE [WIDTHxHEIGHT] OUTPUT.png: a picture of a headless display. */
#include "frame_file.h"
#include "frame_png.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char * kUsage =
    "usage: fb2png [--wait[=SECONDS]] FRAMEBUFFER_FILE [WIDTHxHEIGHT] OUTPUT.png\n"
    "  WIDTHxHEIGHT  the display's size; left out, the file's length tells it for common sizes\n"
    "  --wait        wait (30 s, or SECONDS) until the file holds a whole frame; start from a new file\n";

// The operands keep their command-line order: input file, optional size, output.
struct Options {
    bool wait = false;
    double wait_seconds = 30;
    std::vector<std::string> operands;
};

bool parse_seconds(const std::string & text, double & seconds)
{
    char * end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // The whole text must be a number, so 5s is refused. NaN fails the comparisons, and the upper
    // bound excludes infinity, which would break the deadline arithmetic.
    return !text.empty() && end != nullptr && *end == '\0' && seconds > 0 && seconds <= 86400;
}

bool parse_options(int argc, char ** argv, Options & o)
{
    for(int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if(a == "--wait") {
            o.wait = true;
        }
        else if(a.rfind("--wait=", 0) == 0) {
            o.wait = true;
            // Skips the seven characters of the prefix; nothing after the equals sign is refused
            // as empty.
            if(!parse_seconds(a.substr(7), o.wait_seconds)) return false;
        }
        else if(a.size() > 1 && a[0] == '-') {
            // A lone dash is not caught here and counts as an operand.
            return false;
        }
        else {
            o.operands.push_back(a);
        }
    }
    return o.operands.size() == 2 || o.operands.size() == 3;
}

} // namespace

int main(int argc, char ** argv)
{
    Options o;
    if(!parse_options(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string & file = o.operands.front();
    const std::string & out = o.operands.back();
    // Stays 0 x 0 when no size operand is given, which makes read_sized_frame infer the size from
    // the length.
    fb2png::Size given;
    if(o.operands.size() == 3 && !fb2png::parse_size(o.operands[1], given.width, given.height)) {
        std::fprintf(stderr, "fb2png: \"%s\" is not WIDTHxHEIGHT\n", o.operands[1].c_str());
        return 2;
    }

    /* The program may not have made, sized or drawn its file yet: look again until it has. */
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.wait_seconds);
    std::vector<uint8_t> pixels;
    fb2png::Size size;
    std::string error;
    for(;;) {
        // Start again from the given size on each pass. A file still growing could match a smaller
        // known size, say 640x480, and keeping that would make every later read of an 800x480
        // frame fail.
        size = given;
        const bool read = fb2png::read_sized_frame(file, size, pixels, error);
        // Without --wait, a file of the right length is accepted even if some pixels are still
        // clear.
        if(read && (!o.wait || fb2png::is_whole_frame(pixels))) break;
        // A successful read does not touch error, which may still hold the reason from an earlier
        // pass.
        if(read) error = file + ": no whole frame was drawn";
        // Tested after the read, so at least one attempt is made however short the wait.
        if(!o.wait || std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "fb2png: %s%s\n", error.c_str(), o.wait ? " within the wait" : "");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if(!fb2png::write_png(out, pixels.data(), size.width, size.height, error)) {
        std::fprintf(stderr, "fb2png: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
