/* The flex layout: rows or columns that wrap, grow and align their children. */
#ifndef LV_FLEX_H
#define LV_FLEX_H

#include "misc/lv_types.h"
#include "misc/lv_style.h"

#if LV_USE_FLEX /* lv_conf.h leaves the flex layout out when 0 */

#ifdef __cplusplus
extern "C" {
#endif

/* Names the flow directions and placements of the flex layout and the functions that store them as
   style properties. The lv_obj_set_flex_ functions are the short way for one object, the
   lv_style_set_ ones fill a style, and the lv_obj_set_style_ ones take a selector. The values end
   up in the properties whose ids are declared below, and the layout reads them back through the
   getters. */
struct _lv_obj_t;

/* Separate bits, so each can be tested alone. A plain row is zero, and a reversed wrapping column
   is 1 + 4 + 8 = 13. */
#define _LV_FLEX_COLUMN (1 << 0)
#define _LV_FLEX_WRAP (1 << 2)
#define _LV_FLEX_REVERSE (1 << 3)

typedef enum {
    /* Zero, and handled by the default branches of the layout code. */
    LV_FLEX_ALIGN_START,
    LV_FLEX_ALIGN_END,
    LV_FLEX_ALIGN_CENTER,
    /* The three spacing values work along the track and between tracks. Across a single track they
       act like START. */
    LV_FLEX_ALIGN_SPACE_EVENLY,
    LV_FLEX_ALIGN_SPACE_AROUND,
    LV_FLEX_ALIGN_SPACE_BETWEEN,
} lv_flex_align_t;

typedef enum {
    LV_FLEX_FLOW_ROW = 0x00,
    LV_FLEX_FLOW_COLUMN = _LV_FLEX_COLUMN,
    LV_FLEX_FLOW_ROW_WRAP = LV_FLEX_FLOW_ROW | _LV_FLEX_WRAP,
    LV_FLEX_FLOW_ROW_REVERSE = LV_FLEX_FLOW_ROW | _LV_FLEX_REVERSE,
    LV_FLEX_FLOW_ROW_WRAP_REVERSE = LV_FLEX_FLOW_ROW | _LV_FLEX_WRAP | _LV_FLEX_REVERSE,
    LV_FLEX_FLOW_COLUMN_WRAP = LV_FLEX_FLOW_COLUMN | _LV_FLEX_WRAP,
    LV_FLEX_FLOW_COLUMN_REVERSE = LV_FLEX_FLOW_COLUMN | _LV_FLEX_REVERSE,
    LV_FLEX_FLOW_COLUMN_WRAP_REVERSE = LV_FLEX_FLOW_COLUMN | _LV_FLEX_WRAP | _LV_FLEX_REVERSE,
} lv_flex_flow_t;

/* Variables, not constants: they are filled in at run time and cannot serve as case labels or in
   static initialisers that need the final id. */
extern uint16_t LV_LAYOUT_FLEX;
extern lv_style_prop_t LV_STYLE_FLEX_FLOW;
extern lv_style_prop_t LV_STYLE_FLEX_MAIN_PLACE;
extern lv_style_prop_t LV_STYLE_FLEX_CROSS_PLACE;
extern lv_style_prop_t LV_STYLE_FLEX_TRACK_PLACE;
extern lv_style_prop_t LV_STYLE_FLEX_GROW;

/* Registers the flex layout and its style properties; lv_init does it. */
void lv_flex_init(void);

/* This and lv_obj_set_flex_align also select the flex layout for the object. */
void lv_obj_set_flex_flow(struct _lv_obj_t * obj, lv_flex_flow_t flow);
void lv_obj_set_flex_align(struct _lv_obj_t * obj, lv_flex_align_t main_place, lv_flex_align_t cross_place,
                           lv_flex_align_t track_cross_place);
/* To be called on the child, not on the container. */
void lv_obj_set_flex_grow(struct _lv_obj_t * obj, uint8_t grow);

void lv_style_set_flex_flow(lv_style_t * style, lv_flex_flow_t value);
void lv_style_set_flex_main_place(lv_style_t * style, lv_flex_align_t value);
void lv_style_set_flex_cross_place(lv_style_t * style, lv_flex_align_t value);
void lv_style_set_flex_track_place(lv_style_t * style, lv_flex_align_t value);
void lv_style_set_flex_grow(lv_style_t * style, uint8_t value);
void lv_obj_set_style_flex_flow(struct _lv_obj_t * obj, lv_flex_flow_t value, uint32_t selector);
void lv_obj_set_style_flex_main_place(struct _lv_obj_t * obj, lv_flex_align_t value, uint32_t selector);
void lv_obj_set_style_flex_cross_place(struct _lv_obj_t * obj, lv_flex_align_t value, uint32_t selector);
void lv_obj_set_style_flex_track_place(struct _lv_obj_t * obj, lv_flex_align_t value, uint32_t selector);
void lv_obj_set_style_flex_grow(struct _lv_obj_t * obj, uint8_t value, uint32_t selector);
lv_flex_flow_t lv_obj_get_style_flex_flow(const struct _lv_obj_t * obj, uint32_t part);
lv_flex_align_t lv_obj_get_style_flex_main_place(const struct _lv_obj_t * obj, uint32_t part);
lv_flex_align_t lv_obj_get_style_flex_cross_place(const struct _lv_obj_t * obj, uint32_t part);
lv_flex_align_t lv_obj_get_style_flex_track_place(const struct _lv_obj_t * obj, uint32_t part);
uint8_t lv_obj_get_style_flex_grow(const struct _lv_obj_t * obj, uint32_t part);

#ifdef __cplusplus
}
#endif
#endif /* LV_USE_FLEX */
#endif
