#ifndef TOML_CODE_POINT_ESCAPE_H
#define TOML_CODE_POINT_ESCAPE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toml_adapter {

/* Returns text with the UTF-8 character at each of the given byte offsets (ascending) written as
 * a basic string's \uXXXX or \UXXXXXXXX escape, which reads back as the same character. Bytes
 * at an offset that are not one well-formed character stay as they are, for the parser to refuse.
 * Line ends are untouched, so positions the parser reports keep their line numbers. */
std::string escape_code_points(std::string_view text, const std::vector<size_t> & offsets);

} // namespace toml_adapter

#endif
