#ifndef LV_DRAW_LABEL_LINE_H
#define LV_DRAW_LABEL_LINE_H

/* One line of text whose extent is already known, for widgets that keep their own line layout:
 * no line breaking, no recolouring, selection or decoration. */

#include "lv_draw.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Draws the len bytes at txt (a line end among them draws nothing) from (x, y), the line's top
 * left, in dsc's font, colour, opacity and letter spacing. */
void _lv_draw_label_line(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, int32_t x, int32_t y,
                         const char * txt, uint32_t len);

#ifdef __cplusplus
}
#endif
#endif
