#include "lv_mem.h"
#include "lv_mem_test_hooks.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace {

/* A zero-size request still gets a unique, non-NULL answer that free() must not see. */
alignas(std::max_align_t) unsigned char zero_size_block[1];

std::atomic<int> allocs_until_failure{-1};

bool injected_failure()
{
    int left = allocs_until_failure.load();
    while(left >= 0) {
        if(allocs_until_failure.compare_exchange_weak(left, left - 1)) return left == 0;
    }
    return false;
}

} // namespace

extern "C" {

void lv_mem_test_fail_after(int n)
{
    allocs_until_failure.store(n < 0 ? -1 : n);
}

void lv_mem_init(void) {}

void lv_mem_deinit(void) {}

void * lv_mem_alloc(size_t size)
{
    if(size == 0) return zero_size_block;
    if(injected_failure()) return nullptr;
    return std::malloc(size);
}

void lv_mem_free(void * data)
{
    if(data == nullptr || data == zero_size_block) return;
    std::free(data);
}

void * lv_mem_realloc(void * data_p, size_t new_size)
{
    if(new_size == 0) {
        lv_mem_free(data_p);
        return zero_size_block;
    }
    if(data_p == zero_size_block) data_p = nullptr;
    if(injected_failure()) return nullptr;
    return std::realloc(data_p, new_size);
}

lv_res_t lv_mem_test(void)
{
    return LV_RES_OK;
}

void lv_mem_monitor(lv_mem_monitor_t * mon_p)
{
    if(mon_p == nullptr) return;
    *mon_p = lv_mem_monitor_t{};
}

void * lv_mem_buf_get(uint32_t size)
{
    return lv_mem_alloc(size);
}

void lv_mem_buf_release(void * p)
{
    lv_mem_free(p);
}

void lv_mem_buf_free_all(void) {}

} // extern "C"
