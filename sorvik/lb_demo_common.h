#ifndef LB_DEMO_COMMON_H
#define LB_DEMO_COMMON_H

#include <stddef.h>

/* Program version, shown as "%d.%02d" and required inside the configuration file's version text. */
#define LB_DEMO_VERSION_MAJOR 1
#define LB_DEMO_VERSION_MINOR 2

/* Zero-filled allocation; reports "ERROR!! malloc() failed." on standard error and returns NULL on failure. */
void * lb_demo_alloc(size_t size);

/*
 * Writes text into dst with the first occurrence of pattern replaced by replacement and returns 0.
 * Returns -1 and leaves dst untouched when pattern does not occur. dst must be large enough for
 * strlen(text) - strlen(pattern) + strlen(replacement) + 1 bytes and must not overlap text.
 */
int lb_demo_replace_first(char * dst, const char * text, const char * pattern, const char * replacement);

#endif
