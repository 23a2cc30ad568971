#include "orvane_test/gfx_harness.h"
#include "orvane_test/lv_mem_test_hooks.h"
#include "orvane_test/lv_mem_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gfx_test::Harness;
using orvane_test::lv_mem_used_bytes;

struct SmallScreen {
    lv_obj_t * panel = nullptr;
    lv_obj_t * title = nullptr;
    lv_obj_t * btn = nullptr;
    lv_obj_t * btn_label = nullptr;
    lv_timer_t * timer = nullptr;
    bool slide_started = false;
};

void count_tick(lv_timer_t * t)
{
    ++*static_cast<int *>(t->user_data);
}

void set_x(void * obj, int32_t v)
{
    lv_obj_set_x(static_cast<lv_obj_t *>(obj), (lv_coord_t)v);
}

int ticks = 0;

/* A card with a formatted title and a themed button in a column, built as a program would: every
 * call is made even when an earlier one failed, except on objects that were never created. The
 * layout is brought up to date, the button pressed (a themed transition), a timer and an animation
 * started, all while allocations may fail. */
SmallScreen build(lv_obj_t * scr)
{
    SmallScreen s;
    s.panel = lv_obj_create(scr);
    if(s.panel == nullptr) return s;
    lv_obj_set_size(s.panel, 200, 120);
    lv_obj_set_style_bg_color(s.panel, lv_color_hex(0x203080), 0);
    lv_obj_set_style_radius(s.panel, 6, LV_STATE_PRESSED);
    lv_obj_set_flex_flow(s.panel, LV_FLEX_FLOW_COLUMN);
    s.title = lv_label_create(s.panel);
    if(s.title) {
        lv_label_set_text(s.title, "Network");
        lv_label_set_text_fmt(s.title, "%d MB/s", 42);
    }
    s.btn = lv_btn_create(s.panel);
    if(s.btn) {
        s.btn_label = lv_label_create(s.btn);
        if(s.btn_label) lv_label_set_text(s.btn_label, "Start");
    }
    lv_obj_update_layout(s.panel);
    if(s.btn) lv_obj_add_state(s.btn, LV_STATE_PRESSED);
    s.timer = lv_timer_create(count_tick, 10, &ticks);

    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, s.panel);
    lv_anim_set_exec_cb(&a, set_x);
    lv_anim_set_values(&a, 0, 10);
    lv_anim_set_time(&a, 100);
    s.slide_started = lv_anim_start(&a) != nullptr;
    return s;
}

void discard(SmallScreen & s)
{
    if(s.timer) lv_timer_del(s.timer);
    if(s.panel) lv_obj_del(s.panel);
}

lv_mem_monitor_t mem()
{
    lv_mem_monitor_t mon;
    lv_mem_monitor(&mon);
    return mon;
}

/* True when the failure armed with lv_mem_test_fail_after(n) was never reached: the work needed
 * fewer allocations. The probes take the pending failure themselves; unlike the shared single
 * probe, n + 1 of them also see a failure still several allocations away. */
bool failure_still_pending(int n)
{
    for(int i = 0; i <= n; i++) {
        void * probe = lv_mem_alloc(1);
        if(probe == nullptr) return true;
        lv_mem_free(probe);
    }
    return false;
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
    SmallScreen warm = build(h.scr());
    h.run(200);
    discard(warm);
    h.refresh();
    const size_t baseline = lv_mem_used_bytes();

    int steps = 0;
    for(int n = 0; n < 800; n++) {
        lv_mem_test_fail_after(n);
        SmallScreen s = build(h.scr());
        const bool complete = failure_still_pending(n);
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
            EXPECT_GT(s.btn->coords.y1, s.title->coords.y2) << "the column is laid out";
            EXPECT_LT(lv_obj_get_style_color_filter_opa(s.btn, 0), 35) << "the pressed look fades in";
            EXPECT_NE(s.timer, nullptr);
            EXPECT_TRUE(s.slide_started);
        }

        const int ticks_before = ticks;
        h.run(200);
        /* Started or refused, nothing is left half-way once the time has passed. */
        EXPECT_EQ(lv_anim_count_running(), 0u) << "step " << n;
        for(uint32_t i = 0; s.btn && i < s.btn->style_cnt; i++) {
            EXPECT_FALSE(s.btn->styles[i].is_trans) << "a transition value is stuck after step " << n;
        }
        if(complete) {
            EXPECT_EQ(lv_obj_get_style_color_filter_opa(s.btn, 0), 35);
            EXPECT_EQ(lv_obj_get_style_transform_width(s.btn, 0), 2);
        }
        if(s.panel) {
            EXPECT_EQ(lv_obj_get_x(s.panel), s.slide_started ? 10 : 0) << "step " << n;
        }
        EXPECT_EQ(ticks > ticks_before, s.timer != nullptr) << "step " << n;

        discard(s);
        h.refresh();
        EXPECT_EQ(lv_mem_used_bytes(), baseline) << "leak after a failure at step " << n;
        steps = n;
        if(complete) break;
    }
    EXPECT_GT(steps, 10) << "the build should need more allocations than this";
    EXPECT_LT(steps, 799) << "the build never completed";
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

