/* The button widget: a box that is clickable and takes focus. */
#ifndef LV_BTN_H
#define LV_BTN_H

#include "lv_widgets_conf.h"

#if LV_USE_BTN

#include "core/lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    lv_obj_t obj;
} lv_btn_t;

extern const lv_obj_class_t lv_btn_class;

lv_obj_t * lv_btn_create(lv_obj_t * parent);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_BTN */
#endif
