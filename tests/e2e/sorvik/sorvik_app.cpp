#include "sorvik_app.h"

#include <cstdlib>
#include <filesystem>

namespace sorvik_e2e {

using e2e::Frame;
using e2e::Rgb;

Box find_color(const Frame & f, int x0, int y0, int x1, int y1, Rgb color, int tolerance)
{
    Box b{x1, y1, x0 - 1, y0 - 1, 0};
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, static_cast<int>(f.width()));
    y1 = std::min(y1, static_cast<int>(f.height()));
    for(int y = y0; y < y1; y++) {
        for(int x = x0; x < x1; x++) {
            if(!e2e::near(f.at(x, y), color, tolerance)) continue;
            b.x1 = std::min(b.x1, x);
            b.y1 = std::min(b.y1, y);
            b.x2 = std::max(b.x2, x);
            b.y2 = std::max(b.y2, y);
            b.count++;
        }
    }
    return b;
}

SorvikApp::SorvikApp(int width, int height) : w_(width), h_(height)
{
    std::filesystem::create_directories(files_.file("logs"));
    std::filesystem::create_directories(files_.file("bin"));
}

void SorvikApp::write_catalogue(const std::string & tools) const
{
    files_.write("config.toml", "version = \"V1.02.0000\"\nlog_path = \"" + log_dir() + "\"\n\n" + tools);
}

std::string SorvikApp::add_command(const std::string & name, const std::string & body) const
{
    return files_.write("bin/" + name, "#!/bin/sh\n" + body + "\n", true);
}

bool SorvikApp::start()
{
    e2e::LaunchOptions o;
    o.program = e2e::built_program("sorvik/sorvik");
    o.args = {"-c", config_path(), "-i", "@INPUT@"};
    o.width = static_cast<uint32_t>(w_);
    o.height = static_cast<uint32_t>(h_);
    const char * path = std::getenv("PATH");
    o.env = {{"PATH", files_.file("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin")}};
    program_ = std::make_unique<e2e::Program>(o);
    return program_->start();
}

bool SorvikApp::wait_for_list()
{
    // The list's heading bar appears once the catalogue is read.
    return program_->wait_for_frame([this](const Frame & f) {
        return find_color(f, 0, gy(192), w_ / 4, gy(192) + gy(120), kHeading, 4).count > 20 &&
               e2e::near(f.at(2, static_cast<uint32_t>(gy(150))), kScreen, 4);
    });
}

bool SorvikApp::open_tool(int n)
{
    const Frame f = program_->frame();
    const Box heading = find_color(f, 0, gy(192), w_ / 2, gy(192) + gy(200), kHeading, 4);
    if(!heading.found()) return false;
    program_->tap(w_ / 2, heading.y2 + 1 + gy(96) * n + gy(96) / 2);
    return program_->wait_for_frame([this](const Frame & fr) { return configuration_tab_shown() || find_color(fr, gx(900), gy(300), w_, gy(800), kPanel, 2).count > 1000; });
}

void SorvikApp::tap_configuration_tab()
{
    program_->tap(w_ / 5, gy(96) / 2);
}

void SorvikApp::tap_measurement_tab()
{
    program_->tap(w_ * 2 / 5, gy(96) / 2);
}

bool SorvikApp::configuration_tab_shown() const
{
    const Frame f = program_->frame();
    return find_color(f, gx(900), gy(300), w_, gy(800), kPanel, 2).count > static_cast<size_t>(gx(200) * gy(200));
}

bool SorvikApp::measurement_tab_shown() const
{
    // The result box: a large black area below the command line.
    const Frame f = program_->frame();
    return find_color(f, 0, gy(400), w_, gy(800), kBlack, 0).count > static_cast<size_t>(w_ * gy(300) / 2);
}

bool SorvikApp::wait_for_measurement_tab()
{
    return e2e::poll_until([this] { return measurement_tab_shown(); }, e2e::kDefaultTimeout);
}

void SorvikApp::tap_back()
{
    program_->tap(gx(32 + 48), gy(16 + 32));
}

void SorvikApp::tap_quit()
{
    program_->tap(gx(1792 + 48), gy(16 + 32));
}

