/* Styles: sets of properties with values, transitions between them, and the property list. */
#ifndef LV_STYLE_H
#define LV_STYLE_H

#include "lv_types.h"
#include "lv_area.h"
#include "lv_color.h"
#include "lv_anim.h"
#include "lv_bidi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Styles only hold a font's address; the font layer builds on this one. */
struct _lv_font_t;
typedef struct _lv_font_t lv_font_t;

#define LV_RADIUS_CIRCLE 0x7FFF
/* The default that lv_style_prop_get_default gives for LV_STYLE_TRANSFORM_ZOOM, so an unset zoom
   does not read as the 0 that other numbers fall back to. */
#define LV_IMG_ZOOM_NONE 256
/* Stamped into a style by lv_style_init, and again whenever lv_style_set_prop appends a property. */
#define LV_STYLE_SENTINEL_VALUE 0xAABBCCDD
/* Sizes the stops array of lv_grad_dsc_t, so stops_count must not exceed it; raising it enlarges
   every gradient descriptor. */
#define LV_GRADIENT_MAX_STOPS 2

enum {
    LV_BLEND_MODE_NORMAL,
    LV_BLEND_MODE_ADDITIVE,
    LV_BLEND_MODE_SUBTRACTIVE,
    LV_BLEND_MODE_MULTIPLY,
    LV_BLEND_MODE_REPLACE,
};
/* The enum only supplies constants. Variables use this one-byte type, because the enum's own type
   may be as wide as an int. The other value sets below follow the same pattern. */
typedef uint8_t lv_blend_mode_t;

/* Bit flags: underline and strikethrough together are 0x01 | 0x02 = 0x03. */
enum {
    LV_TEXT_DECOR_NONE = 0x00,
    LV_TEXT_DECOR_UNDERLINE = 0x01,
    LV_TEXT_DECOR_STRIKETHROUGH = 0x02,
};
typedef uint8_t lv_text_decor_t;

/* One bit per side, combined with OR: top and left give 0x02 | 0x04 = 0x06. LV_BORDER_SIDE_FULL is
   the four side bits together, while LV_BORDER_SIDE_INTERNAL lies outside that mask and needs its
   own test. */
enum {
    LV_BORDER_SIDE_NONE = 0x00,
    LV_BORDER_SIDE_BOTTOM = 0x01,
    LV_BORDER_SIDE_TOP = 0x02,
    LV_BORDER_SIDE_LEFT = 0x04,
    LV_BORDER_SIDE_RIGHT = 0x08,
    LV_BORDER_SIDE_FULL = 0x0F,
    LV_BORDER_SIDE_INTERNAL = 0x10,
};
typedef uint8_t lv_border_side_t;

enum {
    LV_GRAD_DIR_NONE = 0x00,
    LV_GRAD_DIR_VER = 0x01,
    LV_GRAD_DIR_HOR = 0x02,
};
typedef uint8_t lv_grad_dir_t;

enum {
    LV_DITHER_NONE,
    LV_DITHER_ORDERED,
    LV_DITHER_ERR_DIFF,
};
typedef uint8_t lv_dither_mode_t;

typedef struct {
    lv_color_t color;
    uint8_t frac;
} lv_gradient_stop_t;

/* A style refers to a gradient by address, through LV_STYLE_BG_GRAD, so the descriptor must live
   as long as any style that points at it. */
typedef struct {
    lv_gradient_stop_t stops[LV_GRADIENT_MAX_STOPS];
    uint8_t stops_count;
    /* Three bits hold 0..7 and the present constants reach 2. A direction or dither constant above
       7 would lose its high bits here. */
    lv_grad_dir_t dir : 3;
    lv_dither_mode_t dither : 3;
} lv_grad_dsc_t;

/* Declared ahead so that the callback type can name the struct. In C, a struct first named inside
   a parameter list would be a separate type, visible only there. */
struct _lv_color_filter_dsc_t;
/* The callback receives its own descriptor, which is how a filter reaches user_data, and returns
   the colour to use in place of the one passed in. */
