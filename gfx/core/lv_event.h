/* Events sent to objects: the codes, the descriptor a callback receives, and adding and
 * removing callbacks. An event bubbles to the parents of objects that ask for it. */
#ifndef LV_EVENT_H
#define LV_EVENT_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Carries one event from its sender to the callbacks of an object. The sender gives an object, a
   code and an untyped param pointer; a callback receives a single lv_event_t and reads it through
   the getters. What param points to depends on the code, so the typed getters and setters further
   down each suit only certain codes. Some events also bring an answer back, which a handler writes
   into the structure behind param. */
struct _lv_obj_t;
struct _lv_obj_class_t;
struct _lv_event_dsc_t;
struct _lv_indev_t;
struct _lv_draw_ctx_t;
struct _lv_anim_t;

typedef enum {
    /* As a filter this value stands for every code, so it is not meant to be sent as an event of
       its own. */
    LV_EVENT_ALL = 0,

    /* Input device events */
    LV_EVENT_PRESSED,
    LV_EVENT_PRESSING,
    LV_EVENT_PRESS_LOST,
    LV_EVENT_SHORT_CLICKED,
    LV_EVENT_LONG_PRESSED,
    LV_EVENT_LONG_PRESSED_REPEAT,
    LV_EVENT_CLICKED,
    LV_EVENT_RELEASED,
    LV_EVENT_SCROLL_BEGIN,
    LV_EVENT_SCROLL_END,
    LV_EVENT_SCROLL,
    LV_EVENT_GESTURE,
    LV_EVENT_KEY,
    LV_EVENT_FOCUSED,
    LV_EVENT_DEFOCUSED,
    LV_EVENT_LEAVE,
    LV_EVENT_HIT_TEST,

    /* Drawing events */
    LV_EVENT_COVER_CHECK,
    LV_EVENT_REFR_EXT_DRAW_SIZE,
    LV_EVENT_DRAW_MAIN_BEGIN,
    LV_EVENT_DRAW_MAIN,
    LV_EVENT_DRAW_MAIN_END,
    LV_EVENT_DRAW_POST_BEGIN,
    LV_EVENT_DRAW_POST,
    LV_EVENT_DRAW_POST_END,
    LV_EVENT_DRAW_PART_BEGIN,
    LV_EVENT_DRAW_PART_END,

    /* Special events */
    LV_EVENT_VALUE_CHANGED,
    LV_EVENT_INSERT,
    LV_EVENT_REFRESH,
    LV_EVENT_READY,
    LV_EVENT_CANCEL,

    /* Other events */
    LV_EVENT_DELETE,
    LV_EVENT_CHILD_CHANGED,
    LV_EVENT_CHILD_CREATED,
    LV_EVENT_CHILD_DELETED,
    LV_EVENT_SCREEN_UNLOAD_START,
    LV_EVENT_SCREEN_LOAD_START,
    LV_EVENT_SCREEN_LOADED,
    LV_EVENT_SCREEN_UNLOADED,
    LV_EVENT_SIZE_CHANGED,
    LV_EVENT_STYLE_CHANGED,
    LV_EVENT_LAYOUT_CHANGED,
    LV_EVENT_GET_SELF_SIZE,

    /* Not an event but the end of the built-in codes, 45 with the present list. A code added above
       it shifts the numbers of all that follow. */
    _LV_EVENT_LAST,

    /* A flag bit to be combined with a filter code, not a code itself. LV_EVENT_KEY is 13, so with
       the flag it becomes 0x8D. Codes have to stay below 0x80 or they would collide with this bit. */
    LV_EVENT_PREPROCESS = 0x80,
} lv_event_code_t;

