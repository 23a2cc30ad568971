#ifndef TOML_BYTE_SCREEN_H
#define TOML_BYTE_SCREEN_H

#include "toml_depth_guard.h"

#include <string_view>

namespace toml_adapter {

/* Finds the first byte the format forbids where it stands and that the underlying parser is not
 * safe on: a non-ASCII byte outside strings and comments; NUL or another control character other
 * than tab and the line ends, anywhere; a carriage return not followed by a line feed.
 * Returns nullptr when there is none, else a short description, with its position in where. */
const char * find_forbidden_byte(std::string_view text, source_position * where);

} // namespace toml_adapter

#endif