std::vector<lv_area_t> child_coords(const lv_obj_t * cont)
{
    std::vector<lv_area_t> out;
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(cont); i++) out.push_back(lv_obj_get_child(cont, (int32_t)i)->coords);
    return out;
}

bool same_coords(const std::vector<lv_area_t> & a, const std::vector<lv_area_t> & b)
{
    if(a.size() != b.size()) return false;
    for(size_t i = 0; i < a.size(); i++) {
        if(!_lv_area_is_equal(&a[i], &b[i])) return false;
    }
    return true;
}

TEST(OutOfMemory, RefusedFlexLayoutLeavesTheChildrenWhereTheyWere)
{
    Harness h(200, 200);
    auto make = [&h] {
        lv_obj_t * cont = lv_obj_create(h.scr());
        lv_obj_set_size(cont, 180, 180);
        for(int i = 0; i < 5; i++) lv_obj_set_size(lv_obj_create(cont), 50, 30);
        lv_obj_update_layout(cont);
        lv_obj_set_flex_flow(cont, LV_FLEX_FLOW_ROW_WRAP);
        return cont;
    };
    lv_obj_t * reference = make();
    lv_obj_update_layout(reference);
    const std::vector<lv_area_t> laid_out = child_coords(reference);
    lv_obj_del(reference);

    int refused = 0;
    for(int n = 0; n < 50; n++) {
        lv_obj_t * cont = make();
        const std::vector<lv_area_t> before = child_coords(cont);
        ASSERT_FALSE(same_coords(before, laid_out));
        lv_mem_test_fail_after(n);
        lv_obj_update_layout(cont);
        const bool complete = failure_still_pending(n);
        lv_mem_test_fail_after(-1);
        const std::vector<lv_area_t> after = child_coords(cont);
        if(complete) {
            EXPECT_TRUE(same_coords(after, laid_out));
            lv_obj_del(cont);
            break;
        }
        EXPECT_TRUE(same_coords(after, before)) << "children moved by a refused layout at step " << n;
        refused++;
        /* The next change lays them out in full. */
        lv_obj_mark_layout_as_dirty(cont);
        lv_obj_update_layout(cont);
        EXPECT_TRUE(same_coords(child_coords(cont), laid_out)) << "step " << n;
        lv_obj_del(cont);
    }
    EXPECT_GT(refused, 0) << "the layout should need memory";
}

/* One kind of registration the library keeps a list of. add answers the handle or NULL. */
struct Registry {
    const char * name;
    int adds_per_round;
    /* A display also survives a refused block it can do without: a theme style of its screens. */
    bool every_failure_refuses;
    void * (*add)(int i);
    size_t (*count)();
    void (*remove_all)(const std::vector<void *> & made);
};

void no_tick(lv_timer_t *) {}

void no_exec(void *, int32_t) {}

void no_read(lv_indev_drv_t *, lv_indev_data_t * data)
{
    data->state = LV_INDEV_STATE_RELEASED;
}

void no_flush(lv_disp_drv_t * drv, const lv_area_t *, lv_color_t *)
{
    lv_disp_flush_ready(drv);
}

constexpr int kMaxAdds = 20;
int anim_vars[kMaxAdds];
lv_indev_drv_t indev_drvs[kMaxAdds];
lv_fs_drv_t fs_drvs[kMaxAdds];
lv_disp_drv_t disp_drvs[kMaxAdds];
lv_disp_draw_buf_t disp_bufs[kMaxAdds];
lv_color_t disp_px[kMaxAdds][16 * 16];

template <class T, class Next> size_t walk_count(Next next)
{
    size_t n = 0;
    for(T * it = next(nullptr); it != nullptr; it = next(it)) n++;
    return n;
}

