/* Screens of a display: the active screen, loading one with or without an animation, the top
 * and system layers, and the display's theme and background. */
#ifndef LV_DISP_H
#define LV_DISP_H

#include "lv_hal_disp.h"
#include "misc/lv_color.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares how screens are loaded and a display's layers, theme and background are reached. A null
   display means the default one, except in lv_disp_get_inactive_time, where it means all of them;
   the load functions take the display from the screen instead. Objects are only forward declared,
   so lv_obj.h is not needed here. */
struct _lv_obj_t;

/* OVER moves the new screen across the old one, MOVE shifts both, OUT moves the old one away. The
   last word is the direction of travel: OVER_LEFT starts one display width to the right. */
typedef enum {
    LV_SCR_LOAD_ANIM_NONE,
    LV_SCR_LOAD_ANIM_OVER_LEFT,
    LV_SCR_LOAD_ANIM_OVER_RIGHT,
    LV_SCR_LOAD_ANIM_OVER_TOP,
    LV_SCR_LOAD_ANIM_OVER_BOTTOM,
    LV_SCR_LOAD_ANIM_MOVE_LEFT,
    LV_SCR_LOAD_ANIM_MOVE_RIGHT,
    LV_SCR_LOAD_ANIM_MOVE_TOP,
    LV_SCR_LOAD_ANIM_MOVE_BOTTOM,
    LV_SCR_LOAD_ANIM_FADE_IN,
    LV_SCR_LOAD_ANIM_FADE_ON = LV_SCR_LOAD_ANIM_FADE_IN,
    LV_SCR_LOAD_ANIM_FADE_OUT,
    LV_SCR_LOAD_ANIM_OUT_LEFT,
    LV_SCR_LOAD_ANIM_OUT_RIGHT,
    LV_SCR_LOAD_ANIM_OUT_TOP,
    LV_SCR_LOAD_ANIM_OUT_BOTTOM,
} lv_scr_load_anim_t;

struct _lv_obj_t * lv_disp_get_scr_act(lv_disp_t * disp);
struct _lv_obj_t * lv_disp_get_scr_prev(lv_disp_t * disp);
void lv_disp_load_scr(struct _lv_obj_t * scr);
struct _lv_obj_t * lv_disp_get_layer_top(lv_disp_t * disp);
struct _lv_obj_t * lv_disp_get_layer_sys(lv_disp_t * disp);
void lv_disp_set_theme(lv_disp_t * disp, struct _lv_theme_t * th);
struct _lv_theme_t * lv_disp_get_theme(lv_disp_t * disp);
void lv_disp_set_bg_color(lv_disp_t * disp, lv_color_t color);
void lv_disp_set_bg_image(lv_disp_t * disp, const void * img_src);
void lv_disp_set_bg_opa(lv_disp_t * disp, lv_opa_t opa);
/* With time and delay both 0 the switch happens before the call returns. `auto_del` hands the
   replaced screen over for deletion. */
void lv_scr_load_anim(struct _lv_obj_t * scr, lv_scr_load_anim_t anim_type, uint32_t time, uint32_t delay,
                      bool auto_del);
uint32_t lv_disp_get_inactive_time(const lv_disp_t * disp);
void lv_disp_trig_activity(lv_disp_t * disp);
void lv_disp_clean_dcache(lv_disp_t * disp);

static inline struct _lv_obj_t * lv_scr_act(void)
{
    return lv_disp_get_scr_act(lv_disp_get_default());
}
static inline struct _lv_obj_t * lv_layer_top(void)
{
    return lv_disp_get_layer_top(lv_disp_get_default());
}
static inline struct _lv_obj_t * lv_layer_sys(void)
{
    return lv_disp_get_layer_sys(lv_disp_get_default());
}
static inline void lv_scr_load(struct _lv_obj_t * scr)
{
    lv_disp_load_scr(scr);
}

#ifndef LV_HOR_RES
#define LV_HOR_RES lv_disp_get_hor_res(lv_disp_get_default())
#endif
#ifndef LV_VER_RES
#define LV_VER_RES lv_disp_get_ver_res(lv_disp_get_default())
#endif

/* Scales a length meant for 160 dpi: at 240 dpi, 10 becomes (2400 + 80) / 160 = 15. A small
   positive length stays at least 1, so thin lines do not vanish. */
static inline lv_coord_t lv_dpx(lv_coord_t n)
{
    lv_coord_t dpi = lv_disp_get_dpi(NULL);
    if(n == 0) return 0;
    lv_coord_t v = (lv_coord_t)((dpi * n + 80) / 160);
    return v > 1 ? v : 1;
}

#ifdef __cplusplus
}
#endif
#endif
