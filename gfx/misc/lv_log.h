/* Logging macros; logging is compiled out in this build. */
#ifndef LV_LOG_H
#define LV_LOG_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_LOG_LEVEL_TRACE 0
#define LV_LOG_LEVEL_INFO 1
#define LV_LOG_LEVEL_WARN 2
#define LV_LOG_LEVEL_ERROR 3
#define LV_LOG_LEVEL_USER 4
#define LV_LOG_LEVEL_NONE 5
#define _LV_LOG_LEVEL_NUM 6

typedef int8_t lv_log_level_t;

typedef void (*lv_log_print_g_cb_t)(const char * buf);

/* Logging is compiled out in this build. The arguments still appear in dead code so that a
 * variable used only in a log line does not trip -Wunused, but nothing is evaluated. */
static inline void _lv_log_discard(const char * format, ...)
{
    (void)format;
}

#define _LV_LOG_DISCARD(...)                                                                                           \
    do {                                                                                                               \
        if(0) _lv_log_discard(__VA_ARGS__);                                                                            \
    } while(0)
#define LV_LOG_TRACE(...) _LV_LOG_DISCARD(__VA_ARGS__)
#define LV_LOG_INFO(...) _LV_LOG_DISCARD(__VA_ARGS__)
#define LV_LOG_WARN(...) _LV_LOG_DISCARD(__VA_ARGS__)
#define LV_LOG_ERROR(...) _LV_LOG_DISCARD(__VA_ARGS__)
#define LV_LOG_USER(...) _LV_LOG_DISCARD(__VA_ARGS__)
#define LV_LOG(...) _LV_LOG_DISCARD(__VA_ARGS__)

#ifdef __cplusplus
}
#endif
#endif
