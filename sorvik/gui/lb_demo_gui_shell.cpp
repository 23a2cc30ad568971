/* The GUI as the entry sees it: building the screens, the splash, and the teardown after the main loop. */
#include "sorvik/gui/lb_demo_gui.h"

#include "fit_zoom.h"
#include "sorvik/assets/sorvik_assets.h"
#include "sorvik/lb_demo_common.h"

#include <cstdio>
#include <cstdlib>

namespace {

lb_demo_gui_ctx * gui_ctx = nullptr;

/* Counts the splash timer's ticks: the configuration is read on the second one. */
int32_t lb_demo_gui_splash_ticks = 0;
/* The splash timer until it has done its work; a teardown before that must not leave it behind. */
lv_timer_t * splash_timer = nullptr;

constexpr uint32_t kDisabledColor = 0x9D9D9D;

} // namespace

lb_demo_gui_ctx * lb_demo_gui_context(void)
{
    return gui_ctx;
}

int32_t lb_demo_gui_create_splash(lb_demo_gui_ctx * ctx)
{
    auto * splash = static_cast<lb_demo_splash_screen *>(lb_demo_alloc(sizeof(lb_demo_splash_screen)));
    if(splash == nullptr) return -1;
    ctx->splash_screen = splash;

    splash->screen = lv_disp_get_scr_act(lv_disp_get_default());
    lv_obj_set_style_bg_color(splash->screen, lv_color_white(), 0);

    lv_obj_t * logo = lv_img_create(splash->screen);
    lv_img_set_src(logo, &img_orvane_wordmark);
    lv_obj_align(logo, LV_ALIGN_CENTER, 0, 0);
    /* The word-mark is drawn for a 960-pixel display; 256 is 100 %. */
    lv_img_set_zoom(logo, fit_zoom(960, static_cast<uint32_t>(ctx->hor_res)));

    /* One GUI per program; a fresh count keeps a second one in the same process (tests) on time. */
    lb_demo_gui_splash_ticks = 0;
    splash_timer = lv_timer_create(lb_demo_gui_splash_timer_cb, 1000, ctx);
    return 0;
}

void lb_demo_gui_splash_timer_cb(lv_timer_t * timer)
{
    if(lb_demo_gui_splash_ticks != 1) {
        lb_demo_gui_splash_ticks++;
        return;
    }
    auto * ctx = static_cast<lb_demo_gui_ctx *>(timer->user_data);
    lv_timer_del(timer);
    splash_timer = nullptr;

    if(lb_demo_fileio_read_cfgfile(&ctx->config) != 0) {
        std::fputs("ERROR!! lb_demo_fileio_read_cfgfile() failed.\n", stderr);
        ctx->cfg_read_failed = 1;
    }
    lv_disp_load_scr(ctx->list_screen->screen);
    lb_demo_gui_splash_ticks++;
}

int32_t lb_demo_gui(int16_t hor_res, int16_t ver_res, fbdev_window * window, const char * cfgfile_path)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lb_demo_alloc(sizeof(lb_demo_gui_ctx)));
    if(ctx == nullptr) return -1;
    gui_ctx = ctx;
    ctx->hor_res = hor_res;
    ctx->ver_res = ver_res;
    ctx->window = window;
    ctx->config.cfgfile_path = cfgfile_path;

    int32_t result = lb_demo_gui_create_splash(ctx);
    if(result != 0) return result;
    result = lb_demo_gui_create_list_screen(ctx);
    if(result != 0) return result;
    result = lb_demo_gui_create_tool_screen(ctx);
    if(result != 0) return result;

    lv_style_init(&ctx->text_style);
    lv_style_set_text_font(&ctx->text_style, lb_demo_gui_font(ctx));
    lv_obj_add_style(ctx->list_screen->screen, &ctx->text_style, 0);
    lv_obj_add_style(ctx->tool_screen->screen, &ctx->text_style, 0);
    /* The theme gives the tab view the screen's font of its own, which would hide the chosen one
     * from everything on the tabs. */
    lv_obj_add_style(ctx->tool_screen->tabview, &ctx->text_style, 0);

    lv_style_init(&ctx->disabled_style);
    lv_style_set_bg_color(&ctx->disabled_style, lv_color_hex(kDisabledColor));
    return 0;
}

int32_t lb_demo_gui_exit_action(void)
{
    return gui_ctx != nullptr ? gui_ctx->exit_action : 0;
}

void lb_demo_gui_exit(void)
{
    lb_demo_gui_ctx * ctx = gui_ctx;
    if(ctx == nullptr) return;

    lb_demo_fileio_write_cfgfile(&ctx->config);

    if(splash_timer != nullptr) {
        lv_timer_del(splash_timer);
        splash_timer = nullptr;
    }
    /* A retry timer left by a tool whose peripherals were missing would outlive its record. */
    if(ctx->tool_screen->periph_timer != nullptr) lv_timer_del(ctx->tool_screen->periph_timer);

    lv_obj_del(ctx->splash_screen->screen);
    lv_obj_del(ctx->list_screen->screen);
    lv_obj_del(ctx->tool_screen->screen);

    lb_demo_fileio_free_cfgfile(&ctx->config);

    std::free(ctx->splash_screen);
    std::free(ctx->list_screen);
    std::free(ctx->tool_screen->config_labels);
    std::free(ctx->tool_screen->measure_widgets);
    std::free(ctx->tool_screen);
    lv_style_reset(&ctx->text_style);
    lv_style_reset(&ctx->disabled_style);
    std::free(ctx);
    gui_ctx = nullptr;
}
