/*
 * Takes the place of the graphics library and the display and input drivers at link time, so
 * window code can run without a screen. Nearly every function appends its name to one shared
 * FakeGfx record, and some also keep their arguments or return a result the test has set. Tests
 * reset that record, run the window code, then compare the joined call names and the kept values.
 */
#include "fake_gfx.h"

#include "fbdev_window.h"
#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"

#include <cstdlib>

// Only the addresses of these matter: cast to library types they act as opaque handles, and being
// separate objects they cannot be mistaken for one another.
char fake_disp_handle;
char fake_indev_handle;
char fake_screen_handle;
char fake_img_handle;

FakeGfx & fake()
{
    static FakeGfx f;
    return f;
}

// Brings back the defaults, such as 1920 by 1080 and no failing allocation; blocks still allocated
// are forgotten, not freed.
void reset_fake()
{
    fake() = FakeGfx{};
}

std::string FakeGfx::joined() const
{
    std::string s;
    for(const auto & c : calls) s += (s.empty() ? "" : " ") + c;
    return s;
}

namespace {
void log(const char * name)
{
    fake().calls.emplace_back(name);
}
} // namespace

/* The program's cursor image; `extern` keeps a C++ const visible to the window unit. */
extern "C" const lv_img_dsc_t img_mouse_cursor = {};

extern "C" {

void * lv_mem_alloc(size_t size)
{
    log("lv_mem_alloc");
    fake().alloc_sizes.push_back(size);
    // The size was recorded just above, so the count is this call's number starting from 1. A
    // failed call stays in alloc_sizes but does not raise live_blocks.
    if(fake().fail_alloc_number == static_cast<int>(fake().alloc_sizes.size())) return nullptr;
    ++fake().live_blocks;
    /* Real memory only for the record; the draw memory just has to be a distinct pointer. */
    return size == sizeof(fbdev_window) ? std::calloc(1, size) : std::malloc(1);
}

void lv_mem_free(void * p)
{
    log("lv_mem_free");
    // A null pointer is logged but not counted, so live_blocks returns to 0 only when each
    // successful allocation was released.
    if(p) --fake().live_blocks;
    std::free(p);
}

void lv_disp_draw_buf_init(lv_disp_draw_buf_t * b, void * buf1, void * buf2, uint32_t size)
{
    log("lv_disp_draw_buf_init");
    b->buf1 = buf1;
    b->buf2 = buf2;
    b->size = size;
}

void lv_disp_drv_init(lv_disp_drv_t * d)
{
    log("lv_disp_drv_init");
    *d = lv_disp_drv_t{};
    // A recognisable non-zero value, which lets a test see that the window code kept what the
    // library's initialisation set.
    d->dpi = 130;
}

lv_disp_t * lv_disp_drv_register(lv_disp_drv_t *)
{
    log("lv_disp_drv_register");
    return reinterpret_cast<lv_disp_t *>(&fake_disp_handle);
}

void lv_disp_remove(lv_disp_t *)
{
    log("lv_disp_remove");
}

lv_disp_t * lv_disp_get_default(void)
{
    log("lv_disp_get_default");
    return reinterpret_cast<lv_disp_t *>(&fake_disp_handle);
}

// Any other display yields null, so a recorded cursor parent equal to the screen handle proves
// that the right display was passed.
lv_obj_t * lv_disp_get_scr_act(lv_disp_t * disp)
{
    log("lv_disp_get_scr_act");
    return disp == reinterpret_cast<lv_disp_t *>(&fake_disp_handle) ? reinterpret_cast<lv_obj_t *>(&fake_screen_handle)
                                                                    : nullptr;
}

void lv_indev_drv_init(lv_indev_drv_t * d)
{
    log("lv_indev_drv_init");
    *d = lv_indev_drv_t{};
}

lv_indev_t * lv_indev_drv_register(lv_indev_drv_t *)
{
    log("lv_indev_drv_register");
    return reinterpret_cast<lv_indev_t *>(&fake_indev_handle);
}

void lv_indev_delete(lv_indev_t *)
{
    log("lv_indev_delete");
}

lv_obj_t * lv_img_create(lv_obj_t * parent)
{
    log("lv_img_create");
    fake().cursor_parent = parent;
    return reinterpret_cast<lv_obj_t *>(&fake_img_handle);
}

void lv_img_set_src(lv_obj_t *, const void * src)
{
    log("lv_img_set_src");
    fake().cursor_src = src;
}

void lv_indev_set_cursor(lv_indev_t *, lv_obj_t * obj)
{
    log("lv_indev_set_cursor");
    fake().cursor_obj = obj;
}

void fbdev_init(void)
{
    log("fbdev_init");
}
void fbdev_exit(void)
{
    log("fbdev_exit");
}
// Does nothing and logs nothing; its address is what the tests compare with the driver's callback.
void fbdev_flush(lv_disp_drv_t *, const lv_area_t *, lv_color_t *) {}

void fbdev_get_sizes(uint32_t * w, uint32_t * h, uint32_t * dpi)
{
    // The two log names tell whether the caller asked for the dpi, which is itself left unwritten.
    log(dpi ? "fbdev_get_sizes(dpi)" : "fbdev_get_sizes");
    *w = fake().width;
    *h = fake().height;
}

void evdev_init(void)
{
    log("evdev_init");
}
void evdev_read(lv_indev_drv_t *, lv_indev_data_t *) {}

bool evdev_set_file(char * path)
{
    // Letting go of the device gets its own log name and leaves the last recorded path in place.
    if(path == nullptr) {
        log("evdev_set_file(NULL)");
        return false;
    }
    log("evdev_set_file");
    fake().set_file_path = path;
    return fake().set_file_result;
}

} // extern "C"
