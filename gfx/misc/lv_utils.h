/* Small helpers: binary search. */
#ifndef LV_UTILS_H
#define LV_UTILS_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Binary search over a sorted array; `cmp` returns <0, 0 or >0 like strcmp. NULL when absent. */
void * _lv_utils_bsearch(const void * key, const void * base, uint32_t n, uint32_t size,
                         int32_t (*cmp)(const void * pRef, const void * pElement));

#ifdef __cplusplus
}
#endif
#endif
