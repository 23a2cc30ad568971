/* The library's allocator: every block it takes goes through here, so the monitor and the
 * out-of-memory test see all of them. */
#ifndef LV_MEM_H
#define LV_MEM_H

#include <string.h>
#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    uint32_t total_size;
    uint32_t free_cnt;
    uint32_t free_size;
    uint32_t free_biggest_size;
    uint32_t used_cnt;
    uint32_t max_used;
    uint8_t used_pct;
    uint8_t frag_pct;
} lv_mem_monitor_t;

void lv_mem_init(void);
void lv_mem_deinit(void);

/* Plain heap blocks: any size, including one whole frame, is served in one piece. */
void * lv_mem_alloc(size_t size);
void lv_mem_free(void * data);
void * lv_mem_realloc(void * data_p, size_t new_size);

lv_res_t lv_mem_test(void);
/* Counts every block the library holds. There is no pool: total_size is the LV_MEM_SIZE budget,
 * free_size what is left of it, and one allocation may still go past it. */
void lv_mem_monitor(lv_mem_monitor_t * mon_p);

/* Scratch buffers for drawing; released with lv_mem_buf_release. */
void * lv_mem_buf_get(uint32_t size);
void lv_mem_buf_release(void * p);
void lv_mem_buf_free_all(void);

static inline void * lv_memcpy(void * dst, const void * src, size_t len)
{
    return len ? memcpy(dst, src, len) : dst;
}

static inline void * lv_memcpy_small(void * dst, const void * src, uint32_t len)
{
    return lv_memcpy(dst, src, len);
}

static inline void lv_memset(void * dst, uint8_t v, size_t len)
{
    if(len) memset(dst, v, len);
}

static inline void lv_memset_00(void * dst, size_t len)
{
    lv_memset(dst, 0x00, len);
}

static inline void lv_memset_ff(void * dst, size_t len)
{
    lv_memset(dst, 0xff, len);
}

#ifdef __cplusplus
}

/* A zero-filled lv_mem_alloc block; the library's own C++ units use it where calloc would do. */
inline void * lv_mem_alloc_zeroed(size_t size)
{
    void * p = lv_mem_alloc(size);
    if(p) lv_memset_00(p, size);
    return p;
}
#endif
#endif
