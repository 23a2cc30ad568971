/*
 * Gives LVGL a display made of two heap buffers: it draws into one, and the flush callback, which
 * finds its object through user_data, copies each finished area into the other. LVGL keeps
 * pointers to the driver and draw buffer inside the object, so the destructor removes the display
 * before they go.
 */
#include "memory_display.h"

#include <cstddef>
#include <cstring>

MemoryDisplay::MemoryDisplay(lv_coord_t w, lv_coord_t h)
    : w_(w), h_(h), buf_(new lv_color_t[std::size_t(w) * h]), front_(new lv_color_t[std::size_t(w) * h])
{
    lv_disp_draw_buf_init(&draw_buf_, buf_.get(), nullptr, uint32_t(w) * uint32_t(h));
    lv_disp_drv_init(&drv_);
    drv_.hor_res = w;
    drv_.ver_res = h;
    drv_.physical_hor_res = w;
    drv_.physical_ver_res = h;
    drv_.draw_buf = &draw_buf_;
    drv_.flush_cb = flush;
    drv_.user_data = this;
    disp_ = lv_disp_drv_register(&drv_);
    /* A benchmark that measures one resolution after another draws on the newest display. */
    lv_disp_set_default(disp_);
}

MemoryDisplay::~MemoryDisplay()
{
    lv_disp_remove(disp_);
}

void MemoryDisplay::copy_frame()
{
    std::memcpy(front_.get(), buf_.get(), std::size_t(w_) * h_ * sizeof(lv_color_t));
}

void MemoryDisplay::flush(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * px)
{
    auto * self = static_cast<MemoryDisplay *>(drv->user_data);
    if(!self->first_flush_) self->first_flush_ = clock_type::now();
    const int32_t w = lv_area_get_width(area);
    for(int32_t y = area->y1; y <= area->y2; y++) {
        // Source rows are packed at the area's width, while front buffer rows lie w_ pixels apart.
        std::memcpy(&self->front_[std::size_t(y) * self->w_ + area->x1], px + std::size_t(y - area->y1) * w,
                    std::size_t(w) * sizeof(lv_color_t));
    }
    lv_disp_flush_ready(drv);
}
