#include "lv_list.h"

#if LV_USE_LIST
#include "lv_widgets_internal.h"
#include "lv_img.h"
#include "core/lv_flex.h"

namespace {

void list_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_COLUMN);
}

void list_btn_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    /* No cross-axis placement: an icon taller than its row starts at the top padding and is cut at
     * the bottom, where programs written for this API expect it. */
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_ROW);
}

} // namespace

extern "C" {

// Multiplying before dividing keeps the half: a DPI of 130 gives 195 by 260.
const lv_obj_class_t lv_list_class = lv_widgets::part_class(list_constructor, (LV_DPI_DEF * 3) / 2, LV_DPI_DEF * 2);

// The instance size has to cover the whole label struct, because label functions run on these
// rows.
const lv_obj_class_t lv_list_text_class =
    lv_widgets::part_class(nullptr, LV_PCT(100), LV_SIZE_CONTENT, &lv_label_class, sizeof(lv_label_t));

const lv_obj_class_t lv_list_btn_class =
    lv_widgets::part_class(list_btn_constructor, LV_PCT(100), LV_SIZE_CONTENT, &lv_btn_class, sizeof(lv_btn_t));

lv_obj_t * lv_list_create(lv_obj_t * parent)
{
    return lv_widgets::create(&lv_list_class, parent);
}

lv_obj_t * lv_list_add_text(lv_obj_t * list, const char * txt)
{
    lv_obj_t * obj = lv_widgets::create(&lv_list_text_class, list);
    if(obj == nullptr) return nullptr;
    // Null would make the label redraw its current text, so an empty string stands for it.
    lv_label_set_text(obj, txt ? txt : "");
    lv_label_set_long_mode(obj, LV_LABEL_LONG_SCROLL_CIRCULAR);
    return obj;
}

lv_obj_t * lv_list_add_btn(lv_obj_t * list, const void * icon, const char * txt)
{
    lv_obj_t * obj = lv_widgets::create(&lv_list_btn_class, list);
    if(obj == nullptr) return nullptr;
    lv_obj_set_size(obj, LV_PCT(100), LV_SIZE_CONTENT);

    if(icon) {
        lv_obj_t * img = lv_img_create(obj);
        if(img) lv_img_set_src(img, icon);
    }
    if(txt) {
        lv_obj_t * label = lv_label_create(obj);
        if(label) {
            lv_label_set_text(label, txt);
            /* A text longer than the row scrolls round instead of making the row taller. */
            lv_label_set_long_mode(label, LV_LABEL_LONG_SCROLL_CIRCULAR);
            // The label takes the width the icon leaves, which gives the scrolling its limit.
            lv_obj_set_flex_grow(label, 1);
        }
    }
    return obj;
}

// The first label child wins; a null button or one without a label yields an empty string.
const char * lv_list_get_btn_text(lv_obj_t * list, lv_obj_t * btn)
{
    LV_UNUSED(list);
    if(btn == nullptr) return "";
    const uint32_t cnt = lv_obj_get_child_cnt(btn);
    for(uint32_t i = 0; i < cnt; i++) {
        lv_obj_t * child = lv_obj_get_child(btn, (int32_t)i);
        if(lv_obj_check_type(child, &lv_label_class)) return lv_label_get_text(child);
    }
    return "";
}

} // extern "C"

#endif /* LV_USE_LIST */
