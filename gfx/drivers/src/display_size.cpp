/*
 * Turns WIDTHxHEIGHT text into a size for the display. Both environment readers go through
 * size_from_env, which passes the text to parse_display_size, and that has parse_side check each
 * half. They differ only in what an unset or invalid value yields: the default size, or nullopt so
 * that the caller can choose.
 */
#include "display_size.h"

#include "report.h"

#include <cstdlib>

namespace lvdrv {
namespace {

std::optional<uint32_t> parse_side(std::string_view digits)
{
    // Five digits at most keep the value at or below 99999, so the sum cannot wrap. Leading zeros
    // count: 00800 gives 800, 000800 is refused.
    if(digits.empty() || digits.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for(char c : digits) {
        if(c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if(value == 0 || value > kMaxDisplaySide) return std::nullopt;
    return value;
}

/* FRAMEBUFFER_SIZE when set and valid; an invalid value is reported once, saying what is shown
 * INSTEAD. */
std::optional<DisplaySize> size_from_env(const char * instead)
{
    const char * text = std::getenv("FRAMEBUFFER_SIZE");
    if(text == nullptr || *text == '\0') return std::nullopt;
    if(const auto size = parse_display_size(text)) return size;
    report_once("FRAMEBUFFER_SIZE", std::string("fbdev: FRAMEBUFFER_SIZE \"") + text +
                                        "\" is not WIDTHxHEIGHT (1 to 4096 each), using " + instead);
    return std::nullopt;
}

} // namespace

std::optional<DisplaySize> parse_display_size(std::string_view text)
{
    const auto sep = text.find_first_of("xX");
    if(sep == std::string_view::npos) return std::nullopt;
    const auto w = parse_side(text.substr(0, sep));
    // Only the first x separates: 800x480x2 leaves "480x2" here, which fails on its x.
    const auto h = parse_side(text.substr(sep + 1));
    if(!w || !h) return std::nullopt;
    return DisplaySize{*w, *h};
}

DisplaySize display_size_from_env()
{
    return size_from_env("1920x1080").value_or(kDefaultDisplaySize);
}

std::optional<DisplaySize> display_size_asked_for()
{
    return size_from_env("the display's own size");
}

} // namespace lvdrv
