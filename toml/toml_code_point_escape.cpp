/*
 * Rebuilds the text in one pass from left to right, copying the stretches between the listed
 * offsets and putting an escape in place of each character that decode_one accepts. The offsets
 * must refer to this same text, and parse_text takes them from find_forbidden_byte, whose scan
 * yields them in ascending order.
 */
#include "toml_code_point_escape.h"

#include <cstdint>
#include <cstdio>

namespace toml_adapter {
namespace {

struct decoded {
    uint32_t code_point;
    size_t length; /* 0 when the bytes are not one well-formed character */
};

/* Strict decoding: overlong forms, surrogates and values past U+10FFFF are not characters. */
decoded decode_one(std::string_view text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length;
    uint32_t value;
    uint32_t smallest;
    if(lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    }
    else if(lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    }
    else if(lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    }
    else {
        return {0, 0};
    }
    if(at + length > text.size()) {
        return {0, 0};
    }
    for(size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if((next & 0xC0u) != 0x80u) {
            return {0, 0};
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // An overlong form fails the first test: E0 80 80 gives 0, below the 0x800 a three-byte form
    // must reach. C3 A9 gives 0xE9 and passes.
    if(value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {0, 0};
    }
    return {value, length};
}

} // namespace

std::string escape_code_points(std::string_view text, const std::vector<size_t> & offsets)
{
    std::string out;
    // The longer escape has ten characters, so the result cannot outgrow this.
    out.reserve(text.size() + offsets.size() * 10);
    size_t copied = 0;
    for(size_t at : offsets) {
        // A repeated offset falls below copied once its character is replaced, so nothing is
        // escaped twice.
        if(at < copied || at >= text.size()) {
            continue;
        }
        const decoded character = decode_one(text, at);
        if(character.length == 0) {
            // copied stays put, so these bytes go out unchanged with the next stretch.
            continue;
        }
        out.append(text.substr(copied, at - copied));
        char escape[11];
        if(character.code_point <= 0xFFFF) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character.code_point));
        }
        else {
            std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(character.code_point));
        }
        out.append(escape);
        copied = at + character.length;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace toml_adapter
