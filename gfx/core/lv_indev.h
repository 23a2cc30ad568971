/* What an input device is doing now: the pressed object, the point, scrolling and the cursor. */
#ifndef LV_INDEV_H
#define LV_INDEV_H

#include "lv_hal_indev.h"
#include "lv_group.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Only pointers to objects appear below, so a forward declaration is enough and lv_obj.h is not
   needed here. */
struct _lv_obj_t;

void lv_indev_read_timer_cb(lv_timer_t * timer);
void lv_indev_enable(lv_indev_t * indev, bool en);
lv_indev_t * lv_indev_get_act(void);
lv_indev_type_t lv_indev_get_type(const lv_indev_t * indev);
/* lv_obj_add_state calls this for a device whose pressed object has just become disabled. */
void lv_indev_reset(lv_indev_t * indev, struct _lv_obj_t * obj);
void lv_indev_reset_long_press(lv_indev_t * indev);
void lv_indev_set_cursor(lv_indev_t * indev, struct _lv_obj_t * cur_obj);
void lv_indev_set_group(lv_indev_t * indev, lv_group_t * group);
void lv_indev_get_point(const lv_indev_t * indev, lv_point_t * point);
lv_dir_t lv_indev_get_gesture_dir(const lv_indev_t * indev);
uint32_t lv_indev_get_key(const lv_indev_t * indev);
lv_dir_t lv_indev_get_scroll_dir(const lv_indev_t * indev);
/* On release the base object's event handler takes a non-null result as the end of a scroll and
   then leaves the CHECKED state of a checkable object alone. */
struct _lv_obj_t * lv_indev_get_scroll_obj(const lv_indev_t * indev);
void lv_indev_get_vect(const lv_indev_t * indev, lv_point_t * point);
void lv_indev_wait_release(lv_indev_t * indev);
struct _lv_obj_t * lv_indev_get_obj_act(void);
lv_timer_t * lv_indev_get_read_timer(lv_indev_t * indev);
struct _lv_obj_t * lv_indev_search_obj(struct _lv_obj_t * obj, lv_point_t * point);

#ifdef __cplusplus
}
#endif
#endif
