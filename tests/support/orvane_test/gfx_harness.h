/* A memory display and a scripted pointer for driving the graphics library in tests. */
#ifndef GFX_HARNESS_H
#define GFX_HARNESS_H

#include "lvgl.h"
#include "orvane_test/fake_clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gfx_test {

class Harness {
public:
    Harness(lv_coord_t w, lv_coord_t h, uint32_t buf_px = 0);
    ~Harness();
    Harness(const Harness &) = delete;
    Harness & operator=(const Harness &) = delete;

    lv_disp_t * disp() const { return disp_; }
    lv_indev_t * indev() const { return indev_; }
    lv_obj_t * scr() const { return lv_disp_get_scr_act(disp_); }

    /* Draws what is invalid now and returns the areas handed to the flush callback. */
    std::vector<lv_area_t> refresh();
    /* Runs the timer handler for ms milliseconds of fake time in 5 ms steps. */
    void run(uint32_t ms);

    /* One pointer sample each; the input device reads it at once. */
    void press(lv_coord_t x, lv_coord_t y);
    void release();
    void read();
    /* Press at from, move in steps to to, release. */
    void drag(lv_point_t from, lv_point_t to, int steps);

    uint32_t pixel(lv_coord_t x, lv_coord_t y) const { return fb_[(size_t)y * w_ + x] & 0xFFFFFF; }
    const std::vector<uint32_t> & frame() const { return fb_; }
    lv_coord_t width() const { return w_; }
    lv_coord_t height() const { return h_; }

private:
    static void flush_cb(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * px);
    static void read_cb(lv_indev_drv_t * drv, lv_indev_data_t * data);

    lv_coord_t w_, h_;
    std::vector<lv_color_t> buf_;
    std::vector<uint32_t> fb_;
    std::vector<lv_area_t> flushed_;
    lv_disp_draw_buf_t draw_buf_;
    lv_disp_drv_t disp_drv_;
    lv_indev_drv_t indev_drv_;
    lv_disp_t * disp_ = nullptr;
    lv_indev_t * indev_ = nullptr;
    lv_point_t point_{0, 0};
    bool pressed_ = false;
};

/* 8-bit RGBA PNG files of a frame (bytes of the frame are 0x00RRGGBB). */
bool write_png(const std::string & path, const std::vector<uint32_t> & px, int w, int h);
bool read_png(const std::string & path, std::vector<uint32_t> & px, int & w, int & h);

} // namespace gfx_test

#endif
