/* The switch widget: an on/off toggle with a knob. */
#ifndef LV_SWITCH_H
#define LV_SWITCH_H

#include "lv_widgets_conf.h"

#if LV_USE_SWITCH

#include "core/lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define _LV_SWITCH_KNOB_EXT_AREA_CORRECTION 2

typedef struct {
    lv_obj_t obj;
    int32_t anim_state; /* the knob's way across while it moves, 0 .. 256; -1 when still */
} lv_switch_t;

extern const lv_obj_class_t lv_switch_class;

/* A switch toggles LV_STATE_CHECKED on every click and then sends LV_EVENT_VALUE_CHANGED. */
lv_obj_t * lv_switch_create(lv_obj_t * parent);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_SWITCH */
#endif
