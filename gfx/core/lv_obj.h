/* The base object: flags, states, parts, creation and the library's start-up and shut-down. */
#ifndef LV_OBJ_H
#define LV_OBJ_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "misc/lv_style.h"
#include "lv_obj_class.h"
#include "lv_event.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_group_t;

/* Parts and states are two unnamed enumerations, as code written for this API expects: in C++20
 * a selector mixing them must convert one side first, so a program that builds here builds
 * against any other implementation of the API too. The stored types stay plain integers. */
enum {
    /* States are single bits in the low 16 bits, so several can hold at once. DEFAULT is zero, so
       lv_obj_has_state is true for it whatever the state. */
    LV_STATE_DEFAULT = 0x0000,
    LV_STATE_CHECKED = 0x0001,
    LV_STATE_FOCUSED = 0x0002,
    LV_STATE_FOCUS_KEY = 0x0004,
    LV_STATE_EDITED = 0x0008,
    LV_STATE_HOVERED = 0x0010,
    LV_STATE_PRESSED = 0x0020,
    LV_STATE_SCROLLED = 0x0040,
    LV_STATE_DISABLED = 0x0080,
    LV_STATE_USER_1 = 0x1000,
    LV_STATE_USER_2 = 0x2000,
    LV_STATE_USER_3 = 0x4000,
    LV_STATE_USER_4 = 0x8000,
    LV_STATE_ANY = 0xFFFF,
};
typedef uint16_t lv_state_t;

enum {
    /* Parts are numbers in bits 16 to 19, not flags: SCROLLBAR | INDICATOR would read as KNOB
       (0x010000 | 0x020000 = 0x030000). A part combines with states instead, as in LV_PART_KNOB |
       LV_STATE_PRESSED = 0x030020. */
    LV_PART_MAIN = 0x000000,
    LV_PART_SCROLLBAR = 0x010000,
    LV_PART_INDICATOR = 0x020000,
    LV_PART_KNOB = 0x030000,
    LV_PART_SELECTED = 0x040000,
    LV_PART_ITEMS = 0x050000,
    LV_PART_TICKS = 0x060000,
    LV_PART_CURSOR = 0x070000,
    /* Custom parts can run from here to 0x0E0000, as 0x0F0000 is taken by LV_PART_ANY. */
    LV_PART_CUSTOM_FIRST = 0x080000,
    LV_PART_ANY = 0x0F0000,
};
typedef uint32_t lv_part_t;

