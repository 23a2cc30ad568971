#ifndef LV_MEM_TEST_HOOKS_H
#define LV_MEM_TEST_HOOKS_H
/* Lets a test provoke an out-of-memory path. Only a test binary linked with orvane_mem_failure
 * has it. */
#ifdef __cplusplus
extern "C" {
#endif

/* After n more successful lv_mem_alloc / lv_mem_realloc / lv_mem_buf_get calls, the next one
 * returns NULL once; then allocation works again. n = 0 fails the very next call; n = -1 disarms the hook. */
void lv_mem_test_fail_after(int n);

#ifdef __cplusplus
}
#endif
#endif
