#ifndef LV_TXT_LINES_H
#define LV_TXT_LINES_H

/* Lines of a long text that breaks only at newlines, measured from a table of letter-pair
 * widths built for the call instead of a glyph look-up per letter. Internal to the widgets
 * that hold such texts. */

#include "lv_txt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Called with each line's first byte; returning false stops the walk. */
typedef bool (*lv_txt_line_cb_t)(void * ctx, uint32_t line_start);

/* Walks the lines of text as _lv_txt_get_next_line breaks them with no width limit and without
 * recolouring, calling cb for each line start, and gives the widest line's width. Returns
 * false when the text needs the general walk (a carriage return, a font whose newline glyph has
 * a width) or cb stopped it; cb may have been called by then. */
bool _lv_txt_unwrapped_lines(const char * text, const lv_font_t * font, lv_coord_t letter_space, lv_txt_line_cb_t cb,
                             void * ctx, int32_t * max_w);

/* While a table is active (one at a time), the text functions measure pairs of ASCII letters of
 * that font from it instead of looking each glyph up: for laying out a long text. Returns false
 * when no table was made (one is active already, or memory ran out); end only after a begin that
 * returned true. */
bool _lv_txt_pair_widths_begin(const lv_font_t * font);
void _lv_txt_pair_widths_end(void);
/* lv_font_get_glyph_width, from the active table where it can. */
uint16_t _lv_txt_glyph_width(const lv_font_t * font, uint32_t letter, uint32_t letter_next);

#ifdef __cplusplus
}
#endif
#endif
