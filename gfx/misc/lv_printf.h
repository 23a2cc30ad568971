/* Formatted printing into buffers. */
#ifndef LV_PRINTF_H
#define LV_PRINTF_H

#include <inttypes.h>
#include <stdarg.h>
#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Goes after a literal "%", as the type behind int32_t differs between platforms. */
#define LV_PRId32 PRId32
#define LV_PRIu32 PRIu32
#define LV_PRIx32 PRIx32
#define LV_PRIX32 PRIX32

int lv_snprintf(char * buffer, size_t count, const char * format, ...) __attribute__((format(printf, 3, 4)));
/* The 0 means there are no arguments to check, only the format string. */
int lv_vsnprintf(char * buffer, size_t count, const char * format, va_list va) __attribute__((format(printf, 3, 0)));

#ifdef __cplusplus
}
#endif
#endif
