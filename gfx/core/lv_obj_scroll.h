/* Scrolling objects: positions, limits, snapping, scrollbars and scrolling into view. */
#ifndef LV_OBJ_SCROLL_H
#define LV_OBJ_SCROLL_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_anim.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the C interface for scrolling an object: settings for the scrollbar, direction and
   per-axis snapping, queries for the position and for each side, and calls that move the content.
   The moving calls take an lv_anim_enable_t, so the caller chooses between a jump and an animation
   each time. Since the object is passed by pointer throughout, this forward declaration is enough
   and the header does not pull in the object's definition. */
struct _lv_obj_t;

void lv_obj_set_scrollbar_mode(struct _lv_obj_t * obj, lv_scrollbar_mode_t mode);
void lv_obj_set_scroll_dir(struct _lv_obj_t * obj, lv_dir_t dir);
void lv_obj_set_scroll_snap_x(struct _lv_obj_t * obj, lv_scroll_snap_t align);
void lv_obj_set_scroll_snap_y(struct _lv_obj_t * obj, lv_scroll_snap_t align);
lv_scrollbar_mode_t lv_obj_get_scrollbar_mode(const struct _lv_obj_t * obj);
lv_dir_t lv_obj_get_scroll_dir(const struct _lv_obj_t * obj);
lv_scroll_snap_t lv_obj_get_scroll_snap_x(const struct _lv_obj_t * obj);
lv_scroll_snap_t lv_obj_get_scroll_snap_y(const struct _lv_obj_t * obj);
lv_coord_t lv_obj_get_scroll_x(const struct _lv_obj_t * obj);
lv_coord_t lv_obj_get_scroll_y(const struct _lv_obj_t * obj);
/* These four side queries take a non-const object, unlike the two position queries above, so code
   that holds just a const pointer cannot call them. */
lv_coord_t lv_obj_get_scroll_top(struct _lv_obj_t * obj);
lv_coord_t lv_obj_get_scroll_bottom(struct _lv_obj_t * obj);
lv_coord_t lv_obj_get_scroll_left(struct _lv_obj_t * obj);
lv_coord_t lv_obj_get_scroll_right(struct _lv_obj_t * obj);
/* The result comes back through end, so the caller supplies the storage. */
void lv_obj_get_scroll_end(struct _lv_obj_t * obj, lv_point_t * end);
void lv_obj_scroll_by(struct _lv_obj_t * obj, lv_coord_t x, lv_coord_t y, lv_anim_enable_t anim_en);
void lv_obj_scroll_by_bounded(struct _lv_obj_t * obj, lv_coord_t dx, lv_coord_t dy, lv_anim_enable_t anim_en);
void lv_obj_scroll_to(struct _lv_obj_t * obj, lv_coord_t x, lv_coord_t y, lv_anim_enable_t anim_en);
void lv_obj_scroll_to_x(struct _lv_obj_t * obj, lv_coord_t x, lv_anim_enable_t anim_en);
void lv_obj_scroll_to_y(struct _lv_obj_t * obj, lv_coord_t y, lv_anim_enable_t anim_en);
void lv_obj_scroll_to_view(struct _lv_obj_t * obj, lv_anim_enable_t anim_en);
void lv_obj_scroll_to_view_recursive(struct _lv_obj_t * obj, lv_anim_enable_t anim_en);
bool lv_obj_is_scrolling(const struct _lv_obj_t * obj);
void lv_obj_update_snap(struct _lv_obj_t * obj, lv_anim_enable_t anim_en);
void lv_obj_get_scrollbar_area(struct _lv_obj_t * obj, lv_area_t * hor, lv_area_t * ver);
void lv_obj_scrollbar_invalidate(struct _lv_obj_t * obj);
void lv_obj_readjust_scroll(struct _lv_obj_t * obj, lv_anim_enable_t anim_en);

#ifdef __cplusplus
}
#endif
#endif
