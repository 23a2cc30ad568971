/*
 * Implements a doubly linked list that stores its two links behind the caller's data inside one
 * heap block. The list's n_size locates those links, so _lv_ll_init must run before other calls
 * and the size must stay fixed while nodes exist. Insertions allocate a zeroed node, join it to
 * its neighbours and then update head or tail; removal only unlinks, and clearing also frees. A
 * null link marks an end, and an empty list has both head and tail null.
 */
#include "lv_ll.h"
#include "lv_mem.h"

#include <cstring>

/* Node layout: the caller's data first (so the node pointer is the data pointer), then the
 * links, placed at a pointer-aligned offset. */

namespace {

constexpr uint32_t link_align = alignof(lv_ll_node_t *);

uint32_t links_offset(const lv_ll_t * ll)
{
    return ll->n_size;
}

// The previous link comes first and the next link right after it. Constness is cast away so that
// getters and setters can share the address calculation.
lv_ll_node_t ** prev_slot(const lv_ll_t * ll, const void * node)
{
    auto * base = static_cast<uint8_t *>(const_cast<void *>(node)) + links_offset(ll);
    return reinterpret_cast<lv_ll_node_t **>(base);
}

lv_ll_node_t ** next_slot(const lv_ll_t * ll, const void * node)
{
    return prev_slot(ll, node) + 1;
}

// A null node is ignored, which lets the insert functions link to the old head or tail without
// first checking for an empty list.
void set_prev(const lv_ll_t * ll, void * node, lv_ll_node_t * prev)
{
    if(node != nullptr) *prev_slot(ll, node) = prev;
}

void set_next(const lv_ll_t * ll, void * node, lv_ll_node_t * next)
{
    if(node != nullptr) *next_slot(ll, node) = next;
}

// Allocates data and both links in one block and zeroes it, so the caller gets cleared data.
// Returns null when memory runs out, and the callers then leave the list as it was.
lv_ll_node_t * new_node(const lv_ll_t * ll)
{
    auto * n = static_cast<lv_ll_node_t *>(lv_mem_alloc(ll->n_size + 2 * sizeof(lv_ll_node_t *)));
    if(n != nullptr) std::memset(n, 0, ll->n_size + 2 * sizeof(lv_ll_node_t *));
    return n;
}

} // namespace

