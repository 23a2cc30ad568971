#include "gfx_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>

uint32_t gfx_test::fake_now = 0;
extern "C" uint32_t custom_tick_get(void)
{
    return gfx_test::fake_now;
}

namespace {

using gfx_test::Harness;

/* Channels may differ by this much (anti-aliasing, rounding)... */
constexpr int kChannelTolerance = 24;
/* ...and this share of pixels may differ by more. */
constexpr double kMaxBadShare = 0.002;

bool updating()
{
    const char * v = std::getenv("ORVANE_UPDATE_REFERENCES");
    return v != nullptr && std::string(v) == "1";
}

int channel_diff(uint32_t a, uint32_t b)
{
    int d = 0;
    for(int s = 0; s < 24; s += 8) {
        int da = std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF));
        if(da > d) d = da;
    }
    return d;
}

void check_scene(const std::string & name, lv_coord_t w, lv_coord_t hgt, const std::function<void(Harness &)> & build)
{
    Harness h(w, hgt);
    build(h);
    h.refresh();
    std::string path = std::string(REFERENCE_DIR) + "/" + name + ".png";
    if(updating()) {
        ASSERT_TRUE(gfx_test::write_png(path, h.frame(), w, hgt)) << path;
        return;
    }
    std::vector<uint32_t> expected;
    int ew = 0, eh = 0;
    ASSERT_TRUE(gfx_test::read_png(path, expected, ew, eh)) << "missing reference " << path;
    ASSERT_EQ(ew, w);
    ASSERT_EQ(eh, hgt);
    size_t bad = 0;
    for(size_t i = 0; i < expected.size(); i++) {
        if(channel_diff(expected[i], h.frame()[i] & 0xFFFFFF) > kChannelTolerance) bad++;
    }
    if((double)bad / (double)expected.size() > kMaxBadShare) {
        std::string got = ::testing::TempDir() + name + "_actual.png";
        gfx_test::write_png(got, h.frame(), w, hgt);
        FAIL() << bad << " pixels differ from " << path << "; this run drew " << got;
    }
}

void buttons_scene(Harness & h)
{
    lv_obj_t * normal = lv_btn_create(h.scr());
    lv_obj_set_pos(normal, 40, 40);
    lv_label_set_text(lv_label_create(normal), "Normal");

    lv_obj_t * disabled = lv_btn_create(h.scr());
    lv_obj_set_pos(disabled, 200, 40);
    lv_label_set_text(lv_label_create(disabled), "Disabled");
    lv_obj_add_state(disabled, LV_STATE_DISABLED);

    lv_obj_t * pressed = lv_btn_create(h.scr());
    lv_obj_set_pos(pressed, 360, 40);
    lv_label_set_text(lv_label_create(pressed), "Pressed");
    lv_obj_add_state(pressed, LV_STATE_PRESSED);

    static lv_style_t custom;
    lv_style_init(&custom);
    lv_style_set_bg_color(&custom, lv_color_hex(0x2A289D));
    lv_style_set_radius(&custom, 3);
    lv_obj_t * c = lv_btn_create(h.scr());
    lv_obj_add_style(c, &custom, 0);
    lv_obj_set_pos(c, 520, 40);
    lv_label_set_text(lv_label_create(c), "Custom");

    lv_obj_t * box = lv_obj_create(h.scr());
    lv_obj_set_pos(box, 40, 140);
    lv_obj_set_size(box, 200, 100);

    lv_obj_t * status = lv_label_create(h.scr());
    lv_label_set_recolor(status, true);
    lv_label_set_text(status, "Status: #C00000 an error text# and normal");
    lv_obj_set_pos(status, 40, 290);
}

TEST(Reference, Buttons)
{
    check_scene("buttons", 800, 480, buttons_scene);
}

} // namespace
