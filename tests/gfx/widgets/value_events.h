/* What the tests of value widgets (arc, slider) share: their value-changed events, and the ways a
 * widget is made to ignore touch. */
#ifndef VALUE_EVENTS_H
#define VALUE_EVENTS_H

#include "lvgl.h"

#include <functional>
#include <vector>

struct ValueEvents {
    std::vector<int32_t> values;
    std::function<int32_t(lv_obj_t *)> read;

    ValueEvents(lv_obj_t * obj, std::function<int32_t(lv_obj_t *)> reader) : read(std::move(reader))
    {
        /* The widget keeps a raw pointer to this object as user data and nothing here removes the
           callback, so the object must stay at one address for as long as the widget can send
           events. */
        lv_obj_add_event_cb(obj, on_event, LV_EVENT_VALUE_CHANGED, this);
    }
    static void on_event(lv_event_t * e)
    {
        auto * self = static_cast<ValueEvents *>(lv_event_get_user_data(e));
        self->values.push_back(self->read(lv_event_get_target(e)));
    }
};

/* A widget in either state must keep its value and send nothing while it is dragged. */
struct DeafToTouch {
    const char * name;
    void (*set)(lv_obj_t *);
};
inline void disable(lv_obj_t * obj)
{
    lv_obj_add_state(obj, LV_STATE_DISABLED);
}
inline void make_unclickable(lv_obj_t * obj)
{
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
}
inline const DeafToTouch deaf_to_touch[] = {{"disabled", disable}, {"not clickable", make_unclickable}};

#endif
