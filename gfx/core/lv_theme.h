/* Themes: the styles a theme adds to each new object, and its colours and fonts. */
#ifndef LV_THEME_H
#define LV_THEME_H

#include "misc/lv_types.h"
#include "misc/lv_color.h"
#include "font/lv_font.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_theme_t;
struct _lv_disp_t;

/* The theme comes first and the object second, both non-const, so a callback can change either of
   them. */
typedef void (*lv_theme_apply_cb_t)(struct _lv_theme_t *, struct _lv_obj_t *);

typedef struct _lv_theme_t {
    lv_theme_apply_cb_t apply_cb;
    /* One link for each theme, so themes can form a chain but a theme cannot have two parents at
       once. */
    struct _lv_theme_t * parent;
    void * user_data;
    struct _lv_disp_t * disp;
    /* The colours are held by value, while the fonts below are pointers to const data that must
       outlive the theme. */
    lv_color_t color_primary;
    lv_color_t color_secondary;
    const lv_font_t * font_small;
    const lv_font_t * font_normal;
    const lv_font_t * font_large;
    uint32_t flags;
} lv_theme_t;

lv_theme_t * lv_theme_get_from_obj(struct _lv_obj_t * obj);
void lv_theme_apply(struct _lv_obj_t * obj);
void lv_theme_set_parent(lv_theme_t * new_theme, lv_theme_t * parent);
void lv_theme_set_apply_cb(lv_theme_t * theme, lv_theme_apply_cb_t apply_cb);
/* This getter and those after it take an object rather than a theme, so a widget can ask without
   holding a theme pointer. */
const lv_font_t * lv_theme_get_font_small(struct _lv_obj_t * obj);
const lv_font_t * lv_theme_get_font_normal(struct _lv_obj_t * obj);
const lv_font_t * lv_theme_get_font_large(struct _lv_obj_t * obj);
lv_color_t lv_theme_get_color_primary(struct _lv_obj_t * obj);
lv_color_t lv_theme_get_color_secondary(struct _lv_obj_t * obj);

#ifdef __cplusplus
}
#endif
#endif
