/*
 * Switches a display between screens and keeps its theme, background and activity time. Every load
 * enters through lv_scr_load_anim: an immediate one goes straight to scr_load_internal, an
 * animated one becomes active in scr_anim_start and is settled in scr_anim_ready. The steps share
 * the display's fields: act_scr is the active screen, scr_to_load the one requested, prev_scr the
 * one being replaced, and del_prev tells whether that one is deleted at the end.
 */
#include "lv_core_internal.h"
#include "lv_theme.h"
#include "misc/lv_timer.h"
#include "misc/lv_anim.h"

namespace {

// Switches without animation. The old screen hears of the unload before act_scr changes and again
// afterwards; on a display's first load there is no old screen, so only SCREEN_LOADED is sent.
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
        // Cleared before the delete, so that code running during the deletion does not find the
        // dying screen as the previous one.
        d->prev_scr = nullptr;
        lv_obj_del(prev);
    }
    d->prev_scr = nullptr;
    lv_obj_invalidate(scr);
}

void anim_x_cb(void * obj, int32_t v)
{
    lv_obj_set_x(static_cast<lv_obj_t *>(obj), (lv_coord_t)v);
}

void anim_y_cb(void * obj, int32_t v)
{
    lv_obj_set_y(static_cast<lv_obj_t *>(obj), (lv_coord_t)v);
}

// Writes a local style under selector 0; scr_anim_ready removes the property with the same
// selector, so the two have to stay in step.
void anim_opa_cb(void * obj, int32_t v)
{
    lv_obj_set_style_opa(static_cast<lv_obj_t *>(obj), (lv_opa_t)v, 0);
}

// Runs when the delay is over, not when the load is requested; until then the old screen stays
// active and keeps being the one lv_scr_act returns.
void scr_anim_start(lv_anim_t * a)
{
    lv_obj_t * scr = static_cast<lv_obj_t *>(a->var);
    lv_disp_t * d = lv_obj_get_disp(scr);
    if(d == nullptr || d->act_scr == scr) return;
    d->prev_scr = d->act_scr;
    d->act_scr = scr;
    lv_event_send(scr, LV_EVENT_SCREEN_LOAD_START, nullptr);
}

// Ends an animated load. Only `var` is read from the animation, which lets lv_scr_load_anim call
// this with a bare one to finish a load early.
void scr_anim_ready(lv_anim_t * a)
{
    lv_obj_t * scr = static_cast<lv_obj_t *>(a->var);
    lv_disp_t * d = lv_obj_get_disp(scr);
    if(d == nullptr) return;
    lv_event_send(d->act_scr, LV_EVENT_SCREEN_LOADED, nullptr);
    lv_obj_t * prev = d->prev_scr;
    d->prev_scr = nullptr;
    if(prev) {
        lv_event_send(prev, LV_EVENT_SCREEN_UNLOADED, nullptr);
        // The replaced screen may be kept and loaded again, so it must not stay shifted off the
        // display or transparent from its exit animation.
        lv_obj_set_pos(prev, 0, 0);
        lv_obj_remove_local_style_prop(prev, LV_STYLE_OPA, 0);
        if(d->del_prev) lv_obj_del(prev);
    }
    d->draw_prev_over_act = 0;
    d->scr_to_load = nullptr;
    lv_obj_remove_local_style_prop(d->act_scr, LV_STYLE_OPA, 0);
    lv_obj_invalidate(d->act_scr);
}

