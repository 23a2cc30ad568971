#pragma once
#include <cstdint>

/* The tick the library sees in a test binary (its custom_tick_get): it stands still until a test
 * moves it, so timers, animations and long presses happen exactly when a test says. */
namespace fake_clock {
void set(uint32_t ms);
void advance(uint32_t ms);
uint32_t now();
} // namespace fake_clock
