#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfx_test::Harness;

std::vector<std::string> trace;

/* A widget type built on the button: its instance starts with the button's. */
typedef struct {
    lv_btn_t btn;
    int value;
    char tail[64];
} probe_t;

void probe_constructor(const lv_obj_class_t *, lv_obj_t * obj)
{
    /* The base part is already built when the derived constructor runs. */
    trace.push_back(lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLLABLE) ? "ctor:scrollable" : "ctor:button-ready");
    reinterpret_cast<probe_t *>(obj)->value = 42;
    reinterpret_cast<probe_t *>(obj)->tail[63] = 'x';
}

void probe_destructor(const lv_obj_class_t *, lv_obj_t * obj)
{
    trace.push_back("dtor:" + std::to_string(reinterpret_cast<probe_t *>(obj)->value));
}

extern const lv_obj_class_t probe_class;

void probe_event(const lv_obj_class_t *, lv_event_t * e)
{
    if(lv_obj_event_base(&probe_class, e) != LV_RES_OK) return;
    if(lv_event_get_code(e) == LV_EVENT_PRESSED) {
        /* The base handlers ran first: the pressed state is already set. */
        trace.push_back(lv_obj_has_state(lv_event_get_target(e), LV_STATE_PRESSED) ? "pressed-after-base"
                                                                                   : "pressed-before-base");
    }
}

const lv_obj_class_t probe_class = {
    .base_class = &lv_btn_class,
    .constructor_cb = probe_constructor,
    .destructor_cb = probe_destructor,
    .user_data = nullptr,
    .event_cb = probe_event,
    .width_def = 0,
    .height_def = 0,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(probe_t),
};

void user_cb(lv_event_t *)
{
    trace.push_back("user");
}

TEST(Class, DerivedTypeExtendsItsBase)
{
    Harness h(200, 200);
    trace.clear();
    lv_obj_t * obj = lv_obj_class_create_obj(&probe_class, h.scr());
    lv_obj_class_init_obj(obj);
    EXPECT_EQ(trace, std::vector<std::string>{"ctor:button-ready"});
    EXPECT_EQ(reinterpret_cast<probe_t *>(obj)->tail[63], 'x');
    EXPECT_TRUE(lv_obj_check_type(obj, &probe_class));
    EXPECT_FALSE(lv_obj_check_type(obj, &lv_btn_class));
    EXPECT_TRUE(lv_obj_has_class(obj, &lv_btn_class));
    EXPECT_TRUE(lv_obj_has_class(obj, &lv_obj_class));
    /* Sizes fall back to the nearest base class that has one: a button sizes to its content. */
    EXPECT_EQ(lv_obj_get_style_width(obj, 0), LV_SIZE_CONTENT);
    EXPECT_TRUE(lv_obj_is_group_def(obj));

    lv_obj_set_size(obj, 50, 50);
    lv_obj_add_event_cb(obj, user_cb, LV_EVENT_PRESSED, nullptr);
    lv_obj_update_layout(obj);
    trace.clear();
    h.press(10, 10);
    h.release();
    EXPECT_EQ(trace, (std::vector<std::string>{"pressed-after-base", "user"}));

    trace.clear();
    lv_obj_del(obj);
    EXPECT_EQ(trace, std::vector<std::string>{"dtor:42"});
}

} // namespace
