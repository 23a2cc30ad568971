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

enum class structure_fault {
    none,
    too_deep, /* nesting exceeds max_depth */
    /* The parser reads a number or date ahead until a value terminator, quotes included, and its
     * terminator test reaches undefined behaviour on some non-ASCII characters: such a character
     * within that reach (as in 1"\u00a7") is refused before the parser sees it. */
    non_ascii_in_bare_value,
};

/* Scans TOML text lexically and reports the first fault above and where it is. Sound on any
 * prefix of the text, valid or not, so it can run before parsing. */
structure_fault find_structure_fault(std::string_view text, int max_depth, source_position * where);

} // namespace toml_adapter

#endif