typedef lv_color_t (*lv_color_filter_cb_t)(const struct _lv_color_filter_dsc_t *, lv_color_t, lv_opa_t);
/* Styles keep only the address of a filter, under LV_STYLE_COLOR_FILTER_DSC, so it must not be a
   local that goes away before the style does. */
typedef struct _lv_color_filter_dsc_t {
    lv_color_filter_cb_t filter_cb;
    void * user_data;
} lv_color_filter_dsc_t;

/* Clears user_data as well as setting the callback, so user data has to be assigned after this
   call, not before it. */
void lv_color_filter_dsc_init(lv_color_filter_dsc_t * dsc, lv_color_filter_cb_t cb);

/* The union has no tag: the property id decides which member is valid, as the last column of
   _LV_STYLE_PROP_LIST records. Reading LV_STYLE_BG_COLOR through num, for example, would give the
   bits of a colour and not a number. */
typedef union {
    int32_t num;
    const void * ptr;
    lv_color_t color;
} lv_style_value_t;

/* Property ids; the flags of a property are looked up, not encoded in the id. */
enum {
    /* Not a property: lv_style_set_prop ignores it, and lv_style_register_prop returns it when no
       id is left. */
    LV_STYLE_PROP_INV = 0,

    /* Ids are laid out in blocks that start at multiples of 16, the span of one has_group bit.
       Related properties share a block, so a style that only sets padding (16..21) is passed over
       at once when a background property (32..44) is looked up. Free ids inside a block can take
       new properties without renumbering the others. */
    LV_STYLE_WIDTH = 1,
    LV_STYLE_MIN_WIDTH = 2,
    LV_STYLE_MAX_WIDTH = 3,
    LV_STYLE_HEIGHT = 4,
    LV_STYLE_MIN_HEIGHT = 5,
    LV_STYLE_MAX_HEIGHT = 6,
    LV_STYLE_X = 7,
    LV_STYLE_Y = 8,
    LV_STYLE_ALIGN = 9,
    LV_STYLE_TRANSFORM_WIDTH = 10,
    LV_STYLE_TRANSFORM_HEIGHT = 11,
    LV_STYLE_TRANSLATE_X = 12,
    LV_STYLE_TRANSLATE_Y = 13,
    LV_STYLE_TRANSFORM_ZOOM = 14,
    LV_STYLE_TRANSFORM_ANGLE = 15,

    LV_STYLE_PAD_TOP = 16,
    LV_STYLE_PAD_BOTTOM = 17,
    LV_STYLE_PAD_LEFT = 18,
    LV_STYLE_PAD_RIGHT = 19,
    LV_STYLE_PAD_ROW = 20,
    LV_STYLE_PAD_COLUMN = 21,

    LV_STYLE_BG_COLOR = 32,
    LV_STYLE_BG_OPA = 33,
    LV_STYLE_BG_GRAD_COLOR = 34,
    LV_STYLE_BG_GRAD_DIR = 35,
    LV_STYLE_BG_MAIN_STOP = 36,
    LV_STYLE_BG_GRAD_STOP = 37,
    LV_STYLE_BG_GRAD = 38,
    LV_STYLE_BG_DITHER_MODE = 39,
    LV_STYLE_BG_IMG_SRC = 40,
    LV_STYLE_BG_IMG_OPA = 41,
    LV_STYLE_BG_IMG_RECOLOR = 42,
    LV_STYLE_BG_IMG_RECOLOR_OPA = 43,
    LV_STYLE_BG_IMG_TILED = 44,

    LV_STYLE_BORDER_COLOR = 48,
    LV_STYLE_BORDER_OPA = 49,
    LV_STYLE_BORDER_WIDTH = 50,
    LV_STYLE_BORDER_SIDE = 51,
    LV_STYLE_BORDER_POST = 52,
    LV_STYLE_OUTLINE_WIDTH = 53,
    LV_STYLE_OUTLINE_COLOR = 54,
    LV_STYLE_OUTLINE_OPA = 55,
    LV_STYLE_OUTLINE_PAD = 56,

