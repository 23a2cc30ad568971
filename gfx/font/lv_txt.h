#ifndef LV_TXT_H
#define LV_TXT_H

/* Measuring, wrapping and walking UTF-8 text. */

#include <stdarg.h>
#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "misc/lv_bidi.h"
#include "misc/lv_style.h"
#include "lv_font.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_TXT_BREAK_CHARS
#define LV_TXT_BREAK_CHARS " ,.;:-_"
#endif
#ifndef LV_TXT_LINE_BREAK_LONG_LEN
#define LV_TXT_LINE_BREAK_LONG_LEN 0
#endif
#ifndef LV_TXT_LINE_BREAK_LONG_PRE_MIN_LEN
#define LV_TXT_LINE_BREAK_LONG_PRE_MIN_LEN 3
#endif
#ifndef LV_TXT_LINE_BREAK_LONG_POST_MIN_LEN
#define LV_TXT_LINE_BREAK_LONG_POST_MIN_LEN 3
#endif
#ifndef LV_TXT_COLOR_CMD
#define LV_TXT_COLOR_CMD "#"
#endif

#define LV_TXT_ENC_ASCII 2

#define _LV_TXT_ENC_UTF8 1

enum {
    LV_TEXT_FLAG_NONE = 0x00,
    LV_TEXT_FLAG_RECOLOR = 0x01, /* "#RRGGBB text#" changes the colour of text */
    LV_TEXT_FLAG_EXPAND = 0x02, /* never wrap */
    LV_TEXT_FLAG_FIT = 0x04, /* the max width is the text's own width */
};
typedef uint8_t lv_text_flag_t;

enum {
    _LV_TXT_CMD_STATE_WAIT, /* outside a recolour command */
    _LV_TXT_CMD_STATE_PAR, /* reading the colour */
    _LV_TXT_CMD_STATE_IN, /* inside the coloured text */
};
typedef uint8_t _lv_txt_cmd_state_t;

void lv_txt_get_size(lv_point_t * size_res, const char * text, const lv_font_t * font, lv_coord_t letter_space,
                     lv_coord_t line_space, lv_coord_t max_width, lv_text_flag_t flag);

/* Byte length of the first line of txt (its break character or newline included) that fits in
 * max_width; the line's width goes to used_width when that is not NULL. */
uint32_t _lv_txt_get_next_line(const char * txt, const lv_font_t * font, lv_coord_t letter_space, lv_coord_t max_width,
                               lv_coord_t * used_width, lv_text_flag_t flag);

lv_coord_t lv_txt_get_width(const char * txt, uint32_t length, const lv_font_t * font, lv_coord_t letter_space,
                            lv_text_flag_t flag);

/* Advances the recolour parser by one character; true when c is part of a command and is not drawn. */
bool _lv_txt_is_cmd(_lv_txt_cmd_state_t * state, uint32_t c);

/* Reads the six hex digits after LV_TXT_COLOR_CMD; false when they are not a colour. */
bool _lv_txt_parse_recolor(const char * hex, lv_color_t * color);

void _lv_txt_ins(char * txt_buf, uint32_t pos, const char * ins_txt);
void _lv_txt_cut(char * txt, uint32_t pos, uint32_t len);
char * _lv_txt_set_text_vfmt(const char * fmt, va_list ap);
void _lv_txt_encoded_letter_next_2(const char * txt, uint32_t * letter, uint32_t * letter_next, uint32_t * ofs);

static inline bool _lv_txt_is_marker(uint32_t letter)
{
    if(letter < 32) return true;
    if(letter >= 0x7F && letter < 0xA0) return true; /* C1 control characters */
    if(letter == 0x200C || letter == 0x200D) return true; /* zero-width (non-)joiner */
    return false;
}

extern uint8_t (*_lv_txt_encoded_size)(const char *);
extern uint32_t (*_lv_txt_unicode_to_encoded)(uint32_t);
extern uint32_t (*_lv_txt_encoded_conv_wc)(uint32_t c);
extern uint32_t (*_lv_txt_encoded_next)(const char *, uint32_t *);
extern uint32_t (*_lv_txt_encoded_prev)(const char *, uint32_t *);
extern uint32_t (*_lv_txt_encoded_get_byte_id)(const char *, uint32_t);
extern uint32_t (*_lv_txt_encoded_get_char_id)(const char *, uint32_t);
extern uint32_t (*_lv_txt_get_encoded_length)(const char *);

#ifdef __cplusplus
}
#endif
#endif
