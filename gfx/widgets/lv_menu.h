/* The menu widget: pages with a sidebar and a main area, and a back button. */
#ifndef LV_MENU_H
#define LV_MENU_H

#include "lv_widgets_conf.h"

#if LV_USE_MENU

#if LV_USE_BTN == 0
#error "LV_USE_MENU needs LV_USE_BTN: turn it on in lv_conf.h"
#endif
#if LV_USE_IMG == 0
#error "LV_USE_MENU needs LV_USE_IMG: turn it on in lv_conf.h"
#endif
#if LV_USE_LABEL == 0
#error "LV_USE_MENU needs LV_USE_LABEL: turn it on in lv_conf.h"
#endif
#if LV_USE_FLEX == 0
#error "LV_USE_MENU needs LV_USE_FLEX: turn it on in lv_conf.h"
#endif

#include "core/lv_obj.h"
#include "misc/lv_ll.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    LV_MENU_HEADER_TOP_FIXED, /* the header stays while the page scrolls */
    LV_MENU_HEADER_TOP_UNFIXED, /* the header scrolls away with the page */
    LV_MENU_HEADER_BOTTOM_FIXED,
};
typedef uint8_t lv_menu_mode_header_t;

enum {
    LV_MENU_ROOT_BACK_BTN_DISABLED,
    LV_MENU_ROOT_BACK_BTN_ENABLED,
};
typedef uint8_t lv_menu_mode_root_back_btn_t;

typedef struct {
    lv_obj_t obj;
    lv_obj_t * storage; /* holds the pages not shown */
    lv_obj_t * main; /* the main area: its header and the shown page */
    lv_obj_t * main_page;
    lv_obj_t * main_header;
    lv_obj_t * main_header_back_btn;
    lv_obj_t * main_header_title;
    lv_obj_t * sidebar; /* the sidebar container, NULL until a sidebar page is set */
    lv_obj_t * sidebar_page;
    lv_obj_t * sidebar_header;
    lv_obj_t * sidebar_header_back_btn;
    lv_obj_t * sidebar_header_title;
    lv_obj_t * selected_tab; /* the sidebar entry whose page is shown */
    lv_ll_t history_ll; /* the pages shown in the main area, oldest first */
    uint8_t cur_depth;
    uint8_t prev_depth;
    uint8_t sidebar_generated : 1;
    lv_menu_mode_header_t mode_header : 2;
    lv_menu_mode_root_back_btn_t mode_root_back_btn : 1;
} lv_menu_t;

typedef struct {
    lv_obj_t obj;
    char * title;
} lv_menu_page_t;

extern const lv_obj_class_t lv_menu_class;
extern const lv_obj_class_t lv_menu_page_class;
extern const lv_obj_class_t lv_menu_cont_class;
extern const lv_obj_class_t lv_menu_section_class;
extern const lv_obj_class_t lv_menu_separator_class;
extern const lv_obj_class_t lv_menu_sidebar_cont_class;
extern const lv_obj_class_t lv_menu_main_cont_class;
extern const lv_obj_class_t lv_menu_sidebar_header_cont_class;
extern const lv_obj_class_t lv_menu_main_header_cont_class;

lv_obj_t * lv_menu_create(lv_obj_t * parent);
/* A page of the menu, kept aside until shown. The title is copied; NULL: none. */
lv_obj_t * lv_menu_page_create(lv_obj_t * parent, char * title);
/* A row: flex row, items centred across. */
lv_obj_t * lv_menu_cont_create(lv_obj_t * parent);
/* A rounded group of rows. */
lv_obj_t * lv_menu_section_create(lv_obj_t * parent);
lv_obj_t * lv_menu_separator_create(lv_obj_t * parent);

/* Shows page in the main area and remembers it for the back button; NULL empties the area. */
void lv_menu_set_page(lv_obj_t * obj, lv_obj_t * page);
/* Shows page in a sidebar at the side of the main area; NULL removes the sidebar. */
void lv_menu_set_sidebar_page(lv_obj_t * obj, lv_obj_t * page);
void lv_menu_set_mode_header(lv_obj_t * obj, lv_menu_mode_header_t mode_header);
/* Enabled: a back button also on the first page (in the sidebar's header when there is one). */
void lv_menu_set_mode_root_back_btn(lv_obj_t * obj, lv_menu_mode_root_back_btn_t mode_root_back_btn);
/* A click on obj (or LV_EVENT_CLICKED sent to it) shows page; entries of the sidebar also
 * start a new history and mark themselves checked. */
void lv_menu_set_load_page_event(lv_obj_t * menu, lv_obj_t * obj, lv_obj_t * page);

lv_obj_t * lv_menu_get_cur_main_page(lv_obj_t * obj);
lv_obj_t * lv_menu_get_cur_sidebar_page(lv_obj_t * obj);
lv_obj_t * lv_menu_get_main_header(lv_obj_t * obj);
lv_obj_t * lv_menu_get_main_header_back_btn(lv_obj_t * obj);
lv_obj_t * lv_menu_get_sidebar_header(lv_obj_t * obj);
lv_obj_t * lv_menu_get_sidebar_header_back_btn(lv_obj_t * obj);
/* True when obj is a back button shown on the first page, which has nowhere to go back to. */
bool lv_menu_back_btn_is_root(lv_obj_t * menu, lv_obj_t * obj);
/* Forgets the pages shown before the current one. */
void lv_menu_clear_history(lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_MENU */
#endif