    LV_STYLE_SHADOW_WIDTH = 64,
    LV_STYLE_SHADOW_OFS_X = 65,
    LV_STYLE_SHADOW_OFS_Y = 66,
    LV_STYLE_SHADOW_SPREAD = 67,
    LV_STYLE_SHADOW_COLOR = 68,
    LV_STYLE_SHADOW_OPA = 69,
    LV_STYLE_IMG_OPA = 70,
    LV_STYLE_IMG_RECOLOR = 71,
    LV_STYLE_IMG_RECOLOR_OPA = 72,
    LV_STYLE_LINE_WIDTH = 73,
    LV_STYLE_LINE_DASH_WIDTH = 74,
    LV_STYLE_LINE_DASH_GAP = 75,
    LV_STYLE_LINE_ROUNDED = 76,
    LV_STYLE_LINE_COLOR = 77,
    LV_STYLE_LINE_OPA = 78,

    LV_STYLE_ARC_WIDTH = 80,
    LV_STYLE_ARC_ROUNDED = 81,
    LV_STYLE_ARC_COLOR = 82,
    LV_STYLE_ARC_OPA = 83,
    LV_STYLE_ARC_IMG_SRC = 84,
    LV_STYLE_TEXT_COLOR = 85,
    LV_STYLE_TEXT_OPA = 86,
    LV_STYLE_TEXT_FONT = 87,
    LV_STYLE_TEXT_LETTER_SPACE = 88,
    LV_STYLE_TEXT_LINE_SPACE = 89,
    LV_STYLE_TEXT_DECOR = 90,
    LV_STYLE_TEXT_ALIGN = 91,

    LV_STYLE_RADIUS = 96,
    LV_STYLE_CLIP_CORNER = 97,
    LV_STYLE_OPA = 98,
    LV_STYLE_COLOR_FILTER_DSC = 99,
    LV_STYLE_COLOR_FILTER_OPA = 100,
    LV_STYLE_ANIM = 101,
    LV_STYLE_ANIM_TIME = 102,
    LV_STYLE_ANIM_SPEED = 103,
    LV_STYLE_TRANSITION = 104,
    LV_STYLE_BLEND_MODE = 105,
    LV_STYLE_LAYOUT = 106,
    LV_STYLE_BASE_DIR = 107,

    /* The fixed end of the built-in range, not the highest id in use. As 111 >> 4 is 6, registered
       ids begin at 112 in group 7. A built-in id above this bound would be taken for a registered
       one by lv_style_prop_get_flags. */
    _LV_STYLE_LAST_BUILT_IN_PROP = 111,
    /* Comes to 112, counting id 0 and the gaps, so it is the length of a table indexed by built-in
       id and not the number of properties. */
    _LV_STYLE_NUM_BUILT_IN_PROPS = _LV_STYLE_LAST_BUILT_IN_PROP + 1,

    /* The top of the 16-bit range, far above the last id that registration can hand out (111 + 64
       = 175), so neither name collides with a real property. */
    LV_STYLE_PROP_ANY = 0xFFFF,
    _LV_STYLE_PROP_CONST = 0xFFFF,
};
typedef uint16_t lv_style_prop_t;

/* Flags of a property, from lv_style_prop_get_flags(). */
#define LV_STYLE_PROP_INHERIT (1 << 0)
/* Carried by transforms, outlines and shadows, which can paint beyond the object's own area. */
#define LV_STYLE_PROP_EXT_DRAW (1 << 1)
/* Carried by properties that change size or position, such as width, padding and border width, and
   by text font, spacing and alignment, since those change the room text takes or where it sits. */
#define LV_STYLE_PROP_LAYOUT_REFR (1 << 2)
/* Among the built-in properties only the two translate offsets carry this, together with
   LV_STYLE_PROP_LAYOUT_REFR. */
#define LV_STYLE_PROP_PARENT_LAYOUT_REFR (1 << 3)
/* No built-in property carries this bit; a registered one has it if the flag passed to
   lv_style_register_prop contains it. */
