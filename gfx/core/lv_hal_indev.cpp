#include "lv_core_internal.h"
#include "misc/lv_mem.h"
#include "misc/lv_timer.h"
#include "misc/lv_mem_allocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

lv_mem_vector<lv_indev_t *> & indevs()
{
    static lv_mem_vector<lv_indev_t *> list;
    return list;
}

} // namespace

namespace lv_core {

lv_indev_t * first_indev()
{
    return indevs().empty() ? nullptr : indevs().front();
}

} // namespace lv_core

extern "C" {

// Clears every field first, including read_cb and disp, so the user's settings belong after this
// call.
void lv_indev_drv_init(lv_indev_drv_t * driver)
{
    std::memset(driver, 0, sizeof(*driver));
    driver->type = LV_INDEV_TYPE_NONE;
    driver->scroll_limit = LV_INDEV_DEF_SCROLL_LIMIT;
    driver->scroll_throw = LV_INDEV_DEF_SCROLL_THROW;
    driver->long_press_time = LV_INDEV_DEF_LONG_PRESS_TIME;
    driver->long_press_repeat_time = LV_INDEV_DEF_LONG_PRESS_REP_TIME;
    driver->gesture_limit = LV_INDEV_DEF_GESTURE_LIMIT;
    driver->gesture_min_velocity = LV_INDEV_DEF_GESTURE_MIN_VELOCITY;
}

lv_indev_t * lv_indev_drv_register(lv_indev_drv_t * driver)
{
    if(driver == nullptr) return nullptr;
    if(driver->disp == nullptr) driver->disp = lv_disp_get_default();
    if(driver->disp == nullptr) return nullptr;

    /* The list slot is taken first: once the device exists, joining the list cannot fail. */
    auto & list = indevs();
    if(!lv_mem_try([&] { list.reserve(list.size() + 1); })) return nullptr;
    auto * indev = static_cast<lv_indev_t *>(lv_mem_alloc_zeroed(sizeof(lv_indev_t)));
    if(indev == nullptr) return nullptr;
    driver->read_timer = lv_timer_create(lv_indev_read_timer_cb, LV_INDEV_DEF_READ_PERIOD, indev);
    if(driver->read_timer == nullptr) {
        lv_mem_free(indev);
        return nullptr;
    }
    indev->driver = driver;
    indev->proc.reset_query = 1;
    list.push_back(indev);
    /* The display's first frame is due at once. A device that already holds a position (a program
     * handed the screen by another) is read first, so that frame does not show the pointer at
     * (0, 0): newer timers run first in a pass of the handler. */
    lv_timer_ready(driver->read_timer);
    return indev;
}

// The device keeps its address and list position, while any press in progress is dropped through
// reset_query.
void lv_indev_drv_update(lv_indev_t * indev, lv_indev_drv_t * new_drv)
{
    if(indev->driver->read_timer) lv_timer_del(indev->driver->read_timer);
    indev->driver = new_drv;
    new_drv->read_timer = lv_timer_create(lv_indev_read_timer_cb, LV_INDEV_DEF_READ_PERIOD, indev);
    indev->proc.reset_query = 1;
}

void lv_indev_delete(lv_indev_t * indev)
{
    if(indev == nullptr) return;
    if(indev->driver && indev->driver->read_timer) {
        // The timer has to go before the device is freed, because its callback would use the freed
        // pointer.
        lv_timer_del(indev->driver->read_timer);
        indev->driver->read_timer = nullptr;
    }
    auto & list = indevs();
    list.erase(std::remove(list.begin(), list.end(), indev), list.end());
    lv_mem_free(indev);
}

lv_indev_t * lv_indev_get_next(lv_indev_t * indev)
{
    auto & list = indevs();
    if(indev == nullptr) return list.empty() ? nullptr : list.front();
    auto it = std::find(list.begin(), list.end(), indev);
    if(it == list.end() || ++it == list.end()) return nullptr;
    return *it;
}

// Fills data with defaults, then lets the driver overwrite them. Zeroing also leaves
// continue_reading false, so a driver gets another read in the same timer run only if it asks.
void _lv_indev_read(lv_indev_t * indev, lv_indev_data_t * data)
{
    std::memset(data, 0, sizeof(*data));
    /* A driver that reports nothing keeps the last position and state. */
    if(indev->driver->type == LV_INDEV_TYPE_POINTER) {
        data->point.x = indev->proc.types.pointer.last_raw_point.x;
        data->point.y = indev->proc.types.pointer.last_raw_point.y;
    }
    else if(indev->driver->type == LV_INDEV_TYPE_KEYPAD) {
        data->key = indev->proc.types.keypad.last_key;
    }
    data->state = indev->proc.state;
    if(indev->driver->read_cb) indev->driver->read_cb(indev->driver, data);
}

} // extern "C"
