#include "fbdev_window.h"

#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" const lv_img_dsc_t img_mouse_cursor;

namespace {

/* Stdout may be a pipe; a line must be out before the program is ended from outside. */
void say(const char * line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

/* The record keeps the size as signed 16-bit numbers, as the display driver's callers read it. */
bool fits_the_record(uint32_t width, uint32_t height)
{
    return width <= INT16_MAX && height <= INT16_MAX;
}

} // namespace

fbdev_window * create_fbdev_window(void)
{
    return create_fbdev_window_with_input(nullptr);
}

fbdev_window * create_fbdev_window_with_input(const char * input_device)
{
    uint32_t width = 0;
    uint32_t height = 0;
    fbdev_init();
    fbdev_get_sizes(&width, &height, nullptr);
    if(!fits_the_record(width, height)) {
        std::printf("ERROR!! the display size %ux%u is larger than %d x %d pixels\n", static_cast<unsigned>(width),
                    static_cast<unsigned>(height), INT16_MAX, INT16_MAX);
        std::fflush(stdout);
        return nullptr;
    }

    auto * window = static_cast<fbdev_window *>(lv_mem_alloc(sizeof(fbdev_window)));
    if(window == nullptr) {
        say("ERROR!! memory allocation failed at lv_mem_alloc()");
        return nullptr;
    }
    std::memset(window, 0, sizeof *window);
    const uint32_t pixels = width * height;
    window->draw_mem = static_cast<lv_color_t *>(lv_mem_alloc(static_cast<size_t>(pixels) * 4U));
    if(window->draw_mem == nullptr) {
        say("ERROR!! memory allocation failed at lv_mem_alloc()");
        lv_mem_free(window);
        return nullptr;
    }

    lv_disp_draw_buf_init(&window->draw_buf, window->draw_mem, nullptr, pixels);
    lv_disp_drv_init(&window->disp_drv);
    window->disp_drv.hor_res = static_cast<lv_coord_t>(width);
    window->disp_drv.physical_hor_res = static_cast<lv_coord_t>(width);
    window->disp_drv.ver_res = static_cast<lv_coord_t>(height);
    window->disp_drv.physical_ver_res = static_cast<lv_coord_t>(height);
    window->disp_drv.draw_buf = &window->draw_buf;
    window->disp_drv.flush_cb = fbdev_flush;
    window->disp = lv_disp_drv_register(&window->disp_drv);
    window->hor_res = static_cast<int16_t>(width);
    window->ver_res = static_cast<int16_t>(height);

    evdev_init();
    if(input_device != nullptr && !evdev_set_file(const_cast<char *>(input_device))) {
        say("ERROR!! the specified device file does not exist");
    }
    lv_indev_drv_init(&window->indev_drv);
    window->indev_drv.type = LV_INDEV_TYPE_POINTER;
    window->indev_drv.read_cb = evdev_read;
    window->indev = lv_indev_drv_register(&window->indev_drv);

    lv_obj_t * cursor = lv_img_create(lv_disp_get_scr_act(lv_disp_get_default()));
    lv_img_set_src(cursor, &img_mouse_cursor);
    lv_indev_set_cursor(window->indev, cursor);

    window->quit = false;
    return window;
}

void destroy_fbdev_window(fbdev_window * window)
{
    if(window == nullptr) {
        say("ERROR!! no object to be freed.");
        return;
    }
    if(window->indev != nullptr) lv_indev_delete(window->indev);
    /* The driver has no exit call of its own; naming no device closes the one it holds, so that
     * whatever runs after the program (a power-off command) finds the device free. */
    evdev_set_file(nullptr);
    if(window->disp != nullptr) lv_disp_remove(window->disp);
    if(window->draw_mem != nullptr) lv_mem_free(window->draw_mem);
    lv_mem_free(window);
    fbdev_exit();
}
