/* The text area: editable text with a cursor, one-line and password modes. */
#ifndef LV_TEXTAREA_H
#define LV_TEXTAREA_H

#include "lv_widgets_conf.h"

#if LV_USE_TEXTAREA

#if LV_USE_LABEL == 0
#error "LV_USE_TEXTAREA needs LV_USE_LABEL: turn it on in lv_conf.h"
#endif

#include "core/lv_obj.h"
#include "lv_label.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_TEXTAREA_CURSOR_LAST (0x7FFF)
#define LV_PART_TEXTAREA_PLACEHOLDER LV_PART_CUSTOM_FIRST

typedef struct {
    lv_obj_t obj;
    lv_obj_t * label; /* shows the text (bullets in password mode) */
    char * placeholder_txt; /* shown while the text is empty, or NULL */
    char * pwd_tmp; /* the real text in password mode */
    const char * accepted_chars;
    uint32_t max_length; /* in characters, 0: no limit */
    uint16_t pwd_show_time; /* ms a typed character stays readable in password mode */
    struct {
        lv_coord_t valid_x; /* the x a move up or down keeps to */
        uint32_t pos; /* character index the cursor stands before */
        lv_area_t area; /* relative to the text area */
        uint32_t txt_byte_pos;
        uint8_t show : 1; /* the blink's visible phase */
        uint8_t click_pos : 1; /* a press moves the cursor */
    } cursor;
#if LV_LABEL_TEXT_SELECTION
    uint32_t sel_start; /* where the drag began (character index) */
    uint32_t sel_end; /* where it is now */
    uint8_t text_sel_in_prog : 1; /* a press-and-drag is selecting */
    uint8_t text_sel_en : 1; /* a press-and-drag selects */
    uint8_t sel_saved_chain : 2; /* the scroll chaining switched off while selecting */
#endif
    uint8_t pwd_mode : 1;
    uint8_t one_line : 1;
} lv_textarea_t;

extern const lv_obj_class_t lv_textarea_class;

lv_obj_t * lv_textarea_create(lv_obj_t * parent);

/* Inserts at the cursor, sending LV_EVENT_INSERT first (a handler may replace the text with
 * lv_textarea_set_insert_replace) and LV_EVENT_VALUE_CHANGED after. Characters that are not
 * accepted or beyond the maximum length are left out. In one-line mode a new line sends
 * LV_EVENT_READY instead. */
void lv_textarea_add_char(lv_obj_t * obj, uint32_t c);
void lv_textarea_add_text(lv_obj_t * obj, const char * txt);
/* Deletes the character before the cursor. */
void lv_textarea_del_char(lv_obj_t * obj);
/* Deletes the character after the cursor. */
void lv_textarea_del_char_forward(lv_obj_t * obj);

void lv_textarea_set_text(lv_obj_t * obj, const char * txt);
void lv_textarea_set_placeholder_text(lv_obj_t * obj, const char * txt);
/* LV_TEXTAREA_CURSOR_LAST: after the last character; negative: counted from the end. */
void lv_textarea_set_cursor_pos(lv_obj_t * obj, int32_t pos);
void lv_textarea_set_cursor_click_pos(lv_obj_t * obj, bool en);
/* In password mode the label shows bullets; typed characters stay readable for the show time. */
void lv_textarea_set_password_mode(lv_obj_t * obj, bool en);
void lv_textarea_set_password_show_time(lv_obj_t * obj, uint16_t time);
void lv_textarea_set_one_line(lv_obj_t * obj, bool en);
/* Only these characters are taken; NULL: any. Not copied. */
void lv_textarea_set_accepted_chars(lv_obj_t * obj, const char * list);
void lv_textarea_set_max_length(lv_obj_t * obj, uint32_t num);
/* From an LV_EVENT_INSERT handler: insert txt instead ("" inserts nothing). Not copied. */
void lv_textarea_set_insert_replace(lv_obj_t * obj, const char * txt);
void lv_textarea_set_align(lv_obj_t * obj, lv_text_align_t align);
/* With text selection on, a press-and-drag over the text selects the characters under it and a
 * new press drops the selection. Typing, deleting or a new text drops it too, without deleting
 * the selected characters. */
void lv_textarea_set_text_selection(lv_obj_t * obj, bool en);

const char * lv_textarea_get_text(const lv_obj_t * obj);
const char * lv_textarea_get_placeholder_text(lv_obj_t * obj);
lv_obj_t * lv_textarea_get_label(const lv_obj_t * obj);
uint32_t lv_textarea_get_cursor_pos(const lv_obj_t * obj);
bool lv_textarea_get_cursor_click_pos(lv_obj_t * obj);
bool lv_textarea_get_password_mode(const lv_obj_t * obj);
uint16_t lv_textarea_get_password_show_time(lv_obj_t * obj);
bool lv_textarea_get_one_line(const lv_obj_t * obj);
const char * lv_textarea_get_accepted_chars(lv_obj_t * obj);
uint32_t lv_textarea_get_max_length(lv_obj_t * obj);
bool lv_textarea_get_text_selection(lv_obj_t * obj);
bool lv_textarea_text_is_selected(const lv_obj_t * obj);
void lv_textarea_clear_selection(lv_obj_t * obj);

void lv_textarea_cursor_right(lv_obj_t * obj);
void lv_textarea_cursor_left(lv_obj_t * obj);
void lv_textarea_cursor_down(lv_obj_t * obj);
void lv_textarea_cursor_up(lv_obj_t * obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_TEXTAREA */
#endif
