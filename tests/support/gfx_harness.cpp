/*
 * Runs LVGL against memory instead of hardware. The constructor registers a display and a pointer
 * device whose callbacks find the harness again through user_data. Drawing passes through flush_cb
 * into fb_, one word per pixel, and input passes from point_ and pressed_ through read_cb. Time
 * comes from the fake clock, so timers move on only when a caller moves that clock and runs the
 * handler. The two PNG functions stand apart and exchange frames with files.
 */
#include "orvane_test/gfx_harness.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace gfx_test {

Harness::Harness(lv_coord_t w, lv_coord_t h, uint32_t buf_px)
    : w_(w), h_(h), buf_(buf_px ? buf_px : (size_t)w * h), fb_((size_t)w * h, 0)
{
    lv_init();
    lv_disp_draw_buf_init(&draw_buf_, buf_.data(), nullptr, (uint32_t)buf_.size());
    lv_disp_drv_init(&disp_drv_);
    disp_drv_.hor_res = w;
    disp_drv_.ver_res = h;
    disp_drv_.physical_hor_res = w;
    disp_drv_.physical_ver_res = h;
    disp_drv_.draw_buf = &draw_buf_;
    disp_drv_.flush_cb = flush_cb;
    disp_drv_.user_data = this;
    disp_ = lv_disp_drv_register(&disp_drv_);
    lv_disp_set_default(disp_);

    lv_indev_drv_init(&indev_drv_);
    indev_drv_.type = LV_INDEV_TYPE_POINTER;
    indev_drv_.read_cb = read_cb;
    indev_drv_.user_data = this;
    indev_ = lv_indev_drv_register(&indev_drv_);
    read();
}

Harness::~Harness()
{
    // The order matters: animations stop while their objects still exist, and the input device
    // goes before the display it points at.
    lv_anim_del_all();
    lv_indev_delete(indev_);
    lv_disp_remove(disp_);
}

void Harness::flush_cb(lv_disp_drv_t * drv, const lv_area_t * area, lv_color_t * px)
{
    auto * self = static_cast<Harness *>(drv->user_data);
    lv_coord_t aw = lv_area_get_width(area);
    // Area bounds are inclusive, and px is packed to the area's width, not the screen's. For x
    // 10..19 and y 5..6, pixel (12, 6) comes from px[1 * 10 + 2].
    for(lv_coord_t y = area->y1; y <= area->y2; y++) {
        for(lv_coord_t x = area->x1; x <= area->x2; x++) {
            self->fb_[(size_t)y * self->w_ + x] = px[(size_t)(y - area->y1) * aw + (x - area->x1)].full;
        }
    }
    self->flushed_.push_back(*area);
    // Hands the draw buffer back; without this the library would wait for it at the next flush.
    lv_disp_flush_ready(drv);
}

void Harness::read_cb(lv_indev_drv_t * drv, lv_indev_data_t * data)
{
    auto * self = static_cast<Harness *>(drv->user_data);
    data->point = self->point_;
    data->state = self->pressed_ ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
}

std::vector<lv_area_t> Harness::refresh()
{
    // Drops areas flushed earlier, for instance by timers during run, so the result covers this
    // redraw alone.
    flushed_.clear();
    lv_refr_now(disp_);
    return flushed_;
}

void Harness::run(uint32_t ms)
{
    // Whole steps only, so the time is rounded up: run(12) advances the clock by 15 ms.
    for(uint32_t t = 0; t < ms; t += 5) {
        fake_clock::advance(5);
        lv_timer_handler();
    }
}

void Harness::read()
{
    // Calls the read timer's callback directly, so a sample needs neither clock time nor the timer
    // handler.
    lv_indev_read_timer_cb(lv_indev_get_read_timer(indev_));
}

void Harness::press(lv_coord_t x, lv_coord_t y)
{
    point_ = {x, y};
    pressed_ = true;
    read();
}

void Harness::release()
{
    pressed_ = false;
    read();
}

void Harness::drag(lv_point_t from, lv_point_t to, int steps)
{
    press(from.x, from.y);
    for(int i = 1; i <= steps; i++) {
        fake_clock::advance(10);
        // Multiplying before dividing makes the last step land exactly on the target: 0 to 10 in 3
        // steps gives 3, 6, 10. With steps at 0 or below this is a press and release at the start.
        press((lv_coord_t)(from.x + (to.x - from.x) * i / steps), (lv_coord_t)(from.y + (to.y - from.y) * i / steps));
    }
    release();
}

bool write_png(const std::string & path, const std::vector<uint32_t> & px, int w, int h)
{
    FILE * f = std::fopen(path.c_str(), "wb");
    if(f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in the calls below by jumping back to setjmp, so this branch cleans
    // up after those as well as after a failed creation.
    if(png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row((size_t)w * 3);
    for(int y = 0; y < h; y++) {
        for(int x = 0; x < w; x++) {
            uint32_t c = px[(size_t)y * w + x];
            // The top byte is dropped: 0x00112233 is written as 11, 22, 33.
            row[(size_t)x * 3] = (png_byte)(c >> 16);
            row[(size_t)x * 3 + 1] = (png_byte)(c >> 8);
            row[(size_t)x * 3 + 2] = (png_byte)c;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only at the close, so its result decides success too.
    return std::fclose(f) == 0;
}

bool read_png(const std::string & path, std::vector<uint32_t> & px, int & w, int & h)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if(!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;
    // The size is stored before the pixels are decoded, so w and h can change even when the result
    // is false.
    w = (int)image.width;
    h = (int)image.height;
    px.assign((size_t)w * h, 0);
    if(!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // On a little-endian machine BGRA bytes read as 0xAARRGGBB; clearing alpha gives the form
    // Harness::pixel returns.
    for(uint32_t & c : px) c &= 0xFFFFFF;
    return true;
}

} // namespace gfx_test
