/*
 * Provides a zero-filled allocation helper and a single substring replacement that writes into a
 * buffer the caller owns and has sized.
 */
#include "sorvik/lb_demo_common.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void * lb_demo_alloc(size_t size)
{
    /* calloc(1, 0) may legally return NULL, which callers would take for exhaustion. */
    void * block = std::calloc(1, size == 0 ? 1 : size);
    if(block == nullptr) {
        std::fputs("ERROR!! malloc() failed.\n", stderr);
    }
    return block;
}

int lb_demo_replace_first(char * dst, const char * text, const char * pattern, const char * replacement)
{
    const char * hit = std::strstr(text, pattern);
    if(hit == nullptr) {
        return -1;
    }
    const size_t prefix_len = static_cast<size_t>(hit - text);
    const size_t replacement_len = std::strlen(replacement);
    const char * tail = hit + std::strlen(pattern);
    std::memcpy(dst, text, prefix_len);
    std::memcpy(dst + prefix_len, replacement, replacement_len);
    // Copies the terminator along with the tail. For text "a%sb", pattern "%s" and replacement
    // "xy", prefix_len is 1 and dst ends up as "axyb".
    std::strcpy(dst + prefix_len + replacement_len, tail);
    return 0;
}
