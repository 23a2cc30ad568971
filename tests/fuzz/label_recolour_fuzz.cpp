/* Any text in a recoloured, wrapped label, laid out and drawn on a small memory display. */
#include "lvgl.h"
#include "orvane_test/fake_clock.h"

#include <string>
#include <vector>

namespace {

std::vector<lv_color_t> draw_memory(160 * 120);
lv_disp_draw_buf_t draw_buf;
lv_disp_drv_t disp_drv;
lv_obj_t * label;

// Drops the pixels, as only the drawing is exercised. The ready call is still needed: LVGL treats
// the buffer as busy until it comes.
void flush(lv_disp_drv_t * drv, const lv_area_t *, lv_color_t *)
{
    lv_disp_flush_ready(drv);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lv_init();
    // The size counts pixels, not bytes: 160 * 120 = 19200, one full screen.
    lv_disp_draw_buf_init(&draw_buf, draw_memory.data(), nullptr, static_cast<uint32_t>(draw_memory.size()));
    lv_disp_drv_init(&disp_drv);
    disp_drv.hor_res = 160;
    disp_drv.ver_res = 120;
    disp_drv.draw_buf = &draw_buf;
    disp_drv.flush_cb = flush;
    lv_disp_drv_register(&disp_drv);
    label = lv_label_create(lv_scr_act());
    lv_label_set_recolor(label, true);
    lv_obj_set_width(label, 150);
    lv_label_set_long_mode(label, LV_LABEL_LONG_WRAP);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    // The copy supplies the terminating NUL that raw input may lack.
    const std::string text(reinterpret_cast<const char *>(data), size); /* cut at the first NUL */
    lv_label_set_text(label, text.c_str());
    // Marks the whole screen dirty, so the refresh below redraws it within this call.
    lv_obj_invalidate(lv_scr_act());
    lv_refr_now(nullptr);
    return 0;
}
