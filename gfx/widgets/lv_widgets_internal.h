/* Helpers shared by the widget units; not part of the public API. */
#ifndef LV_WIDGETS_INTERNAL_H
#define LV_WIDGETS_INTERNAL_H

#include "core/lv_obj.h"

namespace lv_widgets {

/* An object of cls under parent, constructed and themed; nullptr when there is no memory. */
inline lv_obj_t * create(const lv_obj_class_t * cls, lv_obj_t * parent)
{
    lv_obj_t * obj = lv_obj_class_create_obj(cls, parent);
    if(obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

using constructor_cb_t = void (*)(const lv_obj_class_t * class_p, lv_obj_t * obj);

/* The type of a widget's part that is a plain object with a layout of its own, if any, and a
 * default size. */
constexpr lv_obj_class_t part_class(constructor_cb_t constructor, lv_coord_t width_def, lv_coord_t height_def)
{
    return {
        .base_class = &lv_obj_class,
        .constructor_cb = constructor,
        .destructor_cb = nullptr,
        .user_data = nullptr,
        .event_cb = nullptr,
        .width_def = width_def,
        .height_def = height_def,
        .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
        .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
        .instance_size = sizeof(lv_obj_t),
    };
}

} // namespace lv_widgets

#endif
