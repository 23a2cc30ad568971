/* Groups of objects that keys and encoders move the focus through. */
#ifndef LV_GROUP_H
#define LV_GROUP_H

#include "misc/lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Describes a focus group and the calls that fill it, move its focus and send it keys. An input
   device refers to a group, and whatever key it delivers reaches the one member that focus_idx
   selects. Objects are added and removed by the functions, not by editing the array, since each
   member also stores a pointer to its group. */
struct _lv_obj_t;
struct _lv_group_t;

/* All values lie outside printable ASCII, 32 to 126, so they can share one number with typed
   characters. */
enum {
    LV_KEY_UP = 17,
    LV_KEY_DOWN = 18,
    LV_KEY_RIGHT = 19,
    LV_KEY_LEFT = 20,
    LV_KEY_ESC = 27,
    LV_KEY_DEL = 127,
    LV_KEY_BACKSPACE = 8,
    LV_KEY_ENTER = 10,
    LV_KEY_NEXT = 9,
    LV_KEY_PREV = 11,
    LV_KEY_HOME = 2,
    LV_KEY_END = 3,
};
typedef uint8_t lv_key_t;

typedef void (*lv_group_focus_cb_t)(struct _lv_group_t *);
typedef void (*lv_group_edge_cb_t)(struct _lv_group_t *, bool);

/* Objects reachable by keys or an encoder, one focused at a time. */
typedef struct _lv_group_t {
    /* The array belongs to the group and is freed with it; the objects in it do not. */
    struct _lv_obj_t ** objs;
    uint32_t obj_cnt;
    /* Meaningful only while below obj_cnt; lv_group_get_focused checks this. */
    uint32_t focus_idx;
    lv_group_focus_cb_t focus_cb;
    lv_group_edge_cb_t edge_cb;
    void * user_data;
    uint8_t frozen : 1;
    uint8_t editing : 1;
    uint8_t refocus_policy : 1;
    uint8_t wrap : 1;
} lv_group_t;

typedef enum {
    LV_GROUP_REFOCUS_POLICY_NEXT = 0,
    LV_GROUP_REFOCUS_POLICY_PREV = 1,
} lv_group_refocus_policy_t;

lv_group_t * lv_group_create(void);
void lv_group_del(lv_group_t * group);
void lv_group_set_default(lv_group_t * group);
lv_group_t * lv_group_get_default(void);
void lv_group_add_obj(lv_group_t * group, struct _lv_obj_t * obj);
void lv_group_swap_obj(struct _lv_obj_t * obj1, struct _lv_obj_t * obj2);
void lv_group_remove_obj(struct _lv_obj_t * obj);
void lv_group_remove_all_objs(lv_group_t * group);
void lv_group_focus_obj(struct _lv_obj_t * obj);
void lv_group_focus_next(lv_group_t * group);
void lv_group_focus_prev(lv_group_t * group);
void lv_group_focus_freeze(lv_group_t * group, bool en);
/* Takes 32 bits, wider than lv_key_t, so character codes above 255 pass too. */
lv_res_t lv_group_send_data(lv_group_t * group, uint32_t c);
void lv_group_set_focus_cb(lv_group_t * group, lv_group_focus_cb_t focus_cb);
void lv_group_set_editing(lv_group_t * group, bool edit);
void lv_group_set_wrap(lv_group_t * group, bool en);
struct _lv_obj_t * lv_group_get_focused(const lv_group_t * group);
bool lv_group_get_editing(const lv_group_t * group);
uint32_t lv_group_get_obj_count(lv_group_t * group);

#ifdef __cplusplus
}
#endif
#endif
