#include "sorvik_app.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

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

SorvikApp::~SorvikApp()
{
    const char * shots = std::getenv("SORVIK_E2E_SHOTS");
    if(shots == nullptr || program_ == nullptr) return;
    const auto * info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "sorvik";
    for(char & c : name) {
        if(c == '/') c = '_';
    }
    program_->screenshot(std::string(shots) + "/" + name + ".png");
}

std::string SorvikApp::program_path() const
{
    const char * path = std::getenv("PATH");
    return files_.file("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin");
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
    return launch({"-c", config_path(), "-i", "@INPUT@"}, {});
}

bool SorvikApp::start_at_fixed_catalogue(std::vector<e2e::BindMount> binds)
{
    return launch({"-i", "@INPUT@"}, std::move(binds));
}

bool SorvikApp::launch(std::vector<std::string> args, std::vector<e2e::BindMount> binds)
{
    e2e::LaunchOptions o;
    o.program = e2e::built_program("sorvik/sorvik");
    o.args = std::move(args);
    o.binds = std::move(binds);
    o.width = static_cast<uint32_t>(w_);
    o.height = static_cast<uint32_t>(h_);
    o.env = {{"PATH", program_path()}};
    program_ = std::make_unique<e2e::Program>(o);
    return program_->start();
}

::testing::AssertionResult SorvikApp::start_at_measurement_tab()
{
    if(!start()) return ::testing::AssertionFailure() << "not started: " << program_->start_error();
    if(!wait_for_list()) return ::testing::AssertionFailure() << "no tool list";
    if(!open_tool(0)) return ::testing::AssertionFailure() << "the first tool did not open";
    return open_measurement_tab_before_a_run();
}

::testing::AssertionResult SorvikApp::open_measurement_tab_before_a_run()
{
    tap_measurement_tab();
    if(!wait_for_measurement_tab()) return ::testing::AssertionFailure() << "no Measurement tab";
    if(!wait_for_buttons(true, false, false)) return ::testing::AssertionFailure() << "not Start alone enabled";
    return ::testing::AssertionSuccess();
}

e2e::Frame SorvikApp::settled_frame() const
{
    /* Transitions and fades take a few hundred milliseconds; a screen unchanged for longer has settled. */
    return program_->settled_frame(std::chrono::milliseconds(600));
}

bool SorvikApp::wait_for_list()
{
    /* The list's heading bar appears once the catalogue is read. */
    return program_->wait_for_frame([this](const Frame & f) {
        return find_color(f, 0, gy(192), w_ / 4, gy(192) + gy(120), kHeading, 4).count > 20 &&
               e2e::near(f.at(2, static_cast<uint32_t>(gy(150))), kScreen, 4);
    });
}

bool SorvikApp::open_tool(int n)
{
    const auto tool_shown = [this](const Frame & fr) {
        return configuration_tab_shown() || find_color(fr, gx(900), gy(300), w_, gy(800), kPanel, 2).count > 1000;
    };
    /* The button is found on a whole, still frame; on a loaded machine a first frame may still be
     * on its way. A tap is repeated only while the list is still what the screen shows. */
    for(int attempt = 0; attempt < 3; attempt++) {
        const Frame f = settled_frame();
        if(tool_shown(f)) return true;
        const Box heading = find_color(f, 0, gy(192), w_ / 2, gy(192) + gy(200), kHeading, 4);
        if(!heading.found()) return false;
        program_->tap(w_ / 2, heading.y2 + 1 + gy(96) * n + gy(96) / 2);
        if(program_->wait_for_frame(tool_shown, std::chrono::seconds(15))) return true;
    }
    return false;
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
    /* The result box: a large black area below the command line. */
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
    /* Start, Cancel and Save (or the Configuration tab's Save) in a row at the top of the page, at
     * their grid rectangles {x, 16, 96, 64}. A button may grow past its rectangle (for a finger or
     * its label) but keeps the rectangle's middle, so the middle of the rectangle is on it. */
    int x = 1776;
    if(b == Button::start) x = 1552;
    if(b == Button::cancel) x = 1664;
    const int pad = page_pad();
    const int cx = pad + gx(x) + gx(96) / 2;
    const int cy = gy(96) + pad + gy(16) + gy(64) / 2;
    const int half_w = std::min(gx(96), 36) / 2 - 2;
    const int half_h = std::min(gy(64), 36) / 2 - 2;
    Box box;
    box.x1 = cx - half_w;
    box.x2 = cx + half_w;
    box.y1 = cy - half_h;
    box.y2 = cy + half_h;
    box.count = 1;
    return box;
}

