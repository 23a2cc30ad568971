/* The widget gallery on the display runtime the programs use. */
#include "fbdev_window.h"
#include "gallery_screen.h"
#include "lvgl.h"

int main()
{
    lv_init();
    fbdev_window * window = create_fbdev_window();
    if(window == nullptr) return 1;
    gallery_screen(lv_scr_act());
    fbdev_window_main_loop(window);
    destroy_fbdev_window(window);
    return 0;
}
