/*
 * Keeps the list of registered displays and the current default, and ties each display to the
 * driver struct its user fills in. A driver goes through lv_disp_drv_init, gets its draw buffer
 * and settings, and is handed to lv_disp_drv_register, which builds the display with its refresh
 * timer, first screen and two layers. Teardown, both of a removed display and of one that failed
 * halfway, runs through discard. The getters read straight from the driver, so a change there
 * shows at once, and they take null to mean the default display.
 */
#include "lv_core_internal.h"
#include "misc/lv_mem.h"
#include "misc/lv_mem_allocator.h"
#include "lv_theme.h"
#include "draw/lv_draw_sw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

lv_mem_vector<lv_disp_t *> & displays()
{
    static lv_mem_vector<lv_disp_t *> list;
    return list;
}

lv_disp_t * default_disp = nullptr;

struct _lv_theme_t * (*default_theme_cb)(lv_disp_t *) = nullptr;

/* The top and system layers live beside the screens, not among them. */
lv_obj_t * create_layer(lv_disp_t * disp)
{
    // Without a parent the object is made as a screen of the default display. So disp has to be
    // the default by now, and the loop below takes the layer out of disp->screens again.
    lv_obj_t * layer = lv_obj_create(nullptr);
    if(layer == nullptr) return nullptr;
    for(uint32_t i = 0; i < disp->screen_cnt; i++) {
        if(disp->screens[i] != layer) continue;
        // Closes the gap: with 3 screens and the layer at index 1, 3 - 1 - 1 = 1 pointer moves
        // down. For the last entry the size is 0 bytes.
        std::memmove(&disp->screens[i], &disp->screens[i + 1], (disp->screen_cnt - i - 1) * sizeof(lv_obj_t *));
        disp->screen_cnt--;
        break;
    }
    // A styled background would cover the screens beneath, and a clickable layer could take
    // presses meant for them, since the press search looks at the layers first.
    lv_obj_remove_style_all(layer);
    lv_obj_clear_flag(layer, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_scrollbar_mode(layer, LV_SCROLLBAR_MODE_OFF);
    return layer;
}

/* Deletes the display with all it owns. A draw context the driver brought along is the driver's
 * unless free_ctx. */
void discard(lv_disp_t * disp, bool free_ctx)
{
    // Input devices outlive the display. With disp cleared, their read timer callback returns
    // before it reads anything.
    for(lv_indev_t * indev = lv_indev_get_next(nullptr); indev; indev = lv_indev_get_next(indev)) {
        if(indev->driver->disp == disp) indev->driver->disp = nullptr;
    }
    lv_disp_t * prev_default = default_disp;
    // Deletion can run event handlers, and code that asks for the default display meanwhile gets
    // the one being taken down.
    default_disp = disp;
    // The layers are not in disp->screens, so the loop over the screens would miss them. Either
    // can be null after a failed registration.
    if(disp->sys_layer) lv_obj_del(disp->sys_layer);
    if(disp->top_layer) lv_obj_del(disp->top_layer);
    while(disp->screen_cnt != 0) lv_obj_del(disp->screens[0]);
    default_disp = prev_default == disp ? nullptr : prev_default;

    auto & list = displays();
    list.erase(std::remove(list.begin(), list.end(), disp), list.end());
    if(disp->refr_timer) lv_timer_del(disp->refr_timer);
    if(free_ctx && disp->driver && disp->driver->draw_ctx) {
        if(disp->driver->draw_ctx_deinit) disp->driver->draw_ctx_deinit(disp->driver, disp->driver->draw_ctx);
        lv_mem_free(disp->driver->draw_ctx);
        // Lets the same driver be registered again: lv_disp_drv_register allocates a context only
        // when this is null.
        disp->driver->draw_ctx = nullptr;
    }
    lv_mem_free(disp->screens);
    lv_mem_free(disp);
    // Waits until disp has left the list, so that front() cannot return the display just freed.
    if(default_disp == nullptr) default_disp = list.empty() ? nullptr : list.front();
}

} // namespace

namespace lv_core {

lv_disp_t * first_disp()
{
    return displays().empty() ? nullptr : displays().front();
}

} // namespace lv_core

