/*
 * Creates and tears down objects by following the base_class links of their class.
 * lv_obj_class_create_obj allocates a zeroed instance and links it to a parent or display;
 * lv_obj_class_init_obj must follow to apply the theme, run the constructors and inform the
 * parent. Constructors run from base to derived and destructors from derived to base, with class_p
 * set to the class whose callback is running.
 */
#include "lv_core_internal.h"
#include "lv_theme.h"
#include "misc/lv_mem.h"
#include "misc/lv_style_epoch.h"

#include <cstdlib>
#include <cstring>

namespace {

// A size of zero means the class adds no fields, so the nearest base with a size decides.
uint32_t instance_size_of(const lv_obj_class_t * class_p)
{
    for(const lv_obj_class_t * c = class_p; c; c = c->base_class) {
        if(c->instance_size) return c->instance_size;
    }
    return sizeof(lv_obj_t);
}

/* Base constructors run first so a derived one sees a fully built parent type. */
void construct(lv_obj_t * obj)
{
    // The recursion overwrites class_p on its way to the root, so each level keeps its own class
    // to restore before its constructor runs.
    const lv_obj_class_t * original = obj->class_p;
    if(obj->class_p->base_class) {
        obj->class_p = obj->class_p->base_class;
        construct(obj);
    }
    obj->class_p = original;
    if(obj->class_p->constructor_cb) obj->class_p->constructor_cb(obj->class_p, obj);
}

} // namespace

extern "C" {

lv_obj_t * lv_obj_class_create_obj(const lv_obj_class_t * class_p, lv_obj_t * parent)
{
    uint32_t size = instance_size_of(class_p);
    lv_obj_t * obj = static_cast<lv_obj_t *>(lv_mem_alloc_zeroed(size));
    if(obj == nullptr) return nullptr;
    lv_style_epoch::advance();
    obj->class_p = class_p;
    obj->parent = parent;

    // An object without a parent becomes a screen of the default display and covers its full
    // resolution.
    if(parent == nullptr) {
        lv_disp_t * disp = lv_disp_get_default();
        if(disp == nullptr) {
            lv_mem_free(obj);
            return nullptr;
        }
        lv_obj_t ** grown =
            static_cast<lv_obj_t **>(lv_mem_realloc(disp->screens, sizeof(lv_obj_t *) * (disp->screen_cnt + 1)));
        if(grown == nullptr) {
            lv_mem_free(obj);
            return nullptr;
        }
        // Stored only after the array has grown, so a failure leaves the display's list and count
        // as they were.
        disp->screens = grown;
        disp->screens[disp->screen_cnt++] = obj;
        obj->coords.x1 = 0;
        obj->coords.y1 = 0;
        obj->coords.x2 = (lv_coord_t)(lv_disp_get_hor_res(disp) - 1);
        obj->coords.y2 = (lv_coord_t)(lv_disp_get_ver_res(disp) - 1);
    }
    else if(!lv_core::add_child(parent, obj)) {
        lv_mem_free(obj);
        return nullptr;
    }
    return obj;
}

void lv_obj_class_init_obj(lv_obj_t * obj)
{
    lv_obj_mark_layout_as_dirty(obj);
    // Theme and constructors set many styles; with refreshing off, the single refresh below does
    // the work once.
    lv_obj_enable_style_refresh(false);
    lv_theme_apply(obj);
    construct(obj);
    lv_obj_enable_style_refresh(true);
    lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
    lv_obj_refresh_self_size(obj);

    lv_group_t * default_group = lv_group_get_default();
    if(default_group && lv_obj_is_group_def(obj)) lv_group_add_obj(default_group, obj);

    lv_obj_t * parent = lv_obj_get_parent(obj);
    if(parent) {
        // Sent once the object is built and styled, so the parent's handlers can measure it.
        lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
        lv_event_send(parent, LV_EVENT_CHILD_CREATED, obj);
        lv_obj_invalidate(obj);
    }
}

void _lv_obj_destruct(lv_obj_t * obj)
{
    if(obj->class_p->destructor_cb) obj->class_p->destructor_cb(obj->class_p, obj);
    if(obj->class_p->base_class) {
        /* Keeps derived handlers from running while the base part is torn down. */
        obj->class_p = obj->class_p->base_class;
        _lv_obj_destruct(obj);
    }
}

bool lv_obj_is_editable(lv_obj_t * obj)
{
    for(const lv_obj_class_t * c = obj->class_p; c; c = c->base_class) {
        // The nearest class with a setting of its own wins over its bases.
        if(c->editable != LV_OBJ_CLASS_EDITABLE_INHERIT) return c->editable == LV_OBJ_CLASS_EDITABLE_TRUE;
    }
    return false;
}

bool lv_obj_is_group_def(lv_obj_t * obj)
{
    for(const lv_obj_class_t * c = obj->class_p; c; c = c->base_class) {
        if(c->group_def != LV_OBJ_CLASS_GROUP_DEF_INHERIT) return c->group_def == LV_OBJ_CLASS_GROUP_DEF_TRUE;
    }
    return false;
}

} // extern "C"
