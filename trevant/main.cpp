/* The demo launcher: shows the catalogue's demos as buttons and becomes the one touched. */
#include "fbdev_window.h"
#include "launcher_config.h"
#include "launcher_screen.h"
#include "lvgl.h"
#include "program_options.h"

#include <cstdio>

namespace {

/* Buttons keep pointers into these records, so they live as long as the process. */
launcher_entry entries[LAUNCHER_MAX_ENTRIES];
int32_t entry_count = 0;

} // namespace

int main(int argc, char * argv[])
{
    const int status = program_options_parse(argc, argv, "trevant", "1.00");
    if(status >= 0) return status;

    lv_init();

    fbdev_window * window = create_fbdev_window();
    if(window == nullptr) {
        printf("ERROR!! lv_wayland_create_window\n");
        fflush(stdout);
        destroy_fbdev_window(nullptr);
        return 0;
    }

    launcher_load_config(&entry_count, entries);

    if(launcher_screen(window->hor_res, window->ver_res, entry_count, entries) < 0) {
        printf("ERROR!! launcher_screen() failed.\n");
        fflush(stdout);
    }
    else {
        fbdev_window_main_loop(window);
    }

    destroy_fbdev_window(window);
    return 0;
}
