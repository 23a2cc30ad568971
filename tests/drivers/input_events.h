/* Builders of evdev record streams. */
#pragma once

#include <linux/input.h>
#include <vector>

inline input_event ev(unsigned short type, unsigned short code, int value)
{
    /* Value-initialised, so the timestamp is zero in every record. */
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

inline input_event syn()
{
    return ev(EV_SYN, SYN_REPORT, 0);
}

/* A single-touch panel: position, finger down, report. */
inline std::vector<input_event> touch_down(int x, int y)
{
    return {ev(EV_ABS, ABS_X, x), ev(EV_ABS, ABS_Y, y), ev(EV_KEY, BTN_TOUCH, 1), syn()};
}

/* Carries no position: the decoder has to release at the last one it was given. */
inline std::vector<input_event> touch_up()
{
    return {ev(EV_KEY, BTN_TOUCH, 0), syn()};
}

/* The left operand is a copy, so neither argument changes and builders can be chained in reading
   order. */
inline std::vector<input_event> operator+(std::vector<input_event> a, const std::vector<input_event> & b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
