/* Pointer input from an evdev touch panel or mouse, a FIFO of input_event records, or the desktop
 * window's mouse (EVDEV_NAME, default /dev/input/event0). */
#ifndef EVDEV_H
#define EVDEV_H

#include <stdbool.h>
#include "lvgl.h"

#ifdef __cplusplus
extern "C" {
#endif

void evdev_init(void);
/* Replaces the input device; false when it cannot be opened (then there is no input). NULL
 * closes the device and gives false. */
bool evdev_set_file(char * dev_name);
void evdev_read(lv_indev_drv_t * drv, lv_indev_data_t * data);

#ifdef __cplusplus
}
#endif

#endif
