/* The object tree: parents, children, deleting objects and walking the tree. */
#ifndef LV_OBJ_TREE_H
#define LV_OBJ_TREE_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_obj_class_t;
struct _lv_disp_t;
struct _lv_anim_t;

/* A callback's answer steers the walk. NEXT goes on into the children, SKIP_CHILDREN leaves out
   the subtree but continues with the siblings, and END is handed up through the parents to stop
   them too. */
typedef enum {
    LV_OBJ_TREE_WALK_NEXT,
    LV_OBJ_TREE_WALK_SKIP_CHILDREN,
    LV_OBJ_TREE_WALK_END,
} lv_obj_tree_walk_res_t;

/* Called for an object before its children; the second argument is the user_data given to
   lv_obj_tree_walk. */
typedef lv_obj_tree_walk_res_t (*lv_obj_tree_walk_cb_t)(struct _lv_obj_t *, void *);

void lv_obj_del(struct _lv_obj_t * obj);
void lv_obj_clean(struct _lv_obj_t * obj);
void lv_obj_del_delayed(struct _lv_obj_t * obj, uint32_t delay_ms);
void lv_obj_del_anim_ready_cb(struct _lv_anim_t * a);
void lv_obj_del_async(struct _lv_obj_t * obj);
void lv_obj_set_parent(struct _lv_obj_t * obj, struct _lv_obj_t * parent);
void lv_obj_swap(struct _lv_obj_t * obj1, struct _lv_obj_t * obj2);
void lv_obj_move_to_index(struct _lv_obj_t * obj, int32_t index);
struct _lv_obj_t * lv_obj_get_screen(const struct _lv_obj_t * obj);
struct _lv_disp_t * lv_obj_get_disp(const struct _lv_obj_t * obj);
struct _lv_obj_t * lv_obj_get_parent(const struct _lv_obj_t * obj);
/* A negative id counts from the last child (-1 is the last). */
struct _lv_obj_t * lv_obj_get_child(const struct _lv_obj_t * obj, int32_t id);
uint32_t lv_obj_get_child_cnt(const struct _lv_obj_t * obj);
uint32_t lv_obj_get_index(const struct _lv_obj_t * obj);
void lv_obj_tree_walk(struct _lv_obj_t * start_obj, lv_obj_tree_walk_cb_t cb, void * user_data);

/* Index -1 resolves to the last place, and children are drawn in list order, so the object ends up
   above its siblings. */
static inline void lv_obj_move_foreground(struct _lv_obj_t * obj)
{
    lv_obj_move_to_index(obj, -1);
}
/* The first child is drawn first, so its siblings cover it where they overlap. */
static inline void lv_obj_move_background(struct _lv_obj_t * obj)
{
    lv_obj_move_to_index(obj, 0);
}

#ifdef __cplusplus
}
#endif
#endif
