/* The dropdown widget: a button that opens a list of options. */
#ifndef LV_DROPDOWN_H
#define LV_DROPDOWN_H

#include "lv_widgets_conf.h"

#if LV_USE_DROPDOWN

#if LV_USE_LABEL == 0
#error "LV_USE_DROPDOWN needs LV_USE_LABEL: turn it on in lv_conf.h"
#endif

#include "core/lv_obj.h"
#include "lv_label.h"
#include "misc/lv_timer.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_DROPDOWN_POS_LAST 0xFFFF

typedef struct {
    lv_obj_t obj;
    lv_obj_t * list; /* the open list, NULL while closed */
    const char * text; /* fixed text shown instead of the selected option, or NULL */
    const void * symbol; /* symbol text or image source at the side, NULL for none */
    char * options; /* options separated by '\n' */
    uint16_t option_cnt;
    uint16_t sel_opt_id;
    uint16_t sel_opt_id_orig;
    uint16_t pr_opt_id; /* option under the finger in the list, LV_DROPDOWN_PR_NONE when none */
    lv_dir_t dir : 4;
    uint8_t static_txt : 1;
    uint8_t selected_highlight : 1;
} lv_dropdown_t;

typedef struct {
    lv_obj_t obj;
    lv_obj_t * dropdown;
} lv_dropdown_list_t;

extern const lv_obj_class_t lv_dropdown_class;
extern const lv_obj_class_t lv_dropdownlist_class;

lv_obj_t * lv_dropdown_create(lv_obj_t * parent);

/* The text is not copied: it must outlive the dropdown. NULL shows the selected option again. */
void lv_dropdown_set_text(lv_obj_t * obj, const char * txt);
/* Options separated by '\n'; copied. */
void lv_dropdown_set_options(lv_obj_t * obj, const char * options);
/* Options separated by '\n'; not copied, so they must outlive the dropdown. */
void lv_dropdown_set_options_static(lv_obj_t * obj, const char * options);
/* Inserts one option before position pos (LV_DROPDOWN_POS_LAST or past the end: appends). */
void lv_dropdown_add_option(lv_obj_t * obj, const char * option, uint32_t pos);
void lv_dropdown_clear_options(lv_obj_t * obj);
/* A position past the last option selects the last one. Sends no event. */
void lv_dropdown_set_selected(lv_obj_t * obj, uint16_t sel_opt);
void lv_dropdown_set_dir(lv_obj_t * obj, lv_dir_t dir);
/* A symbol text (for example LV_SYMBOL_DOWN) or an image source; NULL: none, and the text is centred. */
void lv_dropdown_set_symbol(lv_obj_t * obj, const void * symbol);
void lv_dropdown_set_selected_highlight(lv_obj_t * obj, bool en);

lv_obj_t * lv_dropdown_get_list(lv_obj_t * obj);
const char * lv_dropdown_get_text(lv_obj_t * obj);
const char * lv_dropdown_get_options(const lv_obj_t * obj);
uint16_t lv_dropdown_get_selected(const lv_obj_t * obj);
uint16_t lv_dropdown_get_option_cnt(const lv_obj_t * obj);
/* Copies the selected option into buf, cut to buf_size - 1 bytes at a character boundary and
 * terminated; a buf_size of 0 copies it whole. */
void lv_dropdown_get_selected_str(const lv_obj_t * obj, char * buf, uint32_t buf_size);
/* The position of the option equal to option, or -1. */
int32_t lv_dropdown_get_option_index(lv_obj_t * obj, const char * option);
const char * lv_dropdown_get_symbol(lv_obj_t * obj);
bool lv_dropdown_get_selected_highlight(lv_obj_t * obj);
lv_dir_t lv_dropdown_get_dir(const lv_obj_t * obj);

void lv_dropdown_open(lv_obj_t * dropdown_obj);
void lv_dropdown_close(lv_obj_t * obj);
bool lv_dropdown_is_open(lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_DROPDOWN */
#endif