const Registry registries[] = {
    {"timer", kMaxAdds, true, [](int) -> void * { return lv_timer_create(no_tick, 1000, nullptr); },
     [] { return walk_count<lv_timer_t>(lv_timer_get_next); },
     [](const std::vector<void *> & made) {
         for(void * t : made) lv_timer_del(static_cast<lv_timer_t *>(t));
     }},
    {"animation", kMaxAdds, true,
     [](int i) -> void * {
         lv_anim_t a;
         lv_anim_init(&a);
         lv_anim_set_var(&a, &anim_vars[i]);
         lv_anim_set_exec_cb(&a, no_exec);
         lv_anim_set_time(&a, 1000);
         return lv_anim_start(&a);
     },
     [] { return (size_t)lv_anim_count_running(); },
     [](const std::vector<void *> & made) {
         for(void * a : made) lv_anim_del(static_cast<lv_anim_t *>(a)->var, no_exec);
     }},
    {"input device", kMaxAdds, true,
     [](int i) -> void * {
         lv_indev_drv_init(&indev_drvs[i]);
         indev_drvs[i].type = LV_INDEV_TYPE_POINTER;
         indev_drvs[i].read_cb = no_read;
         return lv_indev_drv_register(&indev_drvs[i]);
     },
     [] { return walk_count<lv_indev_t>(lv_indev_get_next); },
     [](const std::vector<void *> & made) {
         for(void * d : made) lv_indev_delete(static_cast<lv_indev_t *>(d));
     }},
    {"display", 4, false,
     [](int i) -> void * {
         lv_disp_draw_buf_init(&disp_bufs[i], disp_px[i], nullptr, 16 * 16);
         lv_disp_drv_init(&disp_drvs[i]);
         disp_drvs[i].hor_res = 16;
         disp_drvs[i].ver_res = 16;
         disp_drvs[i].draw_buf = &disp_bufs[i];
         disp_drvs[i].flush_cb = no_flush;
         return lv_disp_drv_register(&disp_drvs[i]);
     },
     [] { return walk_count<lv_disp_t>(lv_disp_get_next); },
     [](const std::vector<void *> & made) {
         for(void * d : made) lv_disp_remove(static_cast<lv_disp_t *>(d));
         /* Each registration builds the shared theme anew for its display, and a refused block can
          * leave a theme style short; hand the theme back to the test's display, whole. */
         lv_theme_default_init(lv_disp_get_default(), lv_palette_main(LV_PALETTE_BLUE), lv_palette_main(LV_PALETTE_RED),
                               LV_THEME_DEFAULT_DARK, LV_FONT_DEFAULT);
     }},
    {"file system driver", kMaxAdds, true,
     [](int i) -> void * {
         lv_fs_drv_init(&fs_drvs[i]);
         fs_drvs[i].letter = (char)('a' + i);
         lv_fs_drv_register(&fs_drvs[i]);
         return lv_fs_get_drv(fs_drvs[i].letter);
     },
     [] {
         char letters[64];
         return std::string(lv_fs_get_letters(letters)).size();
     },
     [](const std::vector<void *> &) {
         /* Drivers are never unregistered one by one; start over with the stdio drive alone. */
         _lv_fs_init();
         lv_fs_stdio_init();
     }},
};

/* Each round makes one registration more than the last before its failure, so the list grows past
 * every size it had, and each of its growths is refused once. Block counts, not bytes, tell a leak
 * here: a grown list trades its block for a bigger one. */
TEST(OutOfMemory, EveryRefusedRegistrationAnswersFailureAndLeavesTheListAsItWas)
{
    Harness h(64, 48);
    lv_disp_t * default_disp = lv_disp_get_default();
    for(const Registry & r : registries) {
        SCOPED_TRACE(r.name);
        r.remove_all({r.add(0)});
        const size_t listed = r.count();
        const uint32_t blocks = mem().used_cnt;

        bool completed = false;
        for(int n = 0; n < 2000 && !completed; n++) {
            std::vector<void *> made;
            lv_mem_test_fail_after(n);
            void * last = nullptr;
            while((int)made.size() < r.adds_per_round && (last = r.add((int)made.size())) != nullptr)
                made.push_back(last);
            completed = failure_still_pending(n);
            lv_mem_test_fail_after(-1);

            if(r.every_failure_refuses) {
                EXPECT_EQ(last == nullptr, !completed) << "step " << n << ": a refusal answers NULL, and only then";
            }
            else if(completed) {
                EXPECT_NE(last, nullptr);
            }
            EXPECT_EQ(r.count(), listed + made.size()) << "step " << n;
            EXPECT_EQ(lv_disp_get_default(), default_disp) << "step " << n;
            r.remove_all(made);
            EXPECT_EQ(mem().used_cnt, blocks) << "leak after a failure at step " << n;
            EXPECT_EQ(r.count(), listed);
        }
        EXPECT_TRUE(completed);
    }
}

} // namespace