Box SorvikApp::button(Button b) const
{
    // Start, Cancel and Save (or the Configuration tab's Save) sit in a row at the top of the
    // page; the rightmost button colour found there is Save, the others lie at fixed grid steps.
    const Frame f = program_->frame();
    const int top = gy(96);
    const int bottom = gy(96) + gy(96) + 40;
    Box save = find_color(f, gx(1776) - 4, top, w_, bottom, kButton, 6);
    const Box grey = find_color(f, gx(1776) - 4, top, w_, bottom, kDisabled, 6);
    if(grey.count > save.count) save = grey;
    if(!save.found()) return save;
    int shift = 0;
    if(b == Button::start) shift = gx(1776) - gx(1552);
    if(b == Button::cancel) shift = gx(1776) - gx(1664);
    Box found = save;
    found.x1 -= shift;
    found.x2 -= shift;
    return found;
}

bool SorvikApp::button_enabled(Button b) const
{
    const Box box = button(b);
    if(!box.found()) return false;
    const Frame f = program_->frame();
    return find_color(f, box.x1, box.y1, box.x2 + 1, box.y2 + 1, kButton, 6).count >
           find_color(f, box.x1, box.y1, box.x2 + 1, box.y2 + 1, kDisabled, 6).count;
}

void SorvikApp::tap(Button b)
{
    const Box box = button(b);
    program_->tap(box.cx(), box.cy());
}

bool SorvikApp::wait_for_button(Button b, bool enabled)
{
    return e2e::poll_until([&] { return button(b).found() && button_enabled(b) == enabled; }, e2e::kDefaultTimeout);
}

size_t SorvikApp::result_text(int from, int to) const
{
    // The result box starts at grid y 208 of the page; the page starts below the tab bar.
    const Frame f = program_->frame();
    const int top = gy(96) + gy(208);
    return find_color(f, 0, top + gy(from), w_, top + gy(to), kWhite, 60).count;
}

bool SorvikApp::wait_for_result_text(int from, int to)
{
    return e2e::poll_until([&] { return result_text(from, to) > 20; }, e2e::kDefaultTimeout);
}

size_t SorvikApp::status_errors() const
{
    const Frame f = program_->frame();
    return find_color(f, 0, h_ - gy(96), w_, h_, kError, 40).count;
}

bool SorvikApp::wait_for_dialog()
{
    return program_->wait_for_frame([this](const Frame & f) {
        return find_color(f, w_ / 2 - gx(300), h_ / 2 - gy(150), w_ / 2 + gx(300), h_ / 2 + gy(100), kDialog, 4).count >
               static_cast<size_t>(gx(300) * gy(100));
    });
}

void SorvikApp::choose(Exit choice)
{
    // The four buttons share the bottom row of the dialog.
    const Frame f = program_->frame();
    const int half_w = gx(896) / 2;
    const int half_h = gy(504) / 2;
    const Box row = find_color(f, w_ / 2 - half_w, h_ / 2, w_ / 2 + half_w, h_ / 2 + half_h, kPanel, 6);
    const int width = row.x2 - row.x1 + 1;
    const int i = static_cast<int>(choice);
    program_->tap(row.x1 + width * (2 * i + 1) / 8, row.cy());
}

void SorvikApp::tap_switch(int n)
{
    // The switches stand in one column of the options panel, one per option row.
    const Frame f = program_->frame();
    const Box panel = find_color(f, gx(900), gy(200), w_, h_ - gy(96), kPanel, 2);
    const int x0 = panel.x1 + gx(440);
    int seen = 0;
    int y = panel.y1;
    while(y < panel.y2) {
        const Box sw = find_color(f, x0, y, x0 + gx(200), panel.y2, e2e::hex(0xE0E0E0), 24);
        const Box on = find_color(f, x0, y, x0 + gx(200), panel.y2, e2e::hex(0x2196F3), 24);
        Box first = sw;
        if(!first.found() || (on.found() && on.y1 < first.y1)) first = on;
        if(!first.found()) return;
        // The switch's extent: its row of track colour down to where the colour stops.
        int bottom = first.y1;
        while(bottom < panel.y2 && (find_color(f, x0, bottom, x0 + gx(200), bottom + 1, e2e::hex(0xE0E0E0), 24).found() ||
                                    find_color(f, x0, bottom, x0 + gx(200), bottom + 1, e2e::hex(0x2196F3), 24).found())) {
            bottom++;
        }
        if(seen == n) {
            const Box track = find_color(f, x0, first.y1, x0 + gx(200), bottom, sw.found() && sw.y1 == first.y1 ? e2e::hex(0xE0E0E0) : e2e::hex(0x2196F3), 24);
            program_->tap(track.cx(), (first.y1 + bottom) / 2);
            return;
        }
        seen++;
        y = bottom + 1;
    }
}

}  // namespace sorvik_e2e
