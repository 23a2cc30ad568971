/* The lv_drivers input calls over an event source and the pointer decoder. */
#include "lv_drivers/indev/evdev.h"
#include "lv_drivers/display/fbdev.h"

#include "event_source.h"
#include "pointer_decoder.h"
#include "report.h"
#include "rotation.h"
#include "sdl_pointer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct InputState {
    lvdrv::EventSource source;
    lvdrv::PointerDecoder decoder;
    lvdrv::PointerSample last_window_pointer{-1, -1, false};
    std::vector<lvdrv::PointerSample> window_samples;
    /* The default device is opened at the first read, so a device named right after
     * evdev_init (sorvik's -i) replaces it without a word about the default. */
    std::string pending_default;
};

InputState & input()
{
    static InputState s;
    return s;
}

bool display_is_window()
{
    const char * fb = std::getenv("FRAMEBUFFER");
    return fb != nullptr && std::strcmp(fb, "sdl") == 0;
}

/* A touch panel lies on the display's panel, so positions are decoded in the panel's pixels and
 * turned into the picture's afterwards. */
lvdrv::DisplaySize panel_size(uint32_t picture_width, uint32_t picture_height)
{
    return lvdrv::turned_size({picture_width, picture_height}, lvdrv::display_rotation());
}

/* The display's size as the driver knows it before the library has a display. */
void size_decoder_to_framebuffer()
{
    uint32_t w = 0, h = 0;
    fbdev_get_sizes(&w, &h, nullptr);
    const lvdrv::DisplaySize panel = panel_size(w, h);
    if(w > 0 && h > 0)
        input().decoder.set_display_size(static_cast<int32_t>(panel.width), static_cast<int32_t>(panel.height));
}

void open_source(const std::string & path)
{
    InputState & in = input();
    if(in.source.open(path)) {
        /* The position read back below is scaled to the display: with no size yet, it would be (0, 0). */
        size_decoder_to_framebuffer();
        in.decoder.set_ranges(in.source.range_x(), in.source.range_y());
        /* A finger already on the panel, and the slot the device is in, are not sent again. */
        in.source.resync(in.decoder);
    }
    else {
        in.decoder.set_ranges({0, 0}, {0, 0});
    }
}

void open_pending_default()
{
    InputState & in = input();
    if(in.pending_default.empty()) return;
    const std::string path = std::move(in.pending_default);
    in.pending_default.clear();
    open_source(path);
    if(!in.source.is_open()) {
        lvdrv::report_once("evdev-open:" + path,
                           "evdev: cannot open " + path + ": " + std::strerror(errno) + "; running without input");
    }
}

} // namespace

extern "C" void evdev_init(void)
{
    InputState & in = input();
    in.source.close();
    in.pending_default.clear();
    in.decoder = lvdrv::PointerDecoder(lvdrv::axis_options_from_env());
    in.last_window_pointer = {-1, -1, false};

    const char * env = std::getenv("EVDEV_NAME");
    const bool chosen = env != nullptr && *env != '\0';
    /* A desktop window brings its own mouse; a device is read beside it only when one was named. */
    if(display_is_window() && !chosen) return;
    in.pending_default = chosen ? env : "/dev/input/event0";
}

extern "C" bool evdev_set_file(char * dev_name)
{
    input().pending_default.clear();
    /* A touch held on the old device ends with it; the new one starts from nothing held. */
    input().decoder.release_all();
    /* As a name that cannot be opened does, no name closes the device the driver held: the way
     * a program lets go of its input before it hands the board to another one. */
    if(dev_name == nullptr) {
        input().source.close();
        input().decoder.set_ranges({0, 0}, {0, 0});
        return false;
    }
    open_source(dev_name);
    return input().source.is_open();
}

extern "C" void evdev_read(lv_indev_drv_t * drv, lv_indev_data_t * data)
{
    InputState & in = input();
    lv_disp_t * disp = drv != nullptr ? drv->disp : nullptr;
    int32_t w = lv_disp_get_hor_res(disp);
    int32_t h = lv_disp_get_ver_res(disp);
    if(w <= 0 || h <= 0) {
        uint32_t fw = 0, fh = 0;
        fbdev_get_sizes(&fw, &fh, nullptr);
        w = static_cast<int32_t>(fw);
        h = static_cast<int32_t>(fh);
    }
    const lvdrv::DisplaySize panel =
        panel_size(static_cast<uint32_t>(std::max(w, 0)), static_cast<uint32_t>(std::max(h, 0)));
    in.decoder.set_display_size(static_cast<int32_t>(panel.width), static_cast<int32_t>(panel.height));
    open_pending_default();

    if(lvdrv::sdl_window_pointer_samples(in.window_samples)) {
        for(const lvdrv::PointerSample & sample : in.window_samples) {
            const auto & prev = in.last_window_pointer;
            if(sample.x != prev.x || sample.y != prev.y || sample.pressed != prev.pressed) {
                in.decoder.add_sample(sample);
                in.last_window_pointer = sample;
            }
        }
    }
    in.source.drain(in.decoder);

    const lvdrv::PointerSample s = lvdrv::panel_to_picture(in.decoder.next(), panel, lvdrv::display_rotation());
    data->point.x = static_cast<lv_coord_t>(s.x);
    data->point.y = static_cast<lv_coord_t>(s.y);
    data->state = s.pressed ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
    /* A press and its release that came in one read both reach the library. */
    data->continue_reading = in.decoder.has_pending();
}
