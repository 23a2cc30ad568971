/* Starts and stops every layer of the library in the order they build on each other. */
#include "lvgl.h"
#include "core/lv_core_internal.h"

namespace {

// Both entry points test this flag: a second lv_init or a second lv_deinit returns before touching
// any layer.
bool initialized = false;

lv_theme_t * default_theme_for(lv_disp_t * disp)
{
#if LV_USE_THEME_DEFAULT
    return lv_theme_default_init(disp, lv_palette_main(LV_PALETTE_BLUE), lv_palette_main(LV_PALETTE_RED),
                                 LV_THEME_DEFAULT_DARK, LV_FONT_DEFAULT);
#else
    LV_UNUSED(disp);
    return nullptr;
#endif
}

} // namespace

extern "C" {

void lv_init(void)
{
    if(initialized) return;
    lv_mem_init();
    _lv_timer_core_init();
    _lv_anim_core_init();
    _lv_fs_init();
    _lv_img_decoder_init();
    lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE);
    lv_draw_init();
    _lv_obj_style_init();
    _lv_refr_init();
    // Hands over the function instead of a theme, because building a theme needs a display as its
    // argument.
    lv_core::set_default_theme(default_theme_for);
#if LV_USE_FLEX
    lv_flex_init();
#endif
#if LV_USE_FS_STDIO
    lv_fs_stdio_init();
#endif
#if LV_USE_PNG
    lv_png_init();
#endif
#if LV_USE_SJPG
    lv_split_jpeg_init();
#endif
    initialized = true;
}

void lv_deinit(void)
{
    if(!initialized) return;
    while(lv_disp_t * disp = lv_core::first_disp()) lv_disp_remove(disp);
    while(lv_indev_t * indev = lv_core::first_indev()) lv_indev_delete(indev);
#if LV_USE_THEME_DEFAULT
    lv_theme_default_deinit();
#endif
    // Deletes whatever still runs, so any deleted_cb called here finds the displays and input
    // devices already removed.
    lv_anim_del_all();
    // Cleared last, so that a later lv_init goes through the whole sequence again.
    initialized = false;
}

bool lv_is_initialized(void)
{
    return initialized;
}

} // extern "C"