SorvikApp::Look SorvikApp::look(Button b) const
{
    /* A state change fades the colour in after a delay; only the settled colours count. */
    const Box box = button(b);
    const e2e::Frame f = program_->frame();
    const size_t area = static_cast<size_t>(box.x2 - box.x1 + 1) * static_cast<size_t>(box.y2 - box.y1 + 1);
    const auto share = [&](Rgb c) { return find_color(f, box.x1, box.y1, box.x2 + 1, box.y2 + 1, c, 6).count; };
    if(share(kButton) * 10 >= area * 4) return Look::enabled;
    if(share(kDisabled) * 10 >= area * 4) return Look::disabled;
    return Look::unclear;
}

bool SorvikApp::button_enabled(Button b) const
{
    return look(b) == Look::enabled;
}

void SorvikApp::tap(Button b)
{
    const Box box = button(b);
    program_->tap(box.cx(), box.cy());
}

bool SorvikApp::wait_for_buttons(bool start, bool cancel, bool save)
{
    const auto want = [](bool enabled) { return enabled ? Look::enabled : Look::disabled; };
    return e2e::poll_until(
        [&] {
            return look(Button::start) == want(start) && look(Button::cancel) == want(cancel) &&
                   look(Button::save) == want(save);
        },
        e2e::kDefaultTimeout);
}

int SorvikApp::page_pad() const
{
    /* The theme's padding of 20 pixels at 1920 x 1080, shrunk as the grid shrinks on the side that
     * shrinks more. */
    return std::min(20 * w_ / 1920, 20 * h_ / 1080);
}

int SorvikApp::result_lines() const
{
    /* Rows of the result box (grid y 208 of the page, without its border) that hold white text,
     * counted as runs of rows. */
    const int pad = page_pad();
    const int top = gy(96) + pad + gy(208);
    const e2e::Frame f = program_->frame();
    const Box box = find_color(f, 0, top + 4, w_, h_ - gy(96), kBlack, 0);
    if(!box.found()) return 0;
    int lines = 0;
    bool in_line = false;
    for(int y = box.y1 + 4; y < box.y2 - 4; y++) {
        /* Small fonts draw thin strokes in grey: any light pixel on the black is text. */
        const bool text = find_color(f, box.x1 + 6, y, box.x2 - 6, y + 1, kWhite, 160).count > 0;
        if(text && !in_line) lines++;
        in_line = text;
    }
    return lines;
}

bool SorvikApp::wait_for_result_lines(int lines)
{
    return e2e::poll_until([&] { return result_lines() == lines; }, e2e::kDefaultTimeout);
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
    /* The four buttons share the bottom row of the dialog. When the text is taller than the box
     * they are below it, and the box is scrolled to them first. */
    const int half_w = gx(896) / 2;
    const int half_h = gy(504) / 2;
    Box row;
    auto buttons_shown = [&] {
        /* After a drag the box may still glide: look at it once it rests. */
        row =
            find_color(settled_frame(), w_ / 2 - half_w, h_ / 2 - half_h, w_ / 2 + half_w, h_ / 2 + half_h, kPanel, 6);
        return row.found() && row.y2 - row.y1 >= gy(96) / 2;
    };
    for(int attempt = 0; attempt < 10 && !buttons_shown(); attempt++) {
        program_->drag(w_ / 2, h_ / 2 + half_h / 2, w_ / 2, h_ / 2 - half_h / 2);
    }
    const int width = row.x2 - row.x1 + 1;
    const int i = static_cast<int>(choice);
    program_->tap(row.x1 + width * (2 * i + 1) / 8, row.cy());
}

} // namespace sorvik_e2e
