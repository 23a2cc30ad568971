/* The real sorvik on a headless display, with a catalogue, tools and stand-in commands of the test. */
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sorvik_e2e {

/* A rectangle of pixels found on the screen. */
struct Box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    size_t count = 0;
    bool found() const { return count > 0; }
    int cx() const { return (x1 + x2) / 2; }
    int cy() const { return (y1 + y2) / 2; }
};

/* The bounding box of the pixels of `color` in [x0, x1) x [y0, y1). */
Box find_color(const e2e::Frame & f, int x0, int y0, int x1, int y1, e2e::Rgb color, int tolerance = 8);

inline constexpr e2e::Rgb kScreen = e2e::hex(0x615E8E);
inline constexpr e2e::Rgb kHeading = e2e::hex(0x06418C);
inline constexpr e2e::Rgb kButton = e2e::hex(0x2A289D);
/* #9D9D9D as the theme draws it: its disabled filter mixes in half of a light grey. */
inline constexpr e2e::Rgb kDisabled = e2e::hex(0xBEBEBE);
inline constexpr e2e::Rgb kPanel = e2e::hex(0x8AA9D0);
inline constexpr e2e::Rgb kDialog = e2e::hex(0x7C909B);
inline constexpr e2e::Rgb kStatusBar = e2e::hex(0xB5B5B5);
inline constexpr e2e::Rgb kError = e2e::hex(0xD70000);
inline constexpr e2e::Rgb kWhite = e2e::hex(0xFFFFFF);
inline constexpr e2e::Rgb kBlack = e2e::hex(0x000000);

enum class Exit { quit = 0, power_off = 1, reboot = 2, cancel = 3 };

class SorvikApp {
public:
    SorvikApp(int width, int height);
    /* With SORVIK_E2E_SHOTS=DIR the last screen is kept there as a PNG named after the test. */
    ~SorvikApp();

    /* Files of the test: the catalogue, the log folder, tools and commands found on PATH. */
    const e2e::TempDir & files() const { return files_; }
    std::string log_dir() const { return files_.file("logs"); }
    std::string config_path() const { return files_.file("config.toml"); }
    /* The catalogue header (version, log folder) followed by `tools`. */
    void write_catalogue(const std::string & tools) const;
    /* An executable shell script in the folder put first on PATH. */
    std::string add_command(const std::string & name, const std::string & body) const;
    /* The PATH the program is started with: that folder, then the test's own. */
    std::string program_path() const;

    bool start();
    /* Starts without -c, so sorvik opens the catalogue at its fixed path, which `binds` provide. */
    bool start_at_fixed_catalogue(std::vector<e2e::BindMount> binds);
    /* Starts and goes to the first tool's Measurement tab, where only Start is enabled before a run. */
    ::testing::AssertionResult start_at_measurement_tab();
    /* Taps the Measurement tab of the open tool and waits for it, with Start alone enabled as
     * before a run (or after a result was dropped). */
    ::testing::AssertionResult open_measurement_tab_before_a_run();
    e2e::Program & program() { return *program_; }

    int width() const { return w_; }
    int height() const { return h_; }
    /* Design grid to pixels, as the screens place their widgets. */
    int gx(int x) const { return x * w_ / 1920; }
    int gy(int y) const { return y * h_ / 1080; }

    /* The screen once it has stopped changing. */
    e2e::Frame settled_frame() const;

    bool wait_for_list();
    /* Taps the n-th tool button (0 = first) and waits for the tool screen. */
    bool open_tool(int n);
    void tap_configuration_tab();
    void tap_measurement_tab();
    bool wait_for_measurement_tab();
    bool measurement_tab_shown() const;
    bool configuration_tab_shown() const;
    void tap_back();
    void tap_quit();

    /* Buttons on a tab page: the middle of each one's grid rectangle. */
    enum class Button { start, cancel, save, config_save };
    Box button(Button b) const;
    enum class Look { enabled, disabled, unclear };
    Look look(Button b) const;
    bool button_enabled(Button b) const;
    void tap(Button b);
    /* Waits until the three buttons of the Measurement tab show these states at once. */
    bool wait_for_buttons(bool start, bool cancel, bool save);

    /* Pixels between the tab bar and a tab page's content. */
    int page_pad() const;
    /* Lines of text in the result box. */
    int result_lines() const;
    bool wait_for_result_lines(int lines);
    /* Red text pixels in the status bar. */
    size_t status_errors() const;

    bool wait_for_dialog();
    void choose(Exit choice);

private:
    bool launch(std::vector<std::string> args, std::vector<e2e::BindMount> binds);

    int w_, h_;
    e2e::TempDir files_;
    std::unique_ptr<e2e::Program> program_;
};

} // namespace sorvik_e2e
