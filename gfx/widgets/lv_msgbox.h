/* The message box: a title, text and buttons over a darkened backdrop. */
#ifndef LV_MSGBOX_H
#define LV_MSGBOX_H

#include "lv_widgets_conf.h"

#if LV_USE_MSGBOX

#if LV_USE_BTNMATRIX == 0
#error "LV_USE_MSGBOX needs LV_USE_BTNMATRIX: turn it on in lv_conf.h"
#endif
#if LV_USE_BTN == 0
#error "LV_USE_MSGBOX needs LV_USE_BTN: turn it on in lv_conf.h"
#endif
#if LV_USE_LABEL == 0
#error "LV_USE_MSGBOX needs LV_USE_LABEL: turn it on in lv_conf.h"
#endif
#if LV_USE_FLEX == 0
#error "LV_USE_MSGBOX needs LV_USE_FLEX: turn it on in lv_conf.h"
#endif

#include "core/lv_obj.h"
#include "lv_btnmatrix.h"
#include "lv_label.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    lv_obj_t obj;
    lv_obj_t * title;
    lv_obj_t * close_btn;
    lv_obj_t * content;
    lv_obj_t * text;
    lv_obj_t * btns;
} lv_msgbox_t;

extern const lv_obj_class_t lv_msgbox_class;
extern const lv_obj_class_t lv_msgbox_content_class;
extern const lv_obj_class_t lv_msgbox_backdrop_class;

/* With no parent the box is modal: it sits centred on a backdrop over the whole top layer that
 * takes every touch behind it. btn_txts is one row of button texts ended by "" (or NULL); it
 * is kept by pointer, so it must outlive the box. */
lv_obj_t * lv_msgbox_create(lv_obj_t * parent, const char * title, const char * txt, const char * btn_txts[],
                            bool add_close_btn);
lv_obj_t * lv_msgbox_get_title(lv_obj_t * obj);
lv_obj_t * lv_msgbox_get_close_btn(lv_obj_t * obj);
lv_obj_t * lv_msgbox_get_text(lv_obj_t * obj);
lv_obj_t * lv_msgbox_get_content(lv_obj_t * obj);
lv_obj_t * lv_msgbox_get_btns(lv_obj_t * obj);
/* The index of the button last pressed, or LV_BTNMATRIX_BTN_NONE. */
uint16_t lv_msgbox_get_active_btn(lv_obj_t * mbox);
const char * lv_msgbox_get_active_btn_text(lv_obj_t * mbox);
/* Deletes the box, and its backdrop when it is modal. */
void lv_msgbox_close(lv_obj_t * mbox);
void lv_msgbox_close_async(lv_obj_t * mbox);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_MSGBOX */
#endif
