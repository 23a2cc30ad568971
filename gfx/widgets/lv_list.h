/* The list widget: a column of texts and buttons with icons. */
#ifndef LV_LIST_H
#define LV_LIST_H

#include "lv_widgets_conf.h"

#if LV_USE_LIST

#if LV_USE_BTN == 0
#error "LV_USE_LIST needs LV_USE_BTN: turn it on in lv_conf.h"
#endif
#if LV_USE_LABEL == 0
#error "LV_USE_LIST needs LV_USE_LABEL: turn it on in lv_conf.h"
#endif
#if LV_USE_IMG == 0
#error "LV_USE_LIST needs LV_USE_IMG: turn it on in lv_conf.h"
#endif
#if LV_USE_FLEX == 0
#error "LV_USE_LIST needs LV_USE_FLEX: turn it on in lv_conf.h"
#endif

#include "core/lv_obj.h"
#include "lv_btn.h"
#include "lv_label.h"

#ifdef __cplusplus
extern "C" {
#endif

extern const lv_obj_class_t lv_list_class;
extern const lv_obj_class_t lv_list_text_class;
extern const lv_obj_class_t lv_list_btn_class;

lv_obj_t * lv_list_create(lv_obj_t * parent);
/* A heading row; the text is copied. */
lv_obj_t * lv_list_add_text(lv_obj_t * list, const char * txt);
/* A button row with an optional icon (an image source: descriptor, file path or symbol) and an
 * optional text, which is copied. */
lv_obj_t * lv_list_add_btn(lv_obj_t * list, const void * icon, const char * txt);
const char * lv_list_get_btn_text(lv_obj_t * list, lv_obj_t * btn);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_LIST */
#endif
