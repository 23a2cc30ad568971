#pragma once
#include <cstdint>

/* The tick the library sees in this test binary; tests move it by hand. */
namespace fake_clock {
void set(uint32_t ms);
void advance(uint32_t ms);
uint32_t now();
} // namespace fake_clock