#define LV_STYLE_PROP_LAYER_REFR (1 << 4)

/* lv_style_get_prop answers with the first two only. Compare against the named values:
   LV_STYLE_RES_INHERIT is non-zero as well, so a bare truth test would take it for a found value. */
typedef enum {
    LV_STYLE_RES_NOT_FOUND,
    LV_STYLE_RES_FOUND,
    LV_STYLE_RES_INHERIT,
} lv_style_res_t;

/* Tells which properties are animated when they change, and how. A style holds the address of this
   descriptor, and the descriptor holds the address of its props array, so both must outlive the
   styles that use them. */
typedef struct _lv_style_transition_dsc_t {
    const lv_style_prop_t * props;
    void * user_data;
    lv_anim_path_cb_t path_xcb;
    uint32_t time;
    uint32_t delay;
} lv_style_transition_dsc_t;

/* One entry of a style's array. On a 64-bit target the pointer in the union forces 8-byte
   alignment, so a pair takes 16 bytes although the id needs 2, and a style with 4 properties asks
   lv_mem for 64 bytes. */
typedef struct {
    lv_style_prop_t prop;
    lv_style_value_t value;
} lv_style_const_prop_t;

/* Owns its property array, so it must not be copied by plain assignment: both copies would hold
   the same props pointer, and resetting both would free the array twice. To duplicate a style,
   initialise a new one and set the properties on it. */
typedef struct {
    uint32_t sentinel;
    /* Array of prop_cnt (property, value) pairs, owned by the style. */
    lv_style_const_prop_t * props;
    uint16_t prop1;
    /* May only have a bit clear when no property of that group is in props; otherwise
       lv_style_get_prop would miss a property that is there. Code that edits props directly has to
       update this mask too. */
    uint8_t has_group;
    /* Eight bits wide, which limits a style to 255 different properties. */
    uint8_t prop_cnt;
} lv_style_t;

/* has_group holds one bit per group of sixteen property numbers (custom ones share the last),
 * so a look-up passes over the many styles that set nothing near the property. */
static inline uint8_t lv_style_prop_group_bit(lv_style_prop_t prop)
{
    /* LV_STYLE_TEXT_COLOR is 85, and 85 >> 4 = 5 gives bit 0x20. Registered ids start at 112,
       group 7, and id 130 would be group 8, so it is capped to 7 and also gives 0x80. */
    const uint32_t group = (uint32_t)prop >> 4;
    return (uint8_t)(1u << (group < 7 ? group : 7));
}

/* Has to run before any other call on a style, since those read prop_cnt and props. On a style
   that already holds properties it drops the array without freeing it; use lv_style_reset there. */
void lv_style_init(lv_style_t * style);
/* Frees the properties and leaves the style initialised and empty, ready for reuse. It frees
   whatever props points at, so the style must have been initialised before. */
void lv_style_reset(lv_style_t * style);
/* Hands out the next free id and stores flag, a mix of the LV_STYLE_PROP_ bits above, for
   lv_style_prop_get_flags. There is no way to give an id back, so register once and keep the
   result; after 64 registrations the answer is LV_STYLE_PROP_INV. */
lv_style_prop_t lv_style_register_prop(uint8_t flag);
/* A count from 0 to 64, despite the return type, and not an id; the highest registered id is
   _LV_STYLE_LAST_BUILT_IN_PROP plus this count. */
lv_style_prop_t lv_style_get_num_custom_props(void);
/* False means the style did not hold the property, and nothing was changed. */
bool lv_style_remove_prop(lv_style_t * style, lv_style_prop_t prop);
/* Adds the property or replaces its value. Nothing reports failure: the call is silently dropped
   for LV_STYLE_PROP_INV, when a full style would need another entry, or when memory is refused.
   Call lv_style_get_prop afterwards where it matters. */
void lv_style_set_prop(lv_style_t * style, lv_style_prop_t prop, lv_style_value_t value);
/* Looks in this one style only, without inheritance or defaults. *value is written only on
   LV_STYLE_RES_FOUND, so do not read it after any other result unless it was set beforehand. */
