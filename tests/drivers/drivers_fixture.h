/* The display and input drivers started as a program starts them, under the real library: the
 * picture goes to a headless file and the touches come from a FIFO the test writes into. */
#pragma once

#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"
#include "lvgl.h"

#include "orvane_test/fake_clock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <linux/input.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

template <class Base = testing::Test> class DriversFixture : public Base {
protected:
    /* panel_size as FRAMEBUFFER_SIZE ("WxH"), rotate as FRAMEBUFFER_ROTATE when given. A caller
     * checks HasFatalFailure() before going on. */
    void start(const char * panel_size, const char * rotate = nullptr)
    {
        fb_path = dir.file("fb");
        input_path = dir.file("input");
        ASSERT_EQ(std::sscanf(panel_size, "%dx%d", &panel_w, &panel_h), 2);
        ASSERT_EQ(::mkfifo(input_path.c_str(), 0600), 0);
        ::setenv("FRAMEBUFFER", fb_path.c_str(), 1);
        ::setenv("FRAMEBUFFER_SIZE", panel_size, 1);
        if(rotate != nullptr) ::setenv("FRAMEBUFFER_ROTATE", rotate, 1);
        ::setenv("EVDEV_NAME", input_path.c_str(), 1);
        if(!lv_is_initialized()) lv_init();

        fbdev_init();
        uint32_t w = 0, h = 0;
        fbdev_get_sizes(&w, &h, &dpi);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        mem.resize(w * h);
        lv_disp_draw_buf_init(&draw_buf, mem.data(), nullptr, w * h);
        lv_disp_drv_init(&disp_drv);
        disp_drv.hor_res = disp_drv.physical_hor_res = static_cast<lv_coord_t>(w);
        disp_drv.ver_res = disp_drv.physical_ver_res = static_cast<lv_coord_t>(h);
        disp_drv.draw_buf = &draw_buf;
        disp_drv.flush_cb = fbdev_flush;
        disp = lv_disp_drv_register(&disp_drv);

        evdev_init();
        lv_indev_drv_init(&indev_drv);
        indev_drv.type = LV_INDEV_TYPE_POINTER;
        indev_drv.read_cb = evdev_read;
        indev = lv_indev_drv_register(&indev_drv);

        /* Read-write, because the driver opens its device only at its first read. */
        writer = ::open(input_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
    }

    void TearDown() override
    {
        if(writer >= 0) ::close(writer);
        if(indev != nullptr) lv_indev_delete(indev);
        if(disp != nullptr) lv_disp_remove(disp);
        fbdev_exit();
        ::unsetenv("FRAMEBUFFER_ROTATE");
    }

    void send(const std::vector<input_event> & evs)
    {
        const size_t len = evs.size() * sizeof(input_event);
        ASSERT_EQ(::write(writer, evs.data(), len), static_cast<ssize_t>(len));
    }

    void run_ms(int ms)
    {
        for(int t = 0; t < ms; t += 5) {
            fake_clock::advance(5);
            lv_timer_handler();
        }
    }

    /* Pixel of the headless file, at the panel's own coordinates, as #RRGGBB. */
    uint32_t file_pixel(int x, int y) const
    {
        std::ifstream in(fb_path, std::ios::binary);
        in.seekg((y * panel_w + x) * 4);
        unsigned char px[4] = {};
        in.read(reinterpret_cast<char *>(px), 4);
        return (uint32_t{px[2]} << 16) | (uint32_t{px[1]} << 8) | px[0];
    }

    TempDir dir;
    std::string fb_path;
    std::string input_path;
    int panel_w = 0;
    int panel_h = 0;
    /* What the library sees: the panel's size, turned when the panel is. */
    int width = 0;
    int height = 0;
    uint32_t dpi = 0;
    std::vector<lv_color_t> mem;
    lv_disp_draw_buf_t draw_buf{};
    lv_disp_drv_t disp_drv{};
    lv_disp_t * disp = nullptr;
    lv_indev_drv_t indev_drv{};
    lv_indev_t * indev = nullptr;
    int writer = -1;
};
