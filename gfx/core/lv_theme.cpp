/*
 * Finds the theme of an object's display, applies its style callbacks to the object, and reads
 * fonts and colours from it with fixed fallbacks. The getters share lv_theme_get_from_obj and
 * don't search parent themes.
 */
#include "lv_core_internal.h"
#include "lv_theme.h"

namespace {

void apply_theme(lv_theme_t * th, lv_obj_t * obj)
{
    // Parents go first, so a derived theme adds its styles after the base ones. The parent chain
    // must not form a loop, or this recursion never ends.
    if(th->parent) apply_theme(th->parent, obj);
    if(th->apply_cb) th->apply_cb(th, obj);
}

} // namespace

extern "C" {

lv_theme_t * lv_theme_get_from_obj(lv_obj_t * obj)
{
    // A null object selects the default display's theme.
    lv_disp_t * disp = obj ? lv_obj_get_disp(obj) : lv_disp_get_default();
    return lv_disp_get_theme(disp);
}

void lv_theme_apply(lv_obj_t * obj)
{
    lv_theme_t * th = lv_theme_get_from_obj(obj);
    // Checked before the styles are removed, so an object without a theme keeps its styles.
    if(th == nullptr) return;
    lv_obj_remove_style_all(obj);
    apply_theme(th, obj);
}

void lv_theme_set_parent(lv_theme_t * new_theme, lv_theme_t * parent)
{
    new_theme->parent = parent;
}

void lv_theme_set_apply_cb(lv_theme_t * theme, lv_theme_apply_cb_t apply_cb)
{
    theme->apply_cb = apply_cb;
}

const lv_font_t * lv_theme_get_font_small(lv_obj_t * obj)
{
    lv_theme_t * th = lv_theme_get_from_obj(obj);
    return th ? th->font_small : LV_FONT_DEFAULT;
}

const lv_font_t * lv_theme_get_font_normal(lv_obj_t * obj)
{
    lv_theme_t * th = lv_theme_get_from_obj(obj);
    return th ? th->font_normal : LV_FONT_DEFAULT;
}

const lv_font_t * lv_theme_get_font_large(lv_obj_t * obj)
{
    lv_theme_t * th = lv_theme_get_from_obj(obj);
    return th ? th->font_large : LV_FONT_DEFAULT;
}

lv_color_t lv_theme_get_color_primary(lv_obj_t * obj)
{
    lv_theme_t * th = lv_theme_get_from_obj(obj);
    return th ? th->color_primary : lv_palette_main(LV_PALETTE_BLUE_GREY);
}

lv_color_t lv_theme_get_color_secondary(lv_obj_t * obj)
{
    lv_theme_t * th = lv_theme_get_from_obj(obj);
    return th ? th->color_secondary : lv_palette_main(LV_PALETTE_BLUE);
}

} // extern "C"
