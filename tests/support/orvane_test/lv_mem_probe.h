#ifndef ORVANE_TEST_LV_MEM_PROBE_H
#define ORVANE_TEST_LV_MEM_PROBE_H
/* What out-of-memory tests ask of the library's allocator: how much is in use, and whether the
 * failure armed with lv_mem_test_fail_after was reached. */

#include "misc/lv_mem.h"

#include <cstddef>

namespace orvane_test {

inline size_t lv_mem_used_bytes()
{
    lv_mem_monitor_t mon;
    lv_mem_monitor(&mon);
    return mon.total_size - mon.free_size;
}

/* True when the armed failure was never reached: the calls needed fewer allocations. The probe
 * takes the pending failure itself. */
inline bool lv_mem_failure_still_pending()
{
    void * probe = lv_mem_alloc(1);
    lv_mem_free(probe);
    return probe == nullptr;
}

} // namespace orvane_test

#endif
