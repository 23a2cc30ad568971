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

/* Logging is compiled out in this build: the macros swallow their arguments unevaluated. */
#define LV_LOG_TRACE(...) do {} while(0)
#define LV_LOG_INFO(...) do {} while(0)
#define LV_LOG_WARN(...) do {} while(0)
#define LV_LOG_ERROR(...) do {} while(0)
#define LV_LOG_USER(...) do {} while(0)
#define LV_LOG(...) do {} while(0)

#ifdef __cplusplus
}
#endif
#endif
