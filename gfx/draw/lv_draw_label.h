/* Text drawing: one or more lines in a font, with alignment, recolouring and decoration. */
#ifndef LV_DRAW_LABEL_H
#define LV_DRAW_LABEL_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "font/lv_font.h"
#include "font/lv_txt.h"
#include "misc/lv_style.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LV_DRAW_LABEL_NO_TXT_SEL (0xFFFF)

struct _lv_draw_ctx_t;

typedef struct {
    const lv_font_t * font;
    uint32_t sel_start;
    uint32_t sel_end;
    lv_color_t color;
    lv_color_t sel_color;
    lv_color_t sel_bg_color;
    lv_coord_t line_space;
    lv_coord_t letter_space;
    lv_coord_t ofs_x;
    lv_coord_t ofs_y;
    lv_opa_t opa;
    lv_base_dir_t bidi_dir;
    lv_text_align_t align;
    lv_text_flag_t flag;
    lv_text_decor_t decor : 3;
    lv_blend_mode_t blend_mode : 3;
} lv_draw_label_dsc_t;

/* Lets a long text resume from a line near the visible part; this renderer may ignore it. */
typedef struct _lv_draw_label_hint_t {
    int32_t line_start; /* byte index of a line start, -1 when unknown */
    int32_t y; /* y of that line relative to the label's top */
    int32_t coord_y; /* the label's y when the hint was saved */
} lv_draw_label_hint_t;

void lv_draw_label_dsc_init(lv_draw_label_dsc_t * dsc);
void lv_draw_label(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_area_t * coords,
                   const char * txt, lv_draw_label_hint_t * hint);
void lv_draw_letter(struct _lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_point_t * pos_p,
                    uint32_t letter);

#ifdef __cplusplus
}
#endif
#endif
