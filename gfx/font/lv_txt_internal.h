#ifndef LV_TXT_INTERNAL_H
#define LV_TXT_INTERNAL_H

/* Text measuring that goes on from a recolour state, so that a coloured part broken over
 * lines measures and draws the same. Internal to the font and draw layers. */

#include "lv_txt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* As _lv_txt_get_next_line, starting in *state; *state becomes the state after the line. */
uint32_t _lv_txt_get_next_line_in(const char * txt, const lv_font_t * font, lv_coord_t letter_space,
                                  lv_coord_t max_width, lv_coord_t * used_width, lv_text_flag_t flag,
                                  _lv_txt_cmd_state_t * state);

/* As lv_txt_get_width, starting in state. */
lv_coord_t _lv_txt_get_width_in(const char * txt, uint32_t length, const lv_font_t * font, lv_coord_t letter_space,
                                lv_text_flag_t flag, _lv_txt_cmd_state_t state);

#ifdef __cplusplus
}
#endif
#endif
