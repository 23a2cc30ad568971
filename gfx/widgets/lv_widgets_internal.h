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

} // namespace lv_widgets

#endif
