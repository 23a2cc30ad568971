/* Standard containers for the library's own C++ units, drawing their memory from lv_mem like
 * every other block of the library, so the monitor and the out-of-memory test see them too.
 *
 * A refused block throws std::bad_alloc, as any allocator must. The exception never leaves the
 * library: each C entry point that may grow a container catches it and answers as that call
 * answers any other failed allocation (NULL, LV_RES_INV, or the old state kept). */
#ifndef LV_MEM_ALLOCATOR_H
#define LV_MEM_ALLOCATOR_H

#ifndef __cplusplus
#error "lv_mem_allocator.h is for the library's C++ units"
#endif

#include "lv_mem.h"

#include <cstddef>
#include <deque>
#include <limits>
#include <new>
#include <set>
#include <string>
#include <vector>

template <class T> struct lv_mem_allocator {
    using value_type = T;

    lv_mem_allocator() noexcept = default;
    template <class U> lv_mem_allocator(const lv_mem_allocator<U> &) noexcept {}

    T * allocate(std::size_t n)
    {
        if(n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        void * p = lv_mem_alloc(n * sizeof(T));
        if(p == nullptr) throw std::bad_alloc();
        return static_cast<T *>(p);
    }

    void deallocate(T * p, std::size_t) noexcept { lv_mem_free(p); }

    template <class U> bool operator==(const lv_mem_allocator<U> &) const noexcept { return true; }
};

template <class T> using lv_mem_vector = std::vector<T, lv_mem_allocator<T>>;
template <class T> using lv_mem_deque = std::deque<T, lv_mem_allocator<T>>;
template <class T, class Less = std::less<T>> using lv_mem_set = std::set<T, Less, lv_mem_allocator<T>>;
using lv_mem_string = std::basic_string<char, std::char_traits<char>, lv_mem_allocator<char>>;

/* Constructs a T in an lv_mem block; NULL when the block is refused or the constructor throws
 * bad_alloc. Pair with lv_mem_delete. */
template <class T, class... Args> T * lv_mem_new(Args &&... args) noexcept
{
    void * p = lv_mem_alloc(sizeof(T));
    if(p == nullptr) return nullptr;
    try {
        return new(p) T(static_cast<Args &&>(args)...);
    }
    catch(const std::bad_alloc &) {
        lv_mem_free(p);
        return nullptr;
    }
}

template <class T> void lv_mem_delete(T * p) noexcept
{
    if(p == nullptr) return;
    p->~T();
    lv_mem_free(p);
}

/* Runs f, which may grow lv_mem containers; false when a block was refused. Whatever f changed
 * before the refusal stays changed, so let f grow first and commit after. */
template <class F> bool lv_mem_try(F && f) noexcept
{
    try {
        f();
        return true;
    }
    catch(const std::bad_alloc &) {
        return false;
    }
}

/* A T built on first use in static storage and never destroyed: a call from a static destructor
 * of the program still finds it, and what its containers hold stays reachable at exit. */
template <class T> T & lv_mem_immortal() noexcept
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T * const obj = new(storage) T();
    return *obj;
}

#endif
