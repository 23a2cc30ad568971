/* Reads the X window dump format that xwd writes (ZPixmap, 24 or 32 bits per pixel). */
#pragma once

#include "e2e_harness.h"

#include <string>

/* The picture as a Frame; false with a reason for anything it does not understand. */
bool read_xwd(const std::string & bytes, e2e::Frame & out, std::string & error);
