/* The catalogue's display grey-scale test: fills the screen with four grey levels, a second each,
 * then hands the process back to the launcher. It draws through the same display as the programs,
 * so it works on a framebuffer device, on a headless file and in a desktop window alike. */
#include "fbdev_window.h"
#include "lvgl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unistd.h>

namespace {

constexpr uint8_t kLevels[] = {0x40, 0x80, 0xC0, 0xFF};
constexpr uint32_t kLevelMs = 1000;
size_t levels_shown = 0;

/* Drawn at once, so each level's second starts when it is on the screen, however slow the drawing. */
void show_level(uint8_t level)
{
    lv_obj_t * screen = lv_scr_act();
    lv_obj_set_style_bg_color(screen, lv_color_make(level, level, level), 0);
    lv_obj_set_style_bg_opa(screen, LV_OPA_COVER, 0);
    lv_refr_now(nullptr);
}

void next_level(lv_timer_t * timer)
{
    if(levels_shown == std::size(kLevels)) {
        static_cast<fbdev_window *>(timer->user_data)->quit = true;
        return;
    }
    show_level(kLevels[levels_shown++]);
    lv_timer_reset(timer);
}

} // namespace

int main()
{
    lv_init();
    fbdev_window * window = create_fbdev_window();
    if(window == nullptr) {
        printf("ERROR!! lv_wayland_create_window\n");
        fflush(stdout);
        destroy_fbdev_window(nullptr);
        return 1;
    }
    show_level(kLevels[levels_shown++]);
    lv_timer_create(next_level, kLevelMs, window); /* counts from now, the first level drawn */
    fbdev_window_main_loop(window);
    destroy_fbdev_window(window);

    execlp("trevant", "trevant", static_cast<char *>(nullptr));
    fprintf(stderr, "trevant: %s\n", strerror(errno));
    return 1;
}
