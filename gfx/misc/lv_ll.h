/* Linked lists of fixed-size nodes. */
#ifndef LV_LL_H
#define LV_LL_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t lv_ll_node_t;

/* A doubly linked list whose nodes carry `n_size` bytes of caller data each. */
typedef struct {
    uint32_t n_size;
    lv_ll_node_t * head;
    lv_ll_node_t * tail;
} lv_ll_t;

void _lv_ll_init(lv_ll_t * ll_p, uint32_t node_size);
void * _lv_ll_ins_head(lv_ll_t * ll_p);
void * _lv_ll_ins_prev(lv_ll_t * ll_p, void * n_act);
void * _lv_ll_ins_tail(lv_ll_t * ll_p);
/* Unlinks the node; the caller still owns its memory (free it with lv_mem_free). */
void _lv_ll_remove(lv_ll_t * ll_p, void * node_p);
/* Unlinks and frees every node. */
void _lv_ll_clear(lv_ll_t * ll_p);
void _lv_ll_chg_list(lv_ll_t * ll_ori_p, lv_ll_t * ll_new_p, void * node, bool head);
void * _lv_ll_get_head(const lv_ll_t * ll_p);
void * _lv_ll_get_tail(const lv_ll_t * ll_p);
void * _lv_ll_get_next(const lv_ll_t * ll_p, const void * n_act);
void * _lv_ll_get_prev(const lv_ll_t * ll_p, const void * n_act);
uint32_t _lv_ll_get_len(const lv_ll_t * ll_p);
/* Moves n_act just before n_after; n_after NULL moves it to the tail. */
void _lv_ll_move_before(lv_ll_t * ll_p, void * n_act, void * n_after);
bool _lv_ll_is_empty(lv_ll_t * ll_p);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
/* C++ needs the node pointer cast to the loop variable's own type. */
#define _LV_LL_READ(list, i)                                                                                           \
    for(i = static_cast<decltype(i)>(_lv_ll_get_head(list)); i != NULL;                                                \
        i = static_cast<decltype(i)>(_lv_ll_get_next(list, i)))
#define _LV_LL_READ_BACK(list, i)                                                                                      \
    for(i = static_cast<decltype(i)>(_lv_ll_get_tail(list)); i != NULL;                                                \
        i = static_cast<decltype(i)>(_lv_ll_get_prev(list, i)))
#else
#define _LV_LL_READ(list, i) for(i = _lv_ll_get_head(list); i != NULL; i = _lv_ll_get_next(list, i))
#define _LV_LL_READ_BACK(list, i) for(i = _lv_ll_get_tail(list); i != NULL; i = _lv_ll_get_prev(list, i))
#endif

#endif
