/* sorvik's screens built by sorvik's own code on a memory display of the program's size, from the
 * same catalogue. A control is where the twin has it, so a tap is aimed from the layout itself and
 * no rule of how rows grow is kept here a second time. The twin is given the touches the program
 * is given, so its scroll positions and open lists follow the program's; the program's screen
 * matching the twin's is also how a test knows the program has taken a touch. */
#pragma once

#include "e2e_harness.h"
#include "sorvik_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace sorvik_e2e {

struct Point {
    int x = -1;
    int y = -1;
    bool valid() const { return x >= 0 && y >= 0; }
};

class ScreenTwin {
public:
    /* Reads a copy of the program's catalogue (the app's unless named) made now, so the program
     * writing it back at exit is not raced; the program must be showing its tool list. */
    explicit ScreenTwin(SorvikApp & app, const std::string & catalogue = "");
    ~ScreenTwin();
    ScreenTwin(const ScreenTwin &) = delete;
    ScreenTwin & operator=(const ScreenTwin &) = delete;

    /* Opens tool n (0 = first) as a click on its list button does; the program is sent the same
     * click. */
    ::testing::AssertionResult open_tool(int n);
    /* One touch for both, then waits until the program shows what the twin shows. */
    ::testing::AssertionResult touch(Point p);
    /* Back to the list, by the tool screen's Back button. */
    ::testing::AssertionResult back();
    /* Drags the options panel until its last row is in sight. */
    ::testing::AssertionResult scroll_options_to_end();

    /* The middle of a control of option n (0 = first) of the open tool; an invalid point, and a
     * failure added, unless it is wholly in sight. */
    Point switch_of(int option) const;
    Point dropdown_of(int option) const;
    /* An entry of option n's open dropdown list. */
    Point entry_of(int option, int entry) const;
    Point text_area_of(int option) const;
    Point key_of(int option, const std::string & key) const;
    /* Option n's value as the twin holds it: what the same touches made of it. */
    std::string value_of(int option) const;

    /* The twin's screen, as the program's frames are. */
    e2e::Frame frame() const;

private:
    struct Gui;
    ::testing::AssertionResult drag(Point from, Point to);
    ::testing::AssertionResult in_step(const char * what);

    SorvikApp & app_;
    /* The test's own PATH while the twin's stands in for it. */
    std::optional<std::string> test_path_;
    Point pointer_{0, 0};
    e2e::TempDir files_;
    std::unique_ptr<Gui> gui_;
};

} // namespace sorvik_e2e
