/* The label widget: text with wrapping, long modes and recolouring. */
#ifndef LV_LABEL_H
#define LV_LABEL_H

#include "lv_widgets_conf.h"

#if LV_USE_LABEL

#include "core/lv_obj.h"
#include "draw/lv_draw_label.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_LABEL_WAIT_CHAR_COUNT 3
#define LV_LABEL_DOT_NUM 3
#define LV_LABEL_POS_LAST 0xFFFF
#define LV_LABEL_TEXT_SELECTION_OFF 0xFFFF

enum {
    LV_LABEL_LONG_WRAP,
    LV_LABEL_LONG_DOT,
    LV_LABEL_LONG_SCROLL,
    LV_LABEL_LONG_SCROLL_CIRCULAR,
    LV_LABEL_LONG_CLIP,
};
typedef uint8_t lv_label_long_mode_t;

typedef struct {
    lv_obj_t obj;
    char * text;
    union {
        char * tmp_ptr;
        char tmp[LV_LABEL_DOT_NUM + 1];
    } dot;
    uint32_t dot_end;
#if LV_LABEL_LONG_TXT_HINT
    lv_draw_label_hint_t hint;
#endif
    lv_point_t offset;
    /* The text's measured size and the wrap width it was measured at (a width of -1: not measured). */
    lv_point_t size_cache;
    lv_coord_t size_cache_w;
    /* Where each laid-out line starts (byte offsets) for that width, so drawing begins at the
     * first visible line; NULL for a text of few lines, which is drawn from its top. */
    uint32_t * line_starts;
    uint32_t line_cnt;
#if LV_LABEL_TEXT_SELECTION
    /* Character indices; LV_LABEL_TEXT_SELECTION_OFF in either: nothing selected. */
    uint32_t sel_start;
    uint32_t sel_end;
#endif
    lv_label_long_mode_t long_mode : 3;
    uint8_t static_txt : 1;
    uint8_t recolor : 1;
    uint8_t expand : 1;
    uint8_t dot_tmp_alloc : 1;
} lv_label_t;

extern const lv_obj_class_t lv_label_class;

lv_obj_t * lv_label_create(lv_obj_t * parent);
/* Copies the text; NULL redraws the current text. */
void lv_label_set_text(lv_obj_t * obj, const char * text);
void lv_label_set_text_fmt(lv_obj_t * obj, const char * fmt, ...);
/* The label keeps the pointer: the text must outlive it. */
void lv_label_set_text_static(lv_obj_t * obj, const char * text);
void lv_label_set_long_mode(lv_obj_t * obj, lv_label_long_mode_t long_mode);
void lv_label_set_recolor(lv_obj_t * obj, bool en);
/* The selection runs from the start character up to, not including, the end one, in either
 * order; it is drawn in the LV_PART_SELECTED background and text colours. Indices past the text
 * select up to its end. */
void lv_label_set_text_sel_start(lv_obj_t * obj, uint32_t index);
void lv_label_set_text_sel_end(lv_obj_t * obj, uint32_t index);
char * lv_label_get_text(const lv_obj_t * obj);
lv_label_long_mode_t lv_label_get_long_mode(const lv_obj_t * obj);
bool lv_label_get_recolor(const lv_obj_t * obj);
uint32_t lv_label_get_text_selection_start(const lv_obj_t * obj);
uint32_t lv_label_get_text_selection_end(const lv_obj_t * obj);
void lv_label_get_letter_pos(const lv_obj_t * obj, uint32_t char_id, lv_point_t * pos);
uint32_t lv_label_get_letter_on(const lv_obj_t * obj, lv_point_t * pos_in);
bool lv_label_is_char_under_pos(const lv_obj_t * obj, lv_point_t * pos);
void lv_label_ins_text(lv_obj_t * obj, uint32_t pos, const char * txt);
void lv_label_cut_text(lv_obj_t * obj, uint32_t pos, uint32_t cnt);

#ifdef __cplusplus
}
#endif

#endif /* LV_USE_LABEL */
#endif
