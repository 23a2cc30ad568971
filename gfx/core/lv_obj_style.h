/* Styles on objects: adding and removing them, local properties, and reading a property as
 * the cascade and inheritance resolve it. */
#ifndef LV_OBJ_STYLE_H
#define LV_OBJ_STYLE_H

#include "misc/lv_types.h"
#include "misc/lv_anim.h"
#include "misc/lv_style.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;

/* One selector packs two values: the low 16 bits hold states and bits 16 to 23 hold the part. For
   example 0x020001 splits into part 0x020000 and state 0x0001. */
typedef uint32_t lv_style_selector_t;

typedef enum {
    _LV_STYLE_STATE_CMP_SAME,
    _LV_STYLE_STATE_CMP_DIFF_REDRAW,
    _LV_STYLE_STATE_CMP_DIFF_DRAW_PAD,
    _LV_STYLE_STATE_CMP_DIFF_LAYOUT,
} _lv_style_state_cmp_t;

void lv_obj_add_style(struct _lv_obj_t * obj, lv_style_t * style, lv_style_selector_t selector);
/* style NULL matches every style; selector LV_PART_ANY | LV_STATE_ANY matches every selector. */
void lv_obj_remove_style(struct _lv_obj_t * obj, lv_style_t * style, lv_style_selector_t selector);
/* The selector works out as 0x0FFFFF, so its state bits read back as 0xFFFF and its part as
   0x0F0000. Together with the NULL style this leaves no filter on either argument, so local styles
   are not singled out to be kept. */
static inline void lv_obj_remove_style_all(struct _lv_obj_t * obj)
{
    lv_obj_remove_style(obj, NULL, 0x0F0000 | 0xFFFF);
}
void lv_obj_report_style_change(lv_style_t * style);
void lv_obj_refresh_style(struct _lv_obj_t * obj, lv_style_selector_t selector, lv_style_prop_t prop);
void lv_obj_enable_style_refresh(bool en);
lv_style_value_t lv_obj_get_style_prop(const struct _lv_obj_t * obj, uint32_t part, lv_style_prop_t prop);
void lv_obj_set_local_style_prop(struct _lv_obj_t * obj, lv_style_prop_t prop, lv_style_value_t value,
                                 lv_style_selector_t selector);
lv_style_res_t lv_obj_get_local_style_prop(struct _lv_obj_t * obj, lv_style_prop_t prop, lv_style_value_t * value,
                                           lv_style_selector_t selector);
bool lv_obj_remove_local_style_prop(struct _lv_obj_t * obj, lv_style_prop_t prop, lv_style_selector_t selector);
void _lv_obj_style_init(void);
void _lv_obj_destruct_style_all(struct _lv_obj_t * obj);
_lv_style_state_cmp_t _lv_obj_style_state_compare(struct _lv_obj_t * obj, lv_state_t state1, lv_state_t state2);
void lv_obj_fade_in(struct _lv_obj_t * obj, uint32_t time, uint32_t delay);
void lv_obj_fade_out(struct _lv_obj_t * obj, uint32_t time, uint32_t delay);
lv_opa_t lv_obj_get_style_opa_recursive(const struct _lv_obj_t * obj, uint32_t part);

/* The mask drops the part before the cast, so a selector of 0x020001 gives state 0x0001. */
static inline lv_state_t lv_obj_style_get_selector_state(lv_style_selector_t selector)
{
    return (lv_state_t)(selector & 0xFFFF);
}
/* The part is masked but not shifted down, so 0x020001 gives 0x020000 and not 2. Bits 24 and up
   are dropped as well. */
static inline uint32_t lv_obj_style_get_selector_part(lv_style_selector_t selector)
{
    return selector & 0xFF0000;
}

/* The accessor macro picks one of these three by pasting the kind (num, color or ptr) onto the
   name, so a new kind of property needs its own reader here. The color reader ignores type because
   the member is returned as it is, while num and ptr are cast. */
#define _LV_OBJ_STYLE_GET_num(v, type) ((type)(v).num)
#define _LV_OBJ_STYLE_GET_color(v, type) ((v).color)
#define _LV_OBJ_STYLE_GET_ptr(v, type) ((type)(v).ptr)

/* Turns one row of the property list into a typed getter and setter. The getter asks
   lv_obj_get_style_prop for the resolved value, whereas the setter wraps the value and writes a
   local property for the given selector only. What is read back can therefore differ from what was
   just set, for instance when the selector names a state the object is not in. */
#define _LV_OBJ_STYLE_ACCESSORS(name, ID, type, kind)                                                                  \
    static inline type lv_obj_get_style_##name(const struct _lv_obj_t * obj, uint32_t part)                            \
    {                                                                                                                  \
        lv_style_value_t v = lv_obj_get_style_prop(obj, part, LV_STYLE_##ID);                                          \
        return _LV_OBJ_STYLE_GET_##kind(v, type);                                                                      \
    }                                                                                                                  \
    static inline void lv_obj_set_style_##name(struct _lv_obj_t * obj, type value, lv_style_selector_t selector)       \
    {                                                                                                                  \
        lv_style_value_t v;                                                                                            \
        _LV_STYLE_VALUE_##kind(v, value);                                                                              \
        lv_obj_set_local_style_prop(obj, LV_STYLE_##ID, v, selector);                                                  \
    }
/* The shorthands below call the generated setters, so this expansion has to come before them. */
_LV_STYLE_PROP_LIST(_LV_OBJ_STYLE_ACCESSORS)

static inline void lv_obj_set_style_pad_all(struct _lv_obj_t * obj, lv_coord_t value, lv_style_selector_t selector)
{
    /* Each side is a separate local property with its own setter call. The gaps between children
       (pad_row and pad_column) are left alone; lv_obj_set_style_pad_gap sets those. */
    lv_obj_set_style_pad_left(obj, value, selector);
    lv_obj_set_style_pad_right(obj, value, selector);
    lv_obj_set_style_pad_top(obj, value, selector);
    lv_obj_set_style_pad_bottom(obj, value, selector);
}
static inline void lv_obj_set_style_pad_hor(struct _lv_obj_t * obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_left(obj, value, selector);
    lv_obj_set_style_pad_right(obj, value, selector);
}
static inline void lv_obj_set_style_pad_ver(struct _lv_obj_t * obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_top(obj, value, selector);
    lv_obj_set_style_pad_bottom(obj, value, selector);
}
static inline void lv_obj_set_style_pad_gap(struct _lv_obj_t * obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_row(obj, value, selector);
    lv_obj_set_style_pad_column(obj, value, selector);
}
static inline void lv_obj_set_style_size(struct _lv_obj_t * obj, lv_coord_t value, lv_style_selector_t selector)
{
    /* Width and height get the same value, so this makes a square; use the two setters apart for
       other shapes. */
    lv_obj_set_style_width(obj, value, selector);
    lv_obj_set_style_height(obj, value, selector);
}

/* The align value of the text with LV_TEXT_ALIGN_AUTO resolved for left-to-right text. */
lv_text_align_t lv_obj_calculate_style_text_align(const struct _lv_obj_t * obj, lv_part_t part, const char * txt);

/* Replaces a zoom of 0 with 1 so that a caller can divide by the result. Other values pass
   unchanged: 256 stays 256. */
static inline lv_coord_t lv_obj_get_style_transform_zoom_safe(const struct _lv_obj_t * obj, uint32_t part)
{
    lv_coord_t zoom = lv_obj_get_style_transform_zoom(obj, part);
    return zoom != 0 ? zoom : 1;
}

#ifdef __cplusplus
}
#endif
#endif
