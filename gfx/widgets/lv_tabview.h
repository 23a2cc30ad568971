/* The tab view: a bar of tab buttons and a content area that scrolls between tabs. */
#ifndef LV_TABVIEW_H
#define LV_TABVIEW_H

#include "lv_widgets_conf.h"

#if LV_USE_TABVIEW

#if LV_USE_BTNMATRIX == 0
#error "LV_USE_TABVIEW needs LV_USE_BTNMATRIX: turn it on in lv_conf.h"
#endif
#if LV_USE_FLEX == 0
#error "LV_USE_TABVIEW needs LV_USE_FLEX: turn it on in lv_conf.h"
#endif

#include "core/lv_obj.h"
#include "lv_btnmatrix.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    lv_obj_t obj;
    char ** map; /* the tab bar's map: copies of the tab names */
    uint16_t tab_cnt;
    uint16_t tab_cur;
    lv_dir_t tab_pos;
} lv_tabview_t;

extern const lv_obj_class_t lv_tabview_class;

/* tab_pos: the side of the tab bar (LV_DIR_TOP, _BOTTOM, _LEFT or _RIGHT); tab_size: its height
 * (or width for a bar at the left or right). */
lv_obj_t * lv_tabview_create(lv_obj_t * parent, lv_dir_t tab_pos, lv_coord_t tab_size);
/* Adds a page and its tab button; the name is copied. */
lv_obj_t * lv_tabview_add_tab(lv_obj_t * tv, const char * name);
void lv_tabview_rename_tab(lv_obj_t * tv, uint32_t tab_id, const char * new_name);
lv_obj_t * lv_tabview_get_content(lv_obj_t * tv);
lv_obj_t * lv_tabview_get_tab_btns(lv_obj_t * tv);
/* Shows a tab; sends no LV_EVENT_VALUE_CHANGED (only the user's choice does). */
void lv_tabview_set_act(lv_obj_t * tv, uint32_t id, lv_anim_enable_t anim_en);
uint16_t lv_tabview_get_tab_act(lv_obj_t * tv);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_TABVIEW */
#endif