/* One bit for each flag, kept in a 32-bit lv_obj_flag_t so that flags can be combined. */
typedef enum {
    LV_OBJ_FLAG_HIDDEN = (1L << 0),
    LV_OBJ_FLAG_CLICKABLE = (1L << 1),
    LV_OBJ_FLAG_CLICK_FOCUSABLE = (1L << 2),
    LV_OBJ_FLAG_CHECKABLE = (1L << 3),
    LV_OBJ_FLAG_SCROLLABLE = (1L << 4),
    LV_OBJ_FLAG_SCROLL_ELASTIC = (1L << 5),
    LV_OBJ_FLAG_SCROLL_MOMENTUM = (1L << 6),
    LV_OBJ_FLAG_SCROLL_ONE = (1L << 7),
    LV_OBJ_FLAG_SCROLL_CHAIN_HOR = (1L << 8),
    LV_OBJ_FLAG_SCROLL_CHAIN_VER = (1L << 9),
    /* Covers both directions, so lv_obj_has_flag needs both bits; use lv_obj_has_flag_any to test
       for either. */
    LV_OBJ_FLAG_SCROLL_CHAIN = (LV_OBJ_FLAG_SCROLL_CHAIN_HOR | LV_OBJ_FLAG_SCROLL_CHAIN_VER),
    LV_OBJ_FLAG_SCROLL_ON_FOCUS = (1L << 10),
    LV_OBJ_FLAG_SCROLL_WITH_ARROW = (1L << 11),
    LV_OBJ_FLAG_SNAPPABLE = (1L << 12),
    LV_OBJ_FLAG_PRESS_LOCK = (1L << 13),
    LV_OBJ_FLAG_EVENT_BUBBLE = (1L << 14),
    LV_OBJ_FLAG_GESTURE_BUBBLE = (1L << 15),
    LV_OBJ_FLAG_ADV_HITTEST = (1L << 16),
    LV_OBJ_FLAG_IGNORE_LAYOUT = (1L << 17),
    LV_OBJ_FLAG_FLOATING = (1L << 18),
    LV_OBJ_FLAG_OVERFLOW_VISIBLE = (1L << 19),

    /* Passing either layout flag to lv_obj_add_flag or lv_obj_clear_flag marks the object and its
       parent for a new layout. */
    LV_OBJ_FLAG_LAYOUT_1 = (1L << 23),
    LV_OBJ_FLAG_LAYOUT_2 = (1L << 24),

    LV_OBJ_FLAG_WIDGET_1 = (1L << 25),
    LV_OBJ_FLAG_WIDGET_2 = (1L << 26),
    LV_OBJ_FLAG_USER_1 = (1L << 27),
    LV_OBJ_FLAG_USER_2 = (1L << 28),
    LV_OBJ_FLAG_USER_3 = (1L << 29),
    LV_OBJ_FLAG_USER_4 = (1L << 30),
} _lv_obj_flag_t;
typedef uint32_t lv_obj_flag_t;

typedef enum {
    LV_OBJ_DRAW_PART_RECTANGLE,
    LV_OBJ_DRAW_PART_BORDER_POST,
    LV_OBJ_DRAW_PART_SCROLLBAR,
} lv_obj_draw_part_type_t;

enum {
    LV_SCROLLBAR_MODE_OFF,
    LV_SCROLLBAR_MODE_ON,
    LV_SCROLLBAR_MODE_ACTIVE,
    LV_SCROLLBAR_MODE_AUTO,
};
typedef uint8_t lv_scrollbar_mode_t;

enum {
    LV_SCROLL_SNAP_NONE,
    LV_SCROLL_SNAP_START,
    LV_SCROLL_SNAP_END,
    LV_SCROLL_SNAP_CENTER,
};
typedef uint8_t lv_scroll_snap_t;

/* Attributes that only some objects need, allocated on first use. */
typedef struct {
    /* The array belongs to this object and is freed by the base destructor. */
    struct _lv_obj_t ** children;
    uint32_t child_cnt;
    struct _lv_group_t * group_p;

    struct _lv_event_dsc_t * event_dsc;
    lv_point_t scroll;

    lv_coord_t ext_click_pad;
    lv_coord_t ext_draw_size;

    /* Two bits hold 0 to 3, just enough for the four scrollbar modes; a fifth would need a wider
       field. */
    lv_scrollbar_mode_t scrollbar_mode : 2;
    lv_scroll_snap_t scroll_snap_x : 2;
    lv_scroll_snap_t scroll_snap_y : 2;
    lv_dir_t scroll_dir : 4;
    /* Six bits limit an object to 63 event callbacks. */
    uint8_t event_dsc_cnt : 6;
    uint8_t layer_type : 2;
} _lv_obj_spec_attr_t;

/* Ties a style to the part and states it applies to. */
typedef struct {
    lv_style_t * style;
    /* Holds a part ORed with states. These use bits 0 to 19, so 24 bits are enough. */
    uint32_t selector : 24;
    uint32_t is_local : 1;
    uint32_t is_trans : 1;
} _lv_obj_style_t;

/* Instance data shared by all widget types. Derived instances start with this struct, so a pointer
   to one can be used as an lv_obj_t pointer. */