lv_style_res_t lv_style_get_prop(const lv_style_t * style, lv_style_prop_t prop, lv_style_value_t * value);
/* Same contract as lv_style_get_prop, to which it simply forwards. */
static inline lv_style_res_t lv_style_get_prop_inlined(const lv_style_t * style, lv_style_prop_t prop,
                                                       lv_style_value_t * value)
{
    return lv_style_get_prop(style, prop, value);
}
/* Also true for a style whose properties have all been removed, not just for a new one. */
bool lv_style_is_empty(const lv_style_t * style);
/* Consults no style: the answer depends on the id alone, and registered properties get 0 or NULL. */
lv_style_value_t lv_style_prop_get_default(lv_style_prop_t prop);
/* Gives a mix of the LV_STYLE_PROP_ bits, or 0 for a property without flags and for an id that was
   never registered. */
uint8_t lv_style_prop_get_flags(lv_style_prop_t prop);
/* True for properties whose value is inherited from the parent when no style sets it. */
bool lv_style_prop_is_inherited(lv_style_prop_t prop);
/* Overwrites the whole descriptor and stores props as a pointer without copying the array, so a
   local array would dangle once its function returns. */
void lv_style_transition_dsc_init(lv_style_transition_dsc_t * tr, const lv_style_prop_t props[],
                                  lv_anim_path_cb_t path_cb, uint32_t time, uint32_t delay, void * user_data);