extern "C" {

void lv_disp_drv_init(lv_disp_drv_t * driver)
{
    // Wipes the whole struct, so the caller's own settings have to come after this call.
    std::memset(driver, 0, sizeof(*driver));
    driver->hor_res = 320;
    driver->ver_res = 240;
    // Not positive, so the physical getters fall back to hor_res and ver_res until the driver sets
    // real values.
    driver->physical_hor_res = -1;
    driver->physical_ver_res = -1;
    driver->antialiasing = 1;
    driver->dpi = LV_DPI_DEF;
    driver->color_chroma_key = LV_COLOR_CHROMA_KEY;
    driver->draw_ctx_init = lv_draw_sw_init_ctx;
    driver->draw_ctx_deinit = lv_draw_sw_deinit_ctx;
    driver->draw_ctx_size = sizeof(lv_draw_sw_ctx_t);
}

// The size counts pixels, not bytes; registration compares it with hor_res * ver_res.
void lv_disp_draw_buf_init(lv_disp_draw_buf_t * draw_buf, void * buf1, void * buf2, uint32_t size_in_px_cnt)
{
    std::memset(draw_buf, 0, sizeof(*draw_buf));
    draw_buf->buf1 = buf1;
    draw_buf->buf2 = buf2;
    draw_buf->buf_act = buf1;
    draw_buf->size = size_in_px_cnt;
}

// Returns null on bad input or failed allocation, with nothing left registered. The driver is kept
// by pointer and must outlive the display. It is also written to: full_refresh is cleared when the
// buffer is too small, so a 320 x 240 driver needs 76800 pixels to keep it.
lv_disp_t * lv_disp_drv_register(lv_disp_drv_t * driver)
{
    if(driver == nullptr || driver->draw_buf == nullptr || driver->hor_res <= 0 || driver->ver_res <= 0) return nullptr;
    /* The list slot is taken first: once the display exists, joining the list cannot fail. */
    auto & list = displays();
    if(!lv_mem_try([&] { list.reserve(list.size() + 1); })) return nullptr;
    auto * disp = static_cast<lv_disp_t *>(lv_mem_alloc_zeroed(sizeof(lv_disp_t)));
    if(disp == nullptr) return nullptr;
    disp->driver = driver;

    /* A full redraw needs a buffer for the whole screen. */
    if(driver->full_refresh && driver->draw_buf->size < (uint32_t)driver->hor_res * (uint32_t)driver->ver_res)
        driver->full_refresh = 0;

    const bool own_ctx = driver->draw_ctx == nullptr;
    if(own_ctx) {
        // The software context size is the floor, so the fallback lv_draw_sw_init_ctx has enough
        // room even if draw_ctx_size is 0.
        size_t size = std::max(driver->draw_ctx_size, sizeof(lv_draw_sw_ctx_t));
        auto * ctx = static_cast<lv_draw_ctx_t *>(lv_mem_alloc_zeroed(size));
        if(ctx == nullptr) {
            lv_mem_free(disp);
            return nullptr;
        }
        if(driver->draw_ctx_init) driver->draw_ctx_init(driver, ctx);
        else lv_draw_sw_init_ctx(driver, ctx);
        driver->draw_ctx = ctx;
    }

    list.push_back(disp);
    lv_disp_t * prev_default = default_disp;
    /* The screens below are created on this display. */
    default_disp = disp;

    disp->refr_timer = lv_timer_create(_lv_disp_refr_timer, LV_DISP_DEF_REFR_PERIOD, disp);
    disp->bg_color = lv_color_white();
    disp->bg_opa = LV_OPA_COVER;
    // Invalidation counts as enabled while this is above 0, so a new display starts enabled.
    disp->inv_en_cnt = 1;
    disp->theme = default_theme_cb ? default_theme_cb(disp) : nullptr;

    disp->act_scr = lv_obj_create(nullptr);
    disp->top_layer = create_layer(disp);
    disp->sys_layer = create_layer(disp);
    /* A display that cannot refresh or has no screen is refused whole. */
    if(disp->refr_timer == nullptr || disp->act_scr == nullptr || disp->top_layer == nullptr ||
       disp->sys_layer == nullptr) {
        // Passing own_ctx frees the draw context only if it was allocated above; one supplied by
        // the driver survives the failure.
        discard(disp, own_ctx);
        // discard may have picked the first listed display as default, so the value from before
        // the call is put back.
        default_disp = prev_default;
        return nullptr;
    }
    lv_obj_invalidate(disp->act_scr);

    // Only a display registered while there was no default stays the default.
    if(prev_default) default_disp = prev_default;
    // Makes the first refresh due at the next timer run instead of one full period later.
    lv_timer_ready(disp->refr_timer);
    return disp;
}

void lv_disp_drv_update(lv_disp_t * disp, lv_disp_drv_t * new_drv)
{
    disp->driver = new_drv;
    for(uint32_t i = 0; i < disp->screen_cnt; i++) {
        lv_obj_t * scr = disp->screens[i];
        // Area edges are inclusive: a width of 320 spans x from 0 to 319.
        lv_area_set(&scr->coords, 0, 0, (lv_coord_t)(new_drv->hor_res - 1), (lv_coord_t)(new_drv->ver_res - 1));
        lv_obj_mark_layout_as_dirty(scr);
    }
    lv_area_t full;
    lv_area_set(&full, 0, 0, (lv_coord_t)(new_drv->hor_res - 1), (lv_coord_t)(new_drv->ver_res - 1));
    _lv_inv_area(disp, &full);
}

void lv_disp_remove(lv_disp_t * disp)
{
    if(disp == nullptr) return;
    discard(disp, true);
}

void lv_disp_set_default(lv_disp_t * disp)
{
    default_disp = disp;
}

lv_disp_t * lv_disp_get_default(void)
{
    return default_disp;
}

// The result can still be null when no default is set, so callers check it before use.
static lv_disp_t * disp_or_default(const lv_disp_t * disp)
{
    return disp ? const_cast<lv_disp_t *>(disp) : default_disp;
}

// A quarter turn swaps the sides: a 320 x 240 driver at 90 degrees reports 240 here and 320 from
// lv_disp_get_ver_res.
lv_coord_t lv_disp_get_hor_res(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    if(disp == nullptr) return 0;
    return (disp->driver->rotated == LV_DISP_ROT_90 || disp->driver->rotated == LV_DISP_ROT_270)
               ? disp->driver->ver_res
               : disp->driver->hor_res;
}

lv_coord_t lv_disp_get_ver_res(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    if(disp == nullptr) return 0;
    return (disp->driver->rotated == LV_DISP_ROT_90 || disp->driver->rotated == LV_DISP_ROT_270)
               ? disp->driver->hor_res
               : disp->driver->ver_res;
}

// Rotation is not applied: this describes the panel as mounted in the driver.
lv_coord_t lv_disp_get_physical_hor_res(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    if(disp == nullptr) return 0;
    return disp->driver->physical_hor_res > 0 ? disp->driver->physical_hor_res : disp->driver->hor_res;
}

lv_coord_t lv_disp_get_physical_ver_res(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    if(disp == nullptr) return 0;
    return disp->driver->physical_ver_res > 0 ? disp->driver->physical_ver_res : disp->driver->ver_res;
}

lv_coord_t lv_disp_get_offset_x(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    return disp ? disp->driver->offset_x : 0;
}

lv_coord_t lv_disp_get_offset_y(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    return disp ? disp->driver->offset_y : 0;
}

bool lv_disp_get_antialiasing(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    return disp ? disp->driver->antialiasing : false;
}

lv_coord_t lv_disp_get_dpi(const lv_disp_t * disp)
{
    lv_disp_t * d = disp_or_default(disp);
    return d ? (lv_coord_t)d->driver->dpi : LV_DPI_DEF;
}

void lv_disp_set_rotation(lv_disp_t * disp, lv_disp_rot_t rotation)
{
    disp = disp_or_default(disp);
    if(disp == nullptr) return;
    disp->driver->rotated = rotation;
    lv_disp_drv_update(disp, disp->driver);
}

lv_disp_rot_t lv_disp_get_rotation(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    return disp ? (lv_disp_rot_t)disp->driver->rotated : LV_DISP_ROT_NONE;
}

// Clears the last-part mark too, so a driver has to ask lv_disp_flush_is_last before it calls
// this.
void lv_disp_flush_ready(lv_disp_drv_t * disp_drv)
{
    disp_drv->draw_buf->flushing = 0;
    disp_drv->draw_buf->flushing_last = 0;
}

bool lv_disp_flush_is_last(lv_disp_drv_t * disp_drv)
{
    return disp_drv->draw_buf->flushing_last;
}

// Null starts the walk and a null result ends it. A display that is not in the list also gives
// null.
lv_disp_t * lv_disp_get_next(lv_disp_t * disp)
{
    auto & list = displays();
    if(disp == nullptr) return list.empty() ? nullptr : list.front();
    auto it = std::find(list.begin(), list.end(), disp);
    if(it == list.end() || ++it == list.end()) return nullptr;
    return *it;
}

lv_disp_draw_buf_t * lv_disp_get_draw_buf(lv_disp_t * disp)
{
    disp = disp_or_default(disp);
    return disp ? disp->driver->draw_buf : nullptr;
}

// Calls nest by counting. From 1, two disables give -1; one enable gives 0, which is still
// disabled, and the second brings back 1.
void lv_disp_enable_invalidation(lv_disp_t * disp, bool en)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    if(disp == nullptr) return;
    disp->inv_en_cnt += en ? 1 : -1;
}

bool lv_disp_is_invalidation_enabled(lv_disp_t * disp)
{
    if(disp == nullptr) disp = lv_disp_get_default();
    return disp != nullptr && disp->inv_en_cnt > 0;
}

} // extern "C"

namespace lv_core {

// Asked once per registration, so displays that already exist keep their theme. Null leaves new
// displays without one.
void set_default_theme(struct _lv_theme_t * (*theme_for_new_disp)(lv_disp_t *))
{
    default_theme_cb = theme_for_new_disp;
}

} // namespace lv_core
