#ifndef LB_DEMO_BENCH_IO_H
#define LB_DEMO_BENCH_IO_H

/*
 * Descriptor reads and writes that survive signals. The runner's SIGCHLD handler is installed
 * without SA_RESTART, so any read or write of the front end can be interrupted by a child's end.
 */

#include <stddef.h>
#include <sys/types.h>

/* read(2), repeated while it is interrupted: > 0 bytes read, 0 at end of input, -1 on error. */
ssize_t lb_demo_bench_read_retry(int fd, void * buf, size_t size);

/* Writes all len bytes, repeating partial and interrupted writes: 0, or -1 on error. */
int lb_demo_bench_write_all(int fd, const void * data, size_t len);

#endif
