/* The failure injection behind lv_mem_test_fail_after. It wraps the library's allocator at link
 * time (see orvane_mem_failure in CMakeLists.txt), so the library that ships carries no test hook. */
#include "orvane_test/lv_mem_test_hooks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" {
void * __real_lv_mem_alloc(size_t size);
void * __real_lv_mem_realloc(void * data, size_t new_size);
void * __real_lv_mem_buf_get(uint32_t size);
void * __wrap_lv_mem_alloc(size_t size);
void * __wrap_lv_mem_realloc(void * data, size_t new_size);
void * __wrap_lv_mem_buf_get(uint32_t size);
}

namespace {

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

/* A zero-size request never reaches the system heap, so it never counts as an allocation. */
void * __wrap_lv_mem_alloc(size_t size)
{
    if(size != 0 && injected_failure()) return nullptr;
    return __real_lv_mem_alloc(size);
}

void * __wrap_lv_mem_realloc(void * data, size_t new_size)
{
    if(new_size != 0 && injected_failure()) return nullptr;
    return __real_lv_mem_realloc(data, new_size);
}

void * __wrap_lv_mem_buf_get(uint32_t size)
{
    if(size != 0 && injected_failure()) return nullptr;
    return __real_lv_mem_buf_get(size);
}

} // extern "C"
