/* domira: the home-panel showcase's entry. */
#include "fbdev_window.h"
#include "lvgl.h"
#include "program_options.h"
#include "showcase.h"

#include <cstdio>

int main(int argc, char * argv[])
{
    /* The sidebar's version box shows the same number. */
    const int status = program_options_parse(argc, argv, "domira", "1.00");
    if(status >= 0) return status;

    lv_init();
    /* File paths of the showcase begin with the stdio drive letter; images may be PNG or JPEG. */
    _lv_fs_init();
    lv_fs_stdio_init();
    lv_png_init();
    lv_split_jpeg_init();

    fbdev_window * window = create_fbdev_window();
    if(window == nullptr) {
        std::printf("ERROR!! lv_wayland_create_window\n");
        std::fflush(stdout);
        destroy_fbdev_window(nullptr);
        return 0;
    }

    create_showcase(lv_disp_get_hor_res(nullptr), lv_disp_get_ver_res(nullptr));

    fbdev_window_main_loop(window);
    destroy_fbdev_window(window);
    return 0;
}
