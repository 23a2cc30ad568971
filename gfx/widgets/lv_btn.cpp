/*
 * Registers a widget class with no event handler of its own; it differs from the base object in
 * its flags, content-fitted size and membership of the default group.
 */
#include "lv_btn.h"

#if LV_USE_BTN
#include "lv_widgets_internal.h"

namespace {

void btn_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    // Focus can arrive by key, so scrollable parents then bring the box into view.
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
}

} // namespace

extern "C" {

const lv_obj_class_t lv_btn_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = btn_constructor,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = nullptr,
    .width_def = LV_SIZE_CONTENT,
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_TRUE,
    .instance_size = sizeof(lv_btn_t),
};

lv_obj_t * lv_btn_create(lv_obj_t * parent)
{
    return lv_widgets::create(&lv_btn_class, parent);
}

} // extern "C"

#endif /* LV_USE_BTN */
