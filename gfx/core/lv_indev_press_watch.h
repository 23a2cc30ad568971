/* Presses that start outside an object, for widgets that must close something when a finger
 * lands elsewhere (an open dropdown list). Not part of the public API. */
#ifndef LV_INDEV_PRESS_WATCH_H
#define LV_INDEV_PRESS_WATCH_H

#ifndef __cplusplus
#error "lv_indev_press_watch.h is for the library's C++ units"
#endif

#include "lv_obj.h"

namespace lv_core {

/* Called with the watching object and the object a pointer has just started to press, when that
 * object is neither the watcher nor inside it. */
using press_outside_cb_t = void (*)(lv_obj_t * watcher, lv_obj_t * pressed);

/* One watch per object; a second call replaces its callback. False when no memory was left for
 * it (the object then hears of no press). A deleted object's watch ends with it. */
bool watch_presses_outside(lv_obj_t * obj, press_outside_cb_t cb);
void unwatch_presses_outside(lv_obj_t * obj);

} // namespace lv_core

#endif