typedef struct _lv_obj_t {
    const lv_obj_class_t * class_p;
    /* Null for a screen, which is listed in its display instead. */
    struct _lv_obj_t * parent;
    /* Null until lv_obj_allocate_spec_attr succeeds, so check it before use. */
    _lv_obj_spec_attr_t * spec_attr;
    _lv_obj_style_t * styles;
    void * user_data;
    /* Shares one coordinate space with the parent's coords, and both ends are inclusive: x1 = 10
       and x2 = 19 make a width of 10. */
    lv_area_t coords;
    lv_obj_flag_t flags;
    lv_state_t state;
    uint16_t layout_inv : 1;
    uint16_t scr_layout_inv : 1;
    uint16_t skip_trans : 1;
    /* Six bits limit the style list to 63 entries. */
    uint16_t style_cnt : 6;
    uint16_t h_layout : 1;
    uint16_t w_layout : 1;
} lv_obj_t;

extern const lv_obj_class_t lv_obj_class;

void lv_init(void);
void lv_deinit(void);
bool lv_is_initialized(void);

lv_obj_t * lv_obj_create(lv_obj_t * parent);

void lv_obj_add_flag(lv_obj_t * obj, lv_obj_flag_t f);
void lv_obj_clear_flag(lv_obj_t * obj, lv_obj_flag_t f);
/* Adds bits to the present state and leaves the others set; to replace a state, clear the old bits
   as well. */
void lv_obj_add_state(lv_obj_t * obj, lv_state_t state);
void lv_obj_clear_state(lv_obj_t * obj, lv_state_t state);

static inline void lv_obj_set_user_data(lv_obj_t * obj, void * user_data)
{
    obj->user_data = user_data;
}
static inline void * lv_obj_get_user_data(lv_obj_t * obj)
{
    return obj->user_data;
}

bool lv_obj_has_flag(const lv_obj_t * obj, lv_obj_flag_t f);
bool lv_obj_has_flag_any(const lv_obj_t * obj, lv_obj_flag_t f);
lv_state_t lv_obj_get_state(const lv_obj_t * obj);
bool lv_obj_has_state(const lv_obj_t * obj, lv_state_t state);
struct _lv_group_t * lv_obj_get_group(const lv_obj_t * obj);
void lv_obj_allocate_spec_attr(lv_obj_t * obj);
bool lv_obj_check_type(const lv_obj_t * obj, const lv_obj_class_t * class_p);
bool lv_obj_has_class(const lv_obj_t * obj, const lv_obj_class_t * class_p);
const lv_obj_class_t * lv_obj_get_class(const lv_obj_t * obj);
bool lv_obj_is_valid(const lv_obj_t * obj);

/* Scales n from a 160 DPI design to LV_DPI_DEF. The object does not affect the result. */
static inline lv_coord_t lv_obj_dpx(const lv_obj_t * obj, lv_coord_t n)
{
    (void)obj;
    return (lv_coord_t)((n) == 0 ? 0 : ((LV_DPI_DEF * (n) + 80) / 160 > 1 ? (LV_DPI_DEF * (n) + 80) / 160 : 1));
}

/* Adding 80, half of 160, rounds to the nearest pixel, and a nonzero n gives at least 1 so thin
   lines do not vanish. At 130 DPI, n = 10 gives 1380 / 160 = 8; at 40 DPI, n = 1 gives 120 / 160 =
   0, raised to 1. Arguments are evaluated more than once, so pass none with side effects. */
#define _LV_DPX_CALC(dpi, n) ((n) == 0 ? 0 : (((dpi) * (n) + 80) / 160 > 1 ? ((dpi) * (n) + 80) / 160 : 1))
#define LV_DPX(n) _LV_DPX_CALC(lv_disp_get_dpi(NULL), n)

#ifdef __cplusplus
}
#endif

#include "lv_obj_tree.h"
#include "lv_obj_pos.h"
#include "lv_obj_scroll.h"
#include "lv_obj_style.h"
#include "lv_obj_draw.h"
#include "lv_group.h"

#endif