/* name, ID, C type, value member (num, color or ptr) */
#define _LV_STYLE_PROP_LIST(_F)                                                                                        \
    _F(width, WIDTH, lv_coord_t, num)                                                                                  \
    _F(min_width, MIN_WIDTH, lv_coord_t, num)                                                                          \
    _F(max_width, MAX_WIDTH, lv_coord_t, num)                                                                          \
    _F(height, HEIGHT, lv_coord_t, num)                                                                                \
    _F(min_height, MIN_HEIGHT, lv_coord_t, num)                                                                        \
    _F(max_height, MAX_HEIGHT, lv_coord_t, num)                                                                        \
    _F(x, X, lv_coord_t, num)                                                                                          \
    _F(y, Y, lv_coord_t, num)                                                                                          \
    _F(align, ALIGN, lv_align_t, num)                                                                                  \
    _F(transform_width, TRANSFORM_WIDTH, lv_coord_t, num)                                                              \
    _F(transform_height, TRANSFORM_HEIGHT, lv_coord_t, num)                                                            \
    _F(translate_x, TRANSLATE_X, lv_coord_t, num)                                                                      \
    _F(translate_y, TRANSLATE_Y, lv_coord_t, num)                                                                      \
    _F(transform_zoom, TRANSFORM_ZOOM, lv_coord_t, num)                                                                \
    _F(transform_angle, TRANSFORM_ANGLE, lv_coord_t, num)                                                              \
    _F(pad_top, PAD_TOP, lv_coord_t, num)                                                                              \
    _F(pad_bottom, PAD_BOTTOM, lv_coord_t, num)                                                                        \
    _F(pad_left, PAD_LEFT, lv_coord_t, num)                                                                            \
    _F(pad_right, PAD_RIGHT, lv_coord_t, num)                                                                          \
    _F(pad_row, PAD_ROW, lv_coord_t, num)                                                                              \
    _F(pad_column, PAD_COLUMN, lv_coord_t, num)                                                                        \
    _F(bg_color, BG_COLOR, lv_color_t, color)                                                                          \
    _F(bg_opa, BG_OPA, lv_opa_t, num)                                                                                  \
    _F(bg_grad_color, BG_GRAD_COLOR, lv_color_t, color)                                                                \
    _F(bg_grad_dir, BG_GRAD_DIR, lv_grad_dir_t, num)                                                                   \
    _F(bg_main_stop, BG_MAIN_STOP, lv_coord_t, num)                                                                    \
    _F(bg_grad_stop, BG_GRAD_STOP, lv_coord_t, num)                                                                    \
    _F(bg_grad, BG_GRAD, const lv_grad_dsc_t *, ptr)                                                                   \
    _F(bg_dither_mode, BG_DITHER_MODE, lv_dither_mode_t, num)                                                          \
    _F(bg_img_src, BG_IMG_SRC, const void *, ptr)                                                                      \
    _F(bg_img_opa, BG_IMG_OPA, lv_opa_t, num)                                                                          \
    _F(bg_img_recolor, BG_IMG_RECOLOR, lv_color_t, color)                                                              \
    _F(bg_img_recolor_opa, BG_IMG_RECOLOR_OPA, lv_opa_t, num)                                                          \
    _F(bg_img_tiled, BG_IMG_TILED, bool, num)                                                                          \
    _F(border_color, BORDER_COLOR, lv_color_t, color)                                                                  \
    _F(border_opa, BORDER_OPA, lv_opa_t, num)                                                                          \
    _F(border_width, BORDER_WIDTH, lv_coord_t, num)                                                                    \
    _F(border_side, BORDER_SIDE, lv_border_side_t, num)                                                                \
    _F(border_post, BORDER_POST, bool, num)                                                                            \
    _F(outline_width, OUTLINE_WIDTH, lv_coord_t, num)                                                                  \
    _F(outline_color, OUTLINE_COLOR, lv_color_t, color)                                                                \
    _F(outline_opa, OUTLINE_OPA, lv_opa_t, num)                                                                        \
    _F(outline_pad, OUTLINE_PAD, lv_coord_t, num)                                                                      \
    _F(shadow_width, SHADOW_WIDTH, lv_coord_t, num)                                                                    \
    _F(shadow_ofs_x, SHADOW_OFS_X, lv_coord_t, num)                                                                    \
    _F(shadow_ofs_y, SHADOW_OFS_Y, lv_coord_t, num)                                                                    \
    _F(shadow_spread, SHADOW_SPREAD, lv_coord_t, num)                                                                  \
    _F(shadow_color, SHADOW_COLOR, lv_color_t, color)                                                                  \
    _F(shadow_opa, SHADOW_OPA, lv_opa_t, num)                                                                          \
    _F(img_opa, IMG_OPA, lv_opa_t, num)                                                                                \
    _F(img_recolor, IMG_RECOLOR, lv_color_t, color)                                                                    \
    _F(img_recolor_opa, IMG_RECOLOR_OPA, lv_opa_t, num)                                                                \
    _F(line_width, LINE_WIDTH, lv_coord_t, num)                                                                        \
    _F(line_dash_width, LINE_DASH_WIDTH, lv_coord_t, num)                                                              \
    _F(line_dash_gap, LINE_DASH_GAP, lv_coord_t, num)                                                                  \
    _F(line_rounded, LINE_ROUNDED, bool, num)                                                                          \
    _F(line_color, LINE_COLOR, lv_color_t, color)                                                                      \
    _F(line_opa, LINE_OPA, lv_opa_t, num)                                                                              \
    _F(arc_width, ARC_WIDTH, lv_coord_t, num)                                                                          \
    _F(arc_rounded, ARC_ROUNDED, bool, num)                                                                            \
    _F(arc_color, ARC_COLOR, lv_color_t, color)                                                                        \
    _F(arc_opa, ARC_OPA, lv_opa_t, num)                                                                                \
    _F(arc_img_src, ARC_IMG_SRC, const void *, ptr)                                                                    \
    _F(text_color, TEXT_COLOR, lv_color_t, color)                                                                      \
    _F(text_opa, TEXT_OPA, lv_opa_t, num)                                                                              \
    _F(text_font, TEXT_FONT, const lv_font_t *, ptr)                                                                   \
    _F(text_letter_space, TEXT_LETTER_SPACE, lv_coord_t, num)                                                          \
    _F(text_line_space, TEXT_LINE_SPACE, lv_coord_t, num)                                                              \
    _F(text_decor, TEXT_DECOR, lv_text_decor_t, num)                                                                   \
    _F(text_align, TEXT_ALIGN, lv_text_align_t, num)                                                                   \
    _F(radius, RADIUS, lv_coord_t, num)                                                                                \
    _F(clip_corner, CLIP_CORNER, bool, num)                                                                            \
    _F(opa, OPA, lv_opa_t, num)                                                                                        \
    _F(color_filter_dsc, COLOR_FILTER_DSC, const lv_color_filter_dsc_t *, ptr)                                         \
    _F(color_filter_opa, COLOR_FILTER_OPA, lv_opa_t, num)                                                              \
    _F(anim, ANIM, const lv_anim_t *, ptr)                                                                             \
    _F(anim_time, ANIM_TIME, uint32_t, num)                                                                            \
    _F(anim_speed, ANIM_SPEED, uint32_t, num)                                                                          \
    _F(transition, TRANSITION, const lv_style_transition_dsc_t *, ptr)                                                 \
    _F(blend_mode, BLEND_MODE, lv_blend_mode_t, num)                                                                   \
    _F(layout, LAYOUT, uint16_t, num)                                                                                  \
    _F(base_dir, BASE_DIR, lv_base_dir_t, num)