// In these kinds the old screen moves or fades while the new one rests beneath it, so the old one
// has to be drawn on top.
bool is_out_anim(lv_scr_load_anim_t t)
{
    return t == LV_SCR_LOAD_ANIM_FADE_OUT || t == LV_SCR_LOAD_ANIM_OUT_LEFT || t == LV_SCR_LOAD_ANIM_OUT_RIGHT ||
           t == LV_SCR_LOAD_ANIM_OUT_TOP || t == LV_SCR_LOAD_ANIM_OUT_BOTTOM;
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

// The replaced screen is kept; deleting it stays with the caller.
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

// Only the stored pointer changes here; this call does not restyle existing objects.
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
    // Area corners are inclusive, hence the minus one: 800 by 480 ends at 799, 479. The whole
    // display is redrawn because the background can show anywhere.
    lv_area_set(&a, 0, 0, (lv_coord_t)(lv_disp_get_hor_res(disp) - 1), (lv_coord_t)(lv_disp_get_ver_res(disp) - 1));
    _lv_inv_area(disp, &a);
}

void lv_disp_set_bg_image(lv_disp_t * disp, const void * img_src)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp == nullptr) return;
    // The pointer itself is stored, so what it points to has to outlive its use as background.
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

// Asking for the screen that is already active or already on its way does nothing, so a repeated
// request does not restart the animation.
void lv_scr_load_anim(lv_obj_t * new_scr, lv_scr_load_anim_t anim_type, uint32_t time, uint32_t delay, bool auto_del)
{
    lv_disp_t * d = lv_obj_get_disp(new_scr);
    if(d == nullptr) return;
    lv_obj_t * act = d->act_scr;
    if(act == new_scr || d->scr_to_load == new_scr) return;

    /* A load still animating completes first, so screens are never skipped. */
    if(d->scr_to_load) {
        // Deleting an animation does not run its ready callback, so the load is finished by hand.
        // If it was still waiting out its delay, its screen is not active yet and
        // scr_load_internal makes the switch; otherwise the switch has happened and scr_anim_ready
        // only has to settle it.
        lv_anim_del(d->scr_to_load, nullptr);
        if(d->act_scr != d->scr_to_load) scr_load_internal(d->scr_to_load);
        else {
            lv_anim_t done;
            lv_anim_init(&done);
            lv_anim_set_var(&done, d->scr_to_load);
            scr_anim_ready(&done);
        }
        act = d->act_scr;
    }
    d->scr_to_load = new_scr;
    // Set only after the earlier load is finished, because scr_anim_ready decides with the earlier
    // value whether to delete that load's old screen.
    d->del_prev = auto_del;
    lv_obj_set_pos(new_scr, 0, 0);
    if(act) {
        // A load cut short leaves its screen wherever the animation had brought it; this stops
        // what still runs on it and puts it back at the origin.
        lv_anim_del(act, nullptr);
        lv_obj_set_pos(act, 0, 0);
    }

    if(time == 0 && delay == 0) {
        // scr_load_internal deletes what prev_scr names, so a screen that is to be kept is not
        // recorded there.
        d->prev_scr = auto_del ? act : nullptr;
        scr_load_internal(new_scr);
        return;
    }

    d->draw_prev_over_act = is_out_anim(anim_type);
    lv_coord_t w = lv_disp_get_hor_res(d);
    lv_coord_t h = lv_disp_get_ver_res(d);

    lv_anim_t a_new;
    lv_anim_init(&a_new);
    lv_anim_set_var(&a_new, new_scr);
    lv_anim_set_start_cb(&a_new, scr_anim_start);
    lv_anim_set_ready_cb(&a_new, scr_anim_ready);
    lv_anim_set_time(&a_new, time);
    lv_anim_set_delay(&a_new, delay);
    lv_anim_set_early_apply(&a_new, false);
    // From 0 to 0 means standing still. A kind that moves only the old screen still needs this
    // animation, since its callbacks activate the new screen and end the load.
    lv_anim_set_values(&a_new, 0, 0);
    lv_anim_set_exec_cb(&a_new, anim_x_cb);

    lv_anim_t a_old;
    lv_anim_init(&a_old);
    lv_anim_set_var(&a_old, act);
    lv_anim_set_time(&a_old, time);
    lv_anim_set_delay(&a_old, delay);
    lv_anim_set_early_apply(&a_old, false);
    lv_anim_set_values(&a_old, 0, 0);
    lv_anim_set_exec_cb(&a_old, anim_x_cb);

    // Each case overrides just what differs from standing still. On a display 800 wide, MOVE_LEFT
    // takes the new screen from 800 to 0 and the old one from 0 to -800, so their edges stay
    // joined.
    switch(anim_type) {
        case LV_SCR_LOAD_ANIM_OVER_LEFT:
            lv_anim_set_values(&a_new, w, 0);
            break;
        case LV_SCR_LOAD_ANIM_OVER_RIGHT:
            lv_anim_set_values(&a_new, -w, 0);
            break;
        case LV_SCR_LOAD_ANIM_OVER_TOP:
            lv_anim_set_exec_cb(&a_new, anim_y_cb);
            lv_anim_set_values(&a_new, h, 0);
            break;
        case LV_SCR_LOAD_ANIM_OVER_BOTTOM:
            lv_anim_set_exec_cb(&a_new, anim_y_cb);
            lv_anim_set_values(&a_new, -h, 0);
            break;
        case LV_SCR_LOAD_ANIM_MOVE_LEFT:
            lv_anim_set_values(&a_new, w, 0);
            lv_anim_set_values(&a_old, 0, -w);
            break;
        case LV_SCR_LOAD_ANIM_MOVE_RIGHT:
            lv_anim_set_values(&a_new, -w, 0);
            lv_anim_set_values(&a_old, 0, w);
            break;
        case LV_SCR_LOAD_ANIM_MOVE_TOP:
            lv_anim_set_exec_cb(&a_new, anim_y_cb);
            lv_anim_set_exec_cb(&a_old, anim_y_cb);
            lv_anim_set_values(&a_new, h, 0);
            lv_anim_set_values(&a_old, 0, -h);
            break;
        case LV_SCR_LOAD_ANIM_MOVE_BOTTOM:
            lv_anim_set_exec_cb(&a_new, anim_y_cb);
            lv_anim_set_exec_cb(&a_old, anim_y_cb);
            lv_anim_set_values(&a_new, -h, 0);
            lv_anim_set_values(&a_old, 0, h);
            break;
        case LV_SCR_LOAD_ANIM_FADE_IN:
            lv_anim_set_exec_cb(&a_new, anim_opa_cb);
            lv_anim_set_values(&a_new, LV_OPA_TRANSP, LV_OPA_COVER);
            break;
        case LV_SCR_LOAD_ANIM_FADE_OUT:
            lv_anim_set_exec_cb(&a_old, anim_opa_cb);
            lv_anim_set_values(&a_old, LV_OPA_COVER, LV_OPA_TRANSP);
            break;
        case LV_SCR_LOAD_ANIM_OUT_LEFT:
            lv_anim_set_values(&a_old, 0, -w);
            break;
        case LV_SCR_LOAD_ANIM_OUT_RIGHT:
            lv_anim_set_values(&a_old, 0, w);
            break;
        case LV_SCR_LOAD_ANIM_OUT_TOP:
            lv_anim_set_exec_cb(&a_old, anim_y_cb);
            lv_anim_set_values(&a_old, 0, -h);
            break;
        case LV_SCR_LOAD_ANIM_OUT_BOTTOM:
            lv_anim_set_exec_cb(&a_old, anim_y_cb);
            lv_anim_set_values(&a_old, 0, h);
            break;
        default:
            break;
    }

    // lv_event_send accepts a null object, so a display without an active screen needs no check
    // here. The new screen's own start event comes later, from scr_anim_start.
    lv_event_send(act, LV_EVENT_SCREEN_UNLOAD_START, nullptr);
    lv_anim_start(&a_new);
    if(act) lv_anim_start(&a_old);
}

// With null it takes the smallest time over all displays, so activity on one counts for all.
// UINT32_MAX stands for no display found and is returned as 0.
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
