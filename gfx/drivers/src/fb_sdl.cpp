/* A desktop window showing the screen, for development on a workstation. */
#include "display_backend.h"
#include "report.h"
#include "sdl_pointer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace lvdrv {
namespace {

/* SDL is loaded only when a window is asked for. Linked in, it and the audio and window-system
 * libraries it needs would be mapped into every run on a framebuffer, several megabytes resident
 * for nothing, and a machine without SDL could not start the programs at all. */
#define LVDRV_SDL_CALLS(X)                                                                                             \
    X(InitSubSystem)                                                                                                   \
    X(QuitSubSystem)                                                                                                   \
    X(GetCurrentVideoDriver)                                                                                           \
    X(GetError)                                                                                                        \
    X(SetHint)                                                                                                         \
    X(CreateWindow)                                                                                                    \
    X(DestroyWindow)                                                                                                   \
    X(CreateRenderer)                                                                                                  \
    X(DestroyRenderer)                                                                                                 \
    X(CreateTexture)                                                                                                   \
    X(DestroyTexture)                                                                                                  \
    X(UpdateTexture)                                                                                                   \
    X(RenderClear)                                                                                                     \
    X(RenderCopy)                                                                                                      \
    X(RenderPresent)                                                                                                   \
    X(PollEvent)

struct SdlCalls {
#define LVDRV_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    LVDRV_SDL_CALLS(LVDRV_SDL_MEMBER)
#undef LVDRV_SDL_MEMBER
};

SdlCalls g_sdl;

/* Empty when SDL is there with every call; otherwise why not. Loaded once and never unloaded:
 * SDL keeps threads and exit handlers of its own. */
std::string load_sdl()
{
    static std::string outcome = [] {
        void * lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if(lib == nullptr) return std::string(dlerror());
        SdlCalls calls;
#define LVDRV_SDL_LOOKUP(name)                                                                                         \
    calls.name = reinterpret_cast<decltype(&SDL_##name)>(dlsym(lib, "SDL_" #name));                                    \
    if(calls.name == nullptr) return std::string("SDL_" #name " is missing from the SDL library");
        LVDRV_SDL_CALLS(LVDRV_SDL_LOOKUP)
#undef LVDRV_SDL_LOOKUP
        g_sdl = calls;
        return std::string();
    }();
    return outcome;
}

class SdlWindow;
SdlWindow * g_open_window = nullptr;

class SdlWindow final : public DisplayBackend {
public:
    SdlWindow(SDL_Window * window, SDL_Renderer * renderer, SDL_Texture * texture, DisplaySize size)
        : window_(window), renderer_(renderer), texture_(texture),
          pixels_(static_cast<size_t>(size.width) * size.height, 0xff000000U)
    {
        view_.base = reinterpret_cast<uint8_t *>(pixels_.data());
        view_.width = size.width;
        view_.height = size.height;
        view_.line_length = size.width * 4;
        view_.layout = PixelLayout::bgra8888();
        g_open_window = this;
        area_written();
    }
    ~SdlWindow() override
    {
        g_open_window = nullptr;
        g_sdl.DestroyTexture(texture_);
        g_sdl.DestroyRenderer(renderer_);
        g_sdl.DestroyWindow(window_);
        g_sdl.QuitSubSystem(SDL_INIT_VIDEO);
    }
    const FrameView & view() const override { return view_; }
    void area_written() override
    {
        g_sdl.UpdateTexture(texture_, nullptr, pixels_.data(), static_cast<int>(view_.line_length));
        g_sdl.RenderClear(renderer_);
        g_sdl.RenderCopy(renderer_, texture_, nullptr, nullptr);
        g_sdl.RenderPresent(renderer_);
    }
    void pump()
    {
        SDL_Event ev;
        while(g_sdl.PollEvent(&ev)) {
            switch(ev.type) {
                case SDL_QUIT:
                    /* Closing the window ends the program as ending it from outside would. */
                    std::exit(0);
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if(ev.button.button == SDL_BUTTON_LEFT) {
                        pointer_.pressed = ev.type == SDL_MOUSEBUTTONDOWN;
                        pointer_.x = ev.button.x;
                        pointer_.y = ev.button.y;
                        changes_.push_back(pointer_);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    pointer_.x = ev.motion.x;
                    pointer_.y = ev.motion.y;
                    break;
                case SDL_WINDOWEVENT:
                    if(ev.window.event == SDL_WINDOWEVENT_EXPOSED) area_written();
                    break;
                default:
                    break;
            }
        }
    }
    void latest(PointerSample & out)
    {
        pump();
        changes_.clear();
        out = pointer_;
    }
    void all_since_last(std::vector<PointerSample> & out)
    {
        pump();
        out.swap(changes_);
        changes_.clear();
        out.push_back(pointer_);
    }

private:
    SDL_Window * window_;
    SDL_Renderer * renderer_;
    SDL_Texture * texture_;
    std::vector<uint32_t> pixels_;
    FrameView view_;
    PointerSample pointer_{0, 0, false};
    std::vector<PointerSample> changes_;
};

} // namespace

bool sdl_window_pointer(PointerSample & out)
{
    if(g_open_window == nullptr) return false;
    g_open_window->latest(out);
    return true;
}

bool sdl_window_pointer_samples(std::vector<PointerSample> & out)
{
    out.clear();
    if(g_open_window == nullptr) return false;
    g_open_window->all_since_last(out);
    return true;
}

namespace {

/* Without a desktop SDL falls back to drawing into memory, and the program would run for ever with
 * nothing on any screen; a window was asked for, so that is an error the user must hear about. */
bool is_desktop_driver(const char * driver)
{
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

[[noreturn]] void refuse_without_desktop()
{
    std::fprintf(
        stderr,
        "no desktop to open a window on: set DISPLAY or WAYLAND_DISPLAY, or use a framebuffer device or a file\n");
    std::exit(1);
}

} // namespace

std::unique_ptr<DisplayBackend> open_sdl_window(DisplaySize size)
{
    if(const std::string missing = load_sdl(); !missing.empty()) {
        report_once("fb:sdl", "fbdev: cannot open a desktop window: " + missing);
        return nullptr;
    }
    if(g_sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) refuse_without_desktop();
    if(!is_desktop_driver(g_sdl.GetCurrentVideoDriver())) {
        g_sdl.QuitSubSystem(SDL_INIT_VIDEO);
        refuse_without_desktop();
    }
    SDL_Window * window = g_sdl.CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             static_cast<int>(size.width), static_cast<int>(size.height), 0);
    /* The window only shows finished frames, which a plain copy does as fast as a graphics card
     * would; copying into the window system's own surface also spares every start loading the
     * machine's OpenGL driver. The environment can still choose otherwise. */
    g_sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer * renderer = window ? g_sdl.CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture * texture = renderer
                                ? g_sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                      static_cast<int>(size.width), static_cast<int>(size.height))
                                : nullptr;
    if(!texture) {
        report_once("fb:sdl", std::string("fbdev: cannot open a desktop window: ") + g_sdl.GetError());
        if(renderer) g_sdl.DestroyRenderer(renderer);
        if(window) g_sdl.DestroyWindow(window);
        g_sdl.QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(window, renderer, texture, size);
}

} // namespace lvdrv