/* Chosen by token pasting from the last column of the list, so the setter writes the member that
   readers of that property expect. Numbers, enums and bools all pass through int32_t; a bool is
   stored as 0 or 1. */
#define _LV_STYLE_VALUE_num(v, x) (v).num = (int32_t)(x)
#define _LV_STYLE_VALUE_color(v, x) (v).color = (x)
#define _LV_STYLE_VALUE_ptr(v, x) (v).ptr = (const void *)(x)

/* Turns one row of the list into a typed function. The bg_color row, for instance, becomes
   lv_style_set_bg_color(style, lv_color_t), which fills v.color and passes LV_STYLE_BG_COLOR on.
   The typed parameter lets the compiler check pointers before the cast to const void * hides their
   type. */
#define _LV_STYLE_SETTER(name, ID, type, kind)                                                                         \
    static inline void lv_style_set_##name(lv_style_t * style, type value)                                             \
    {                                                                                                                  \
        lv_style_value_t v;                                                                                            \
        _LV_STYLE_VALUE_##kind(v, value);                                                                              \
        lv_style_set_prop(style, LV_STYLE_##ID, v);                                                                    \
    }
/* Generates every single-property setter. A new built-in property needs an id in the enum and a
   row in the list; its flags and any default other than 0 or NULL go into the switches in
   lv_style.cpp. */
_LV_STYLE_PROP_LIST(_LV_STYLE_SETTER)

static inline void lv_style_set_size(lv_style_t * style, lv_coord_t value)
{
    /* Gives width and height the same value, as two separate properties. Either call can be
       dropped on its own when memory is refused, so one may change without the other; this holds
       for the padding helpers below as well. */
    lv_style_set_width(style, value);
    lv_style_set_height(style, value);
}
static inline void lv_style_set_pad_all(lv_style_t * style, lv_coord_t value)
{
    /* Sets the four edges only. The row and column gaps keep their values and are set with
       lv_style_set_pad_gap. */
    lv_style_set_pad_left(style, value);
    lv_style_set_pad_right(style, value);
    lv_style_set_pad_top(style, value);
    lv_style_set_pad_bottom(style, value);
}
static inline void lv_style_set_pad_hor(lv_style_t * style, lv_coord_t value)
{
    lv_style_set_pad_left(style, value);
    lv_style_set_pad_right(style, value);
}
static inline void lv_style_set_pad_ver(lv_style_t * style, lv_coord_t value)
{
    lv_style_set_pad_top(style, value);
    lv_style_set_pad_bottom(style, value);
}
static inline void lv_style_set_pad_gap(lv_style_t * style, lv_coord_t value)
{
    /* Sets the spacing between rows and between columns, and leaves the edge padding alone. */
    lv_style_set_pad_row(style, value);
    lv_style_set_pad_column(style, value);
}

#ifdef __cplusplus
}
#endif
#endif
