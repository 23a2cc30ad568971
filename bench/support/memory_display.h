/* The display every benchmark draws on: memory in place of the framebuffer, set up as the
 * programs' driver sets up a screen (one draw buffer the size of the screen, each flushed area
 * copied row by row into the front buffer), so a figure here is what a board's redraw costs. */
#ifndef BENCH_MEMORY_DISPLAY_H
#define BENCH_MEMORY_DISPLAY_H

#include "lvgl.h"

#include <chrono>
#include <memory>
#include <optional>

class MemoryDisplay {
public:
    using clock_type = std::chrono::steady_clock;

    /* Registers the display and makes it the default; lv_init must have run. */
    MemoryDisplay(lv_coord_t w, lv_coord_t h);
    ~MemoryDisplay();
    MemoryDisplay(const MemoryDisplay &) = delete;
    MemoryDisplay & operator=(const MemoryDisplay &) = delete;

    lv_disp_t * disp() const { return disp_; }
    lv_coord_t width() const { return w_; }
    lv_coord_t height() const { return h_; }
    /* What the screen shows after the last flush, row after row. */
    const lv_color_t * front() const { return front_.get(); }

    /* One copy of a whole frame between the display's own buffers: the baseline figures are
     * given as a multiple of, and it adds nothing to peak memory. */
    void copy_frame();

    /* When the first flush reached the front buffer; empty before it has. */
    std::optional<clock_type::time_point> first_flush() const { return first_flush_; }

private:
    static void flush(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * px);

    lv_coord_t w_, h_;
    /* Left uninitialised, as a program's malloc'd draw buffer and mapped framebuffer are. */
    std::unique_ptr<lv_color_t[]> buf_;
    std::unique_ptr<lv_color_t[]> front_;
    lv_disp_draw_buf_t draw_buf_{};
    lv_disp_drv_t drv_{};
    lv_disp_t * disp_ = nullptr;
    std::optional<clock_type::time_point> first_flush_;
};

#endif