extern "C" {

void _lv_ll_init(lv_ll_t * ll_p, uint32_t node_size)
{
    ll_p->head = nullptr;
    ll_p->tail = nullptr;
    // Rounds up so the links behind the data are aligned for pointers: with 8-byte alignment, 13
    // becomes 16 and 16 stays 16.
    ll_p->n_size = (node_size + link_align - 1) / link_align * link_align;
}

void * _lv_ll_ins_head(lv_ll_t * ll_p)
{
    lv_ll_node_t * n = new_node(ll_p);
    if(n == nullptr) return nullptr;
    // The old head is still needed for both links, so ll_p->head changes only after them. In an
    // empty list the new node becomes the tail too.
    set_next(ll_p, n, ll_p->head);
    set_prev(ll_p, ll_p->head, n);
    ll_p->head = n;
    if(ll_p->tail == nullptr) ll_p->tail = n;
    return n;
}

void * _lv_ll_ins_prev(lv_ll_t * ll_p, void * n_act)
{
    if(ll_p == nullptr || n_act == nullptr) return nullptr;
    // A node before the head changes ll_p->head, which _lv_ll_ins_head takes care of. Past this
    // line n_act has a predecessor, provided it belongs to this list.
    if(_lv_ll_get_head(ll_p) == n_act) return _lv_ll_ins_head(ll_p);
    lv_ll_node_t * n = new_node(ll_p);
    if(n == nullptr) return nullptr;
    auto * prev = static_cast<lv_ll_node_t *>(_lv_ll_get_prev(ll_p, n_act));
    set_next(ll_p, prev, n);
    set_prev(ll_p, n, prev);
    set_prev(ll_p, n_act, n);
    set_next(ll_p, n, static_cast<lv_ll_node_t *>(n_act));
    return n;
}

void * _lv_ll_ins_tail(lv_ll_t * ll_p)
{
    lv_ll_node_t * n = new_node(ll_p);
    if(n == nullptr) return nullptr;
    set_prev(ll_p, n, ll_p->tail);
    set_next(ll_p, ll_p->tail, n);
    ll_p->tail = n;
    if(ll_p->head == nullptr) ll_p->head = n;
    return n;
}

// The node must belong to this list: a missing neighbour is taken to mean the node is the head or
// the tail, and that end is rewritten. Its own links are cleared last, after both have been read.
void _lv_ll_remove(lv_ll_t * ll_p, void * node_p)
{
    if(ll_p == nullptr || node_p == nullptr) return;
    lv_ll_node_t * prev = *prev_slot(ll_p, node_p);
    lv_ll_node_t * next = *next_slot(ll_p, node_p);
    if(prev != nullptr) set_next(ll_p, prev, next);
    else ll_p->head = next;
    if(next != nullptr) set_prev(ll_p, next, prev);
    else ll_p->tail = prev;
    set_prev(ll_p, node_p, nullptr);
    set_next(ll_p, node_p, nullptr);
}

void _lv_ll_clear(lv_ll_t * ll_p)
{
    if(ll_p == nullptr) return;
    void * n = _lv_ll_get_head(ll_p);
    while(n != nullptr) {
        // The link lives inside the node, so it has to be read before the node is freed.
        void * next = _lv_ll_get_next(ll_p, n);
        lv_mem_free(n);
        n = next;
    }
    ll_p->head = nullptr;
    ll_p->tail = nullptr;
}

// Moves a node between lists without copying, so pointers to its data stay valid. Both lists need
// the same n_size, because the links are removed at the old list's offset and written at the new
// one's.
void _lv_ll_chg_list(lv_ll_t * ll_ori_p, lv_ll_t * ll_new_p, void * node, bool head)
{
    _lv_ll_remove(ll_ori_p, node);
    auto * n = static_cast<lv_ll_node_t *>(node);
    if(head) {
        set_prev(ll_new_p, n, nullptr);
        set_next(ll_new_p, n, ll_new_p->head);
        set_prev(ll_new_p, ll_new_p->head, n);
        ll_new_p->head = n;
        if(ll_new_p->tail == nullptr) ll_new_p->tail = n;
    }
    else {
        set_prev(ll_new_p, n, ll_new_p->tail);
        set_next(ll_new_p, n, nullptr);
        set_next(ll_new_p, ll_new_p->tail, n);
        ll_new_p->tail = n;
        if(ll_new_p->head == nullptr) ll_new_p->head = n;
    }
}

void * _lv_ll_get_head(const lv_ll_t * ll_p)
{
    return ll_p == nullptr ? nullptr : ll_p->head;
}

void * _lv_ll_get_tail(const lv_ll_t * ll_p)
{
    return ll_p == nullptr ? nullptr : ll_p->tail;
}

void * _lv_ll_get_next(const lv_ll_t * ll_p, const void * n_act)
{
    if(ll_p == nullptr || n_act == nullptr) return nullptr;
    return *next_slot(ll_p, n_act);
}

void * _lv_ll_get_prev(const lv_ll_t * ll_p, const void * n_act)
{
    if(ll_p == nullptr || n_act == nullptr) return nullptr;
    return *prev_slot(ll_p, n_act);
}

// Counts by walking the list, so the cost grows with its length; a null list gives 0.
uint32_t _lv_ll_get_len(const lv_ll_t * ll_p)
{
    uint32_t len = 0;
    for(void * n = _lv_ll_get_head(ll_p); n != nullptr; n = _lv_ll_get_next(ll_p, n)) len++;
    return len;
}

void _lv_ll_move_before(lv_ll_t * ll_p, void * n_act, void * n_after)
{
    if(n_act == n_after || n_act == nullptr) return;
    // The node is already in place, so nothing needs to change.
    if(n_after != nullptr && _lv_ll_get_prev(ll_p, n_after) == n_act) return;
    _lv_ll_remove(ll_p, n_act);
    auto * act = static_cast<lv_ll_node_t *>(n_act);
    if(n_after == nullptr) {
        set_prev(ll_p, act, ll_p->tail);
        set_next(ll_p, ll_p->tail, act);
        ll_p->tail = act;
        if(ll_p->head == nullptr) ll_p->head = act;
        return;
    }
    auto * after = static_cast<lv_ll_node_t *>(n_after);
    // Read after the removal, so it is the neighbour as the list now stands. If null, n_after was
    // the head and act takes that role.
    lv_ll_node_t * before = *prev_slot(ll_p, after);
    set_prev(ll_p, act, before);
    set_next(ll_p, act, after);
    set_prev(ll_p, after, act);
    if(before != nullptr) set_next(ll_p, before, act);
    else ll_p->head = act;
}

bool _lv_ll_is_empty(lv_ll_t * ll_p)
{
    return ll_p == nullptr || ll_p->head == nullptr;
}

} // extern "C"
