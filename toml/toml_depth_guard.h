#ifndef TOML_DEPTH_GUARD_H
#define TOML_DEPTH_GUARD_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace toml_adapter {

/* Deepest table/array nesting accepted. The underlying parser caps nested values itself but not
 * tables made by dotted keys and headers, whose tree it builds and frees by recursion. */
inline constexpr int max_nesting_depth = 256;

struct source_position {
    uint32_t line;
    uint32_t column;
};

/* Scans TOML text lexically and reports where nesting first exceeds max_depth. Returns false
 * when it never does. Sound on any prefix of the text, valid or not, so it can run before parsing. */
bool find_excess_nesting(std::string_view text, int max_depth, source_position * where);

} // namespace toml_adapter

#endif
