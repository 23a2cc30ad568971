/* A desktop window showing the screen, for development on a workstation. */
#include "display_backend.h"
#include "report.h"
#include "sdl_pointer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lvdrv {
namespace {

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
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    const FrameView & view() const override { return view_; }
    void area_written() override
    {
        SDL_UpdateTexture(texture_, nullptr, pixels_.data(), static_cast<int>(view_.line_length));
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    void pump()
    {
        SDL_Event ev;
        while(SDL_PollEvent(&ev)) {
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
    if(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) refuse_without_desktop();
    if(!is_desktop_driver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        refuse_without_desktop();
    }
    SDL_Window * window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                           static_cast<int>(size.width), static_cast<int>(size.height), 0);
    /* The window only shows finished frames, which a plain copy does as fast as a graphics card
     * would; copying into the window system's own surface also spares every start loading the
     * machine's OpenGL driver. The environment can still choose otherwise. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer * renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture * texture = renderer
                                ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                    static_cast<int>(size.width), static_cast<int>(size.height))
                                : nullptr;
    if(!texture) {
        report_once("fb:sdl", std::string("fbdev: cannot open a desktop window: ") + SDL_GetError());
        if(renderer) SDL_DestroyRenderer(renderer);
        if(window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(window, renderer, texture, size);
}

} // namespace lvdrv
