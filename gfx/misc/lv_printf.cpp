/*
 * Formats text into a caller's buffer; the variadic function forwards its arguments to the va_list
 * one, which uses std::vsnprintf.
 */
#include "lv_printf.h"

#include <cstdio>

extern "C" {

int lv_snprintf(char * buffer, size_t count, const char * format, ...)
{
    va_list va;
    va_start(va, format);
    const int ret = lv_vsnprintf(buffer, count, format, va);
    va_end(va);
    return ret;
}

int lv_vsnprintf(char * buffer, size_t count, const char * format, va_list va)
{
    return std::vsnprintf(buffer, count, format, va);
}

} // extern "C"
