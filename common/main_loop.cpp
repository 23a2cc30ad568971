#include "fbdev_window.h"

#include <unistd.h>

void fbdev_window_main_loop(fbdev_window * window)
{
    /* The handler runs at least once; quit is looked at only after the sleep. */
    do {
        lv_timer_handler();
        usleep(5000);
    } while(!window->quit);
}
