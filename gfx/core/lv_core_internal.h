/* Helpers shared by the core units; not part of the public API. */
#ifndef LV_CORE_INTERNAL_H
#define LV_CORE_INTERNAL_H

#include "lv_obj.h"
#include "lv_disp.h"
#include "lv_indev.h"
#include "lv_refr.h"
#include "misc/lv_hal_tick.h"

struct _lv_event_dsc_t {
    lv_event_cb_t cb;
    void * user_data;
    uint32_t filter;
};

namespace lv_core {

/* Inserts a child at the end of the parent's child list. */
bool add_child(lv_obj_t * parent, lv_obj_t * child);
void remove_child(lv_obj_t * parent, lv_obj_t * child);

/* Moves the scroll position and the children without bounds or animation. */
lv_res_t scroll_by_raw(lv_obj_t * obj, lv_coord_t x, lv_coord_t y);

/* Press, drag and throw handling for pointers. */
void indev_scroll_handler(_lv_indev_proc_t * proc);
void indev_scroll_throw_handler(_lv_indev_proc_t * proc);
void indev_scroll_get_snap_dist(lv_obj_t * obj, lv_point_t * p);

/* The display list, in registration order. */
lv_disp_t * first_disp();
void register_disp(lv_disp_t * disp);
void unregister_disp(lv_disp_t * disp);
lv_indev_t * first_indev();

/* Objects whose reference inside an input device must be dropped when they go away. */
void indev_forget_obj(lv_obj_t * obj);

/* lv_obj's own draw and its scrollbars, used by the base class's event handler. */
void obj_draw_main(lv_event_t * e);
void obj_draw_post(lv_event_t * e);
void obj_cover_check(lv_event_t * e);

/* What a newly registered display gets as its theme (lv_init sets the default theme). */
void set_default_theme(struct _lv_theme_t * (*theme_for_new_disp)(lv_disp_t *));

/* Starts the style transitions that a change of state asks for. */
void start_state_transitions(lv_obj_t * obj, lv_state_t prev_state, lv_state_t new_state);

} // namespace lv_core

#endif
