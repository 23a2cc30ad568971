#ifndef TOML_BYTE_SCREEN_H
#define TOML_BYTE_SCREEN_H

#include "toml_depth_guard.h"

#include <string_view>
#include <vector>

namespace toml_adapter {

/* Finds the first byte the format forbids where it stands and that the underlying parser is not
 * safe on: a non-ASCII byte outside strings and comments; NUL or another control character other
 * than tab and the line ends, anywhere; a carriage return not followed by a line feed.
 * Returns nullptr when there is none, else a short description, with its position in where.
 *
 * The parser's whitespace test reaches undefined behaviour on some non-ASCII characters, and it
 * asks that test of the first character after a backslash-whitespace run in a multi-line basic
 * string (the run that continues a line). When continued is given, it receives the offset of each
 * such character that is not ASCII, so that the caller can hand it to the parser escaped; a
 * non-ASCII character directly after a backslash is no escape and is refused here. */
const char * find_forbidden_byte(std::string_view text, source_position * where,
                                 std::vector<size_t> * continued = nullptr);

} // namespace toml_adapter

#endif
