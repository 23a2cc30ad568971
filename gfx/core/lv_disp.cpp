#include "lv_core_internal.h"
#include "lv_theme.h"
#include "../misc/lv_timer.h"

namespace {

void scr_load_internal(lv_obj_t * scr)
{
    lv_disp_t * d = lv_obj_get_disp(scr);
    if(d == nullptr) return;
    lv_obj_t * old_scr = d->act_scr;
    if(old_scr) lv_event_send(old_scr, LV_EVENT_SCREEN_UNLOAD_START, nullptr);
    if(old_scr) lv_event_send(scr, LV_EVENT_SCREEN_LOAD_START, nullptr);
    d->act_scr = scr;
    d->scr_to_load = nullptr;
    lv_event_send(scr, LV_EVENT_SCREEN_LOADED, nullptr);
    if(old_scr) lv_event_send(old_scr, LV_EVENT_SCREEN_UNLOADED, nullptr);
    if(d->prev_scr && d->del_prev) {
        lv_obj_t * prev = d->prev_scr;
        d->prev_scr = nullptr;
        lv_obj_del(prev);
    }
    d->prev_scr = nullptr;
    lv_obj_invalidate(scr);
}

void delayed_load_cb(lv_timer_t * t)
{
    lv_obj_t * scr = static_cast<lv_obj_t *>(t->user_data);
    lv_timer_del(t);
    lv_disp_t * d = lv_obj_get_disp(scr);
    if(d && d->scr_to_load == scr) scr_load_internal(scr);
}

} // namespace

extern "C" {

lv_obj_t * lv_disp_get_scr_act(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    return disp ? disp->act_scr : nullptr;
}

lv_obj_t * lv_disp_get_scr_prev(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    return disp ? disp->prev_scr : nullptr;
}

void lv_disp_load_scr(lv_obj_t * scr)
{
    lv_scr_load_anim(scr, LV_SCR_LOAD_ANIM_NONE, 0, 0, false);
}

lv_obj_t * lv_disp_get_layer_top(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    return disp ? disp->top_layer : nullptr;
}

lv_obj_t * lv_disp_get_layer_sys(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    return disp ? disp->sys_layer : nullptr;
}

void lv_disp_set_theme(lv_disp_t * disp, lv_theme_t * th)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp) disp->theme = th;
}

lv_theme_t * lv_disp_get_theme(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    return disp ? disp->theme : nullptr;
}

void lv_disp_set_bg_color(lv_disp_t * disp, lv_color_t color)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp == nullptr) return;
    disp->bg_color = color;
    lv_area_t a;
    lv_area_set(&a, 0, 0, (lv_coord_t)(lv_disp_get_hor_res(disp) - 1), (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
    _lv_inv_area(disp, &a);
}

void lv_disp_set_bg_image(lv_disp_t * disp, const void * img_src)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp == nullptr) return;
    disp->bg_img = img_src;
    lv_area_t a;
    lv_area_set(&a, 0, 0, (lv_coord_t)(lv_disp_get_hor_res(disp) - 1), (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
    _lv_inv_area(disp, &a);
}

void lv_disp_set_bg_opa(lv_disp_t * disp, lv_opa_t opa)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp == nullptr) return;
    disp->bg_opa = opa;
    lv_area_t a;
    lv_area_set(&a, 0, 0, (lv_coord_t)(lv_disp_get_hor_res(disp) - 1), (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
    _lv_inv_area(disp, &a);
}

void lv_scr_load_anim(lv_obj_t * new_scr, lv_scr_load_anim_t anim_type, uint32_t time, uint32_t delay, bool auto_del)
{
    LV_UNUSED(anim_type);
    lv_disp_t * d = lv_obj_get_disp(new_scr);
    if(d == nullptr) return;
    if(d->act_scr == new_scr || d->scr_to_load == new_scr) return;
    /* A load still pending completes first, so screens are never skipped. */
    if(d->scr_to_load) scr_load_internal(d->scr_to_load);
    d->scr_to_load = new_scr;
    d->prev_scr = auto_del ? d->act_scr : nullptr;
    d->del_prev = auto_del;
    lv_obj_set_pos(new_scr, 0, 0);
    if(time == 0 && delay == 0) {
        scr_load_internal(new_scr);
        return;
    }
    lv_timer_t * t = lv_timer_create(delayed_load_cb, time + delay, new_scr);
    if(t == nullptr) scr_load_internal(new_scr);
}

uint32_t lv_disp_get_inactive_time(const lv_disp_t * disp)
{
    uint32_t t = UINT32_MAX;
    for(lv_disp_t * d = lv_disp_get_next(nullptr); d; d = lv_disp_get_next(d)) {
        if(disp && d != disp) continue;
        uint32_t e = lv_tick_elaps(d->last_activity_time);
        if(e < t) t = e;
    }
    return t == UINT32_MAX ? 0 : t;
}

void lv_disp_trig_activity(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp) disp->last_activity_time = lv_tick_get();
}

void lv_disp_clean_dcache(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp && disp->driver->clean_dcache_cb) disp->driver->clean_dcache_cb(disp->driver);
}

} // extern "C"