typedef struct _lv_event_t {
    /* The object the event was sent to. While the event bubbles this stays the same and
       current_target names the parent being served. */
    struct _lv_obj_t * target;
    struct _lv_obj_t * current_target;
    lv_event_code_t code;
    void * user_data;
    void * param;
    /* Links to another event record, so that an event sent from inside a callback can lead back to
       the one still being handled. */
    struct _lv_event_t * prev;
    uint8_t deleted : 1;
    uint8_t stop_processing : 1;
    uint8_t stop_bubbling : 1;
} lv_event_t;

typedef void (*lv_event_cb_t)(lv_event_t * e);

/* A question and its answer in one record: point is read-only for the handler, while res is there
   for it to write. */
typedef struct {
    const lv_point_t * point;
    bool res;
} lv_hit_test_info_t;

typedef enum {
    /* Being zero, this is also what a zero-filled lv_cover_check_info_t holds. */
    LV_COVER_RES_COVER = 0,
    LV_COVER_RES_NOT_COVER = 1,
    LV_COVER_RES_MASKED = 2,
} lv_cover_res_t;

typedef struct {
    lv_cover_res_t res;
    const lv_area_t * area;
} lv_cover_check_info_t;

/* The pointer in param may refer to a local variable of the sender, as it does for LV_EVENT_KEY
   and LV_EVENT_SIZE_CHANGED in the group and flex code. A callback must copy what it wants to
   keep. */
lv_res_t lv_event_send(struct _lv_obj_t * obj, lv_event_code_t event_code, void * param);
lv_res_t lv_obj_event_base(const struct _lv_obj_class_t * class_p, lv_event_t * e);

struct _lv_obj_t * lv_event_get_target(lv_event_t * e);
struct _lv_obj_t * lv_event_get_current_target(lv_event_t * e);
lv_event_code_t lv_event_get_code(lv_event_t * e);
void * lv_event_get_param(lv_event_t * e);
void * lv_event_get_user_data(lv_event_t * e);
void lv_event_stop_bubbling(lv_event_t * e);
void lv_event_stop_processing(lv_event_t * e);
uint32_t lv_event_register_id(void);
void _lv_event_mark_deleted(struct _lv_obj_t * obj);

/* The returned descriptor names this one registration. Keep it for lv_obj_remove_event_dsc when
   the same callback is added more than once. */
struct _lv_event_dsc_t * lv_obj_add_event_cb(struct _lv_obj_t * obj, lv_event_cb_t event_cb, lv_event_code_t filter,
                                             void * user_data);
bool lv_obj_remove_event_cb(struct _lv_obj_t * obj, lv_event_cb_t event_cb);
bool lv_obj_remove_event_cb_with_user_data(struct _lv_obj_t * obj, lv_event_cb_t event_cb, const void * user_data);
bool lv_obj_remove_event_dsc(struct _lv_obj_t * obj, struct _lv_event_dsc_t * event_dsc);
void * lv_obj_get_event_user_data(struct _lv_obj_t * obj, lv_event_cb_t event_cb);

struct _lv_indev_t * lv_event_get_indev(lv_event_t * e);
struct _lv_obj_draw_part_dsc_t * lv_event_get_draw_part_dsc(lv_event_t * e);
struct _lv_draw_ctx_t * lv_event_get_draw_ctx(lv_event_t * e);
const lv_area_t * lv_event_get_old_size(lv_event_t * e);
/* Fits LV_EVENT_KEY, for which lv_group_send_data passes the address of a uint32_t. */
uint32_t lv_event_get_key(lv_event_t * e);
struct _lv_anim_t * lv_event_get_scroll_anim(lv_event_t * e);
void lv_event_set_ext_draw_size(lv_event_t * e, lv_coord_t size);
lv_point_t * lv_event_get_self_size_info(lv_event_t * e);
lv_hit_test_info_t * lv_event_get_hit_test_info(lv_event_t * e);
const lv_area_t * lv_event_get_cover_area(lv_event_t * e);
void lv_event_set_cover_res(lv_event_t * e, lv_cover_res_t res);

#ifdef __cplusplus
}
#endif
#endif
