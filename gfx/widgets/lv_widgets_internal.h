/* Helpers shared by the widget units; not part of the public API. */
#ifndef LV_WIDGETS_INTERNAL_H
#define LV_WIDGETS_INTERNAL_H

#include "core/lv_obj.h"
#include "misc/lv_mem.h"

#include <algorithm>
#include <cstring>

namespace lv_widgets {

/* The record of a widget behind its object: each widget's struct begins with the object (or with
 * its base widget's struct), so the object's address is the record's. */
template <class T> T * as(lv_obj_t * obj)
{
    return reinterpret_cast<T *>(obj);
}
template <class T> const T * as(const lv_obj_t * obj)
{
    return reinterpret_cast<const T *>(obj);
}

/* An object of cls under parent, constructed and themed; nullptr when there is no memory. */
inline lv_obj_t * create(const lv_obj_class_t * cls, lv_obj_t * parent)
{
    lv_obj_t * obj = lv_obj_class_create_obj(cls, parent);
    if(obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

using constructor_cb_t = void (*)(const lv_obj_class_t * class_p, lv_obj_t * obj);

/* The type of a widget's part: an object of the base type with a layout of its own, if any, and a
 * default size, and no handlers of its own. */
constexpr lv_obj_class_t part_class(constructor_cb_t constructor, lv_coord_t width_def, lv_coord_t height_def,
                                    const lv_obj_class_t * base = &lv_obj_class,
                                    uint32_t instance_size = sizeof(lv_obj_t))
{
    return {
        .base_class = base,
        .constructor_cb = constructor,
        .destructor_cb = nullptr,
        .user_data = nullptr,
        .event_cb = nullptr,
        .width_def = width_def,
        .height_def = height_def,
        .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
        .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
        .instance_size = instance_size,
    };
}

/* The start of what the draw-part events tell handlers: who draws, which part and what kind. */
inline lv_obj_draw_part_dsc_t draw_part_dsc(lv_draw_ctx_t * draw_ctx, const lv_obj_class_t * cls, uint32_t part,
                                            uint32_t type)
{
    lv_obj_draw_part_dsc_t dsc;
    lv_obj_draw_dsc_init(&dsc, draw_ctx);
    dsc.class_p = cls;
    dsc.part = part;
    dsc.type = type;
    return dsc;
}

/* True when obj is ancestor or lies somewhere inside it. */
inline bool is_inside(const lv_obj_t * obj, const lv_obj_t * ancestor)
{
    for(const lv_obj_t * p = obj; p; p = lv_obj_get_parent(p)) {
        if(p == ancestor) return true;
    }
    return false;
}

/* The object's area inside its border. */
inline lv_area_t inside_border(const lv_obj_t * obj)
{
    lv_area_t area = obj->coords;
    const lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_area_increase(&area, (lv_coord_t)-bw, (lv_coord_t)-bw);
    return area;
}

/* The largest of a part's four paddings. */
inline lv_coord_t max_pad(const lv_obj_t * obj, uint32_t part)
{
    return std::max({lv_obj_get_style_pad_left(obj, part), lv_obj_get_style_pad_right(obj, part),
                     lv_obj_get_style_pad_top(obj, part), lv_obj_get_style_pad_bottom(obj, part)});
}

/* Moves each side of area in by the part's padding on that side. */
inline void pad_in(const lv_obj_t * obj, uint32_t part, lv_area_t * area)
{
    area->x1 = (lv_coord_t)(area->x1 + lv_obj_get_style_pad_left(obj, part));
    area->x2 = (lv_coord_t)(area->x2 - lv_obj_get_style_pad_right(obj, part));
    area->y1 = (lv_coord_t)(area->y1 + lv_obj_get_style_pad_top(obj, part));
    area->y2 = (lv_coord_t)(area->y2 - lv_obj_get_style_pad_bottom(obj, part));
}

/* Moves each side of area out by the part's padding on that side, as a knob grows by its own. */
inline void pad_out(const lv_obj_t * obj, uint32_t part, lv_area_t * area)
{
    area->x1 = (lv_coord_t)(area->x1 - lv_obj_get_style_pad_left(obj, part));
    area->x2 = (lv_coord_t)(area->x2 + lv_obj_get_style_pad_right(obj, part));
    area->y1 = (lv_coord_t)(area->y1 - lv_obj_get_style_pad_top(obj, part));
    area->y2 = (lv_coord_t)(area->y2 + lv_obj_get_style_pad_bottom(obj, part));
}

/* The first len bytes of txt and an end mark, in memory from lv_mem; nullptr when there is none. */
inline char * copy_text(const char * txt, size_t len)
{
    char * out = static_cast<char *>(lv_mem_alloc(len + 1));
    if(out == nullptr) return nullptr;
    std::memcpy(out, txt, len);
    out[len] = '\0';
    return out;
}

inline char * copy_text(const char * txt)
{
    return copy_text(txt, std::strlen(txt));
}

} // namespace lv_widgets

#endif
