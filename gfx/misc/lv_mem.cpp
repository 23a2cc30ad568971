/*
 * Serves the library's blocks from malloc, with a size header in front of each and atomic counters
 * beside them. lv_mem_alloc, lv_mem_free and lv_mem_realloc keep the counters in step, and
 * lv_mem_monitor sets them against the LV_MEM_SIZE budget. Callers hold the address just past the
 * header, so a block has to come back through lv_mem_free or lv_mem_realloc, not plain free.
 */
#include "lv_mem.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

/* A zero-size request still gets a unique, non-NULL answer that free() must not see. */
alignas(std::max_align_t) unsigned char zero_size_block[1];

/* Each block starts with its size, so frees and the monitor know what a block holds. */
struct alignas(std::max_align_t) BlockHeader {
    size_t size;
};

std::atomic<size_t> used_bytes{0};
std::atomic<size_t> peak_bytes{0};
std::atomic<uint32_t> used_blocks{0};

void count_alloc(size_t size)
{
    const size_t now = used_bytes.fetch_add(size) + size;
    size_t peak = peak_bytes.load();
    // A failed exchange reloads peak, so the loop ends once this thread has stored its total or
    // another has raised the peak at least as far.
    while(now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {}
}

void * user_part(BlockHeader * h)
{
    // The header's alignment makes its size a multiple of that of max_align_t, so the data behind
    // it is aligned too.
    return h + 1;
}

BlockHeader * header_of(void * data)
{
    return static_cast<BlockHeader *>(data) - 1;
}

uint32_t clamp_u32(size_t v)
{
    return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
}

} // namespace

extern "C" {

void lv_mem_init(void) {}

void lv_mem_deinit(void) {}

void * lv_mem_alloc(size_t size)
{
    if(size == 0) return zero_size_block;
    if(size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto * h = static_cast<BlockHeader *>(std::malloc(sizeof(BlockHeader) + size));
    if(h == nullptr) return nullptr;
    h->size = size;
    count_alloc(size);
    used_blocks.fetch_add(1);
    return user_part(h);
}

void lv_mem_free(void * data)
{
    if(data == nullptr || data == zero_size_block) return;
    BlockHeader * h = header_of(data);
    used_bytes.fetch_sub(h->size);
    used_blocks.fetch_sub(1);
    std::free(h);
}

void * lv_mem_realloc(void * data_p, size_t new_size)
{
    if(new_size == 0) {
        lv_mem_free(data_p);
        return zero_size_block;
    }
    if(data_p == zero_size_block) data_p = nullptr;
    if(data_p == nullptr) return lv_mem_alloc(new_size);
    if(new_size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    BlockHeader * old = header_of(data_p);
    const size_t old_size = old->size;
    auto * h = static_cast<BlockHeader *>(std::realloc(old, sizeof(BlockHeader) + new_size));
    // A failed realloc leaves the old block, its header and its counts as they were.
    if(h == nullptr) return nullptr;
    h->size = new_size;
    // The old size goes first, so the peak does not count both: growing a lone block from 100 to
    // 150 bytes peaks at 150, not 250.
    used_bytes.fetch_sub(old_size);
    count_alloc(new_size);
    return user_part(h);
}

lv_res_t lv_mem_test(void)
{
    return LV_RES_OK;
}

void lv_mem_monitor(lv_mem_monitor_t * mon_p)
{
    if(mon_p == nullptr) return;
    *mon_p = lv_mem_monitor_t{};
    const size_t total = LV_MEM_SIZE;
    const size_t used = used_bytes.load();
    // Use may exceed the budget; the test keeps the unsigned subtraction from wrapping.
    const size_t free_size = used < total ? total - used : 0;
    mon_p->total_size = clamp_u32(total);
    mon_p->free_size = clamp_u32(free_size);
    mon_p->free_biggest_size = mon_p->free_size;
    mon_p->free_cnt = free_size ? 1 : 0;
    mon_p->used_cnt = used_blocks.load();
    mon_p->max_used = clamp_u32(peak_bytes.load());
    mon_p->used_pct = static_cast<uint8_t>(used >= total ? 100 : used * 100 / total);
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
