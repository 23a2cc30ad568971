/* Basic types and results shared by every layer. */
#ifndef LV_TYPES_H
#define LV_TYPES_H

#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>
#include "lv_conf.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    LV_RES_INV = 0, /* the object was deleted or the action failed */
    LV_RES_OK,
};
typedef uint8_t lv_res_t;

typedef uintptr_t lv_uintptr_t;

#define LV_UNUSED(x) ((void)x)
#define _LV_BIT(n) (1U << (n))

#ifdef __cplusplus
}
#endif
#endif
