#include "gfx_harness.h"
#include "misc/lv_mem_test_hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gfx_test::Harness;

struct SmallScreen {
    lv_obj_t * panel = nullptr;
    lv_obj_t * title = nullptr;
    lv_obj_t * btn = nullptr;
    lv_obj_t * btn_label = nullptr;
};

/* A card with a formatted title and a labelled button, built as a program would: every call is
 * made even when an earlier one failed, except on objects that were never created. */
SmallScreen build(lv_obj_t * scr)
{
    SmallScreen s;
    s.panel = lv_obj_create(scr);
    if(s.panel == nullptr) return s;
    lv_obj_set_size(s.panel, 200, 120);
    lv_obj_set_style_bg_color(s.panel, lv_color_hex(0x203080), 0);
    lv_obj_set_style_radius(s.panel, 6, LV_STATE_PRESSED);
    s.title = lv_label_create(s.panel);
    if(s.title) {
        lv_label_set_text(s.title, "Network");
        lv_label_set_text_fmt(s.title, "%d MB/s", 42);
    }
    s.btn = lv_btn_create(s.panel);
    if(s.btn) {
        lv_obj_align(s.btn, LV_ALIGN_BOTTOM_MID, 0, 0);
        s.btn_label = lv_label_create(s.btn);
        if(s.btn_label) lv_label_set_text(s.btn_label, "Start");
    }
    return s;
}

size_t used_bytes()
{
    lv_mem_monitor_t mon;
    lv_mem_monitor(&mon);
    return mon.total_size - mon.free_size;
}

/* True when the failure armed before the build was never reached: the build needed fewer
 * allocations. The probe takes the pending failure itself. */
bool failure_still_pending()
{
    void * probe = lv_mem_alloc(1);
    lv_mem_free(probe);
    return probe == nullptr;
}

bool one_of(const char * text, std::initializer_list<const char *> allowed)
{
    for(const char * a : allowed) {
        if(std::string(text) == a) return true;
    }
    return false;
}

TEST(OutOfMemory, EveryFailedAllocationWhileBuildingAScreenIsSurvivedAndFreed)
{
    Harness h(320, 240);
    /* Warm-up: the first build fills lazily grown tables that are kept for the library's life. */
    lv_obj_del(build(h.scr()).panel);
    h.refresh();
    const size_t baseline = used_bytes();

    int steps = 0;
    for(int n = 0; n < 500; n++) {
        lv_mem_test_fail_after(n);
        SmallScreen s = build(h.scr());
        const bool complete = failure_still_pending();
        lv_mem_test_fail_after(-1);
        h.refresh();

        if(s.panel) {
            const uint32_t bg = lv_color_to32(lv_obj_get_style_bg_color(s.panel, 0)) & 0xFFFFFF;
            EXPECT_TRUE(bg == 0x203080 || bg == 0xFFFFFF) << "step " << n << std::hex << " bg " << bg;
        }
        if(s.title) {
            EXPECT_TRUE(one_of(lv_label_get_text(s.title), {"42 MB/s", "Network", "Text"})) << "step " << n;
        }
        if(s.btn_label) {
            EXPECT_TRUE(one_of(lv_label_get_text(s.btn_label), {"Start", "Text"})) << "step " << n;
        }
        if(complete) {
            ASSERT_NE(s.btn_label, nullptr);
            EXPECT_STREQ(lv_label_get_text(s.title), "42 MB/s");
            EXPECT_STREQ(lv_label_get_text(s.btn_label), "Start");
        }
        if(s.panel) lv_obj_del(s.panel);
        h.refresh();
        EXPECT_EQ(used_bytes(), baseline) << "leak after a failure at step " << n;
        steps = n;
        if(complete) break;
    }
    EXPECT_GT(steps, 10) << "the build should need more allocations than this";
    EXPECT_LT(steps, 499) << "the build never completed";
}

TEST(OutOfMemory, FailedCreationReturnsNullAndLeavesTheParentAsItWas)
{
    Harness h(100, 80);
    const uint32_t children = lv_obj_get_child_cnt(h.scr());
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_obj_create(h.scr()), nullptr);
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_label_create(h.scr()), nullptr);
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_btn_create(h.scr()), nullptr);
    lv_mem_test_fail_after(-1);
    EXPECT_EQ(lv_obj_get_child_cnt(h.scr()), children);
}

} // namespace
