/* The widget gallery as a person uses it: taps and drags through the input FIFO of a headless
 * display, the widgets' reports on standard output, and the look against reference pictures. */
#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Point {
    int x = 0;
    int y = 0;
};

class Gallery {
public:
    Gallery(uint32_t w, uint32_t h) : program_(options(w, h)), w_(w), h_(h) {}

    static e2e::LaunchOptions options(uint32_t w, uint32_t h)
    {
        e2e::LaunchOptions o;
        o.program = e2e::built_program("tests/e2e/gallery/gallery_demo");
        o.width = w;
        o.height = h;
        return o;
    }

    bool start()
    {
        if(!program_.start() || !program_.wait_for_stdout("ready\n") || !program_.wait_for_first_frame()) return false;
        std::istringstream out(program_.stdout_text());
        std::string word, name;
        Point p;
        while(out >> word) {
            if(word == "target" && out >> name >> p.x >> p.y) targets_[name] = p;
        }
        return true;
    }

    e2e::Program & program() { return program_; }
    Point at(const std::string & name) const
    {
        auto it = targets_.find(name);
        return it == targets_.end() ? Point{-1, -1} : it->second;
    }
    void tap(const std::string & name)
    {
        const Point p = at(name);
        program_.tap(p.x, p.y);
    }

    /* A frame that stayed the same for half a second: animations and transitions are over. */
    e2e::Frame settled_frame() { return program_.settled_frame(std::chrono::milliseconds(500)); }

    /* Small drawing changes pass; a moved, missing or recoloured widget does not. The screen may
     * still be on its way there (a slow machine), so it gets the usual time to arrive. */
    void expect_looks_like(const std::string & scene)
    {
        const std::string path = std::string(GALLERY_REFERENCE_DIR) + "/" + scene + "_" + std::to_string(w_) + "x" +
                                 std::to_string(h_) + ".png";
        const size_t max_differing = (size_t)w_ * h_ / 500;
        std::string report;
        if(updating()) {
            EXPECT_TRUE(e2e::matches_reference(settled_frame(), path, 24, max_differing, report)) << report;
            return;
        }
        EXPECT_TRUE(
            e2e::poll_until([&] { return e2e::matches_reference(program_.frame(), path, 24, max_differing, report); },
                            e2e::kDefaultTimeout))
            << report;
    }

    static bool updating()
    {
        const char * v = std::getenv("ORVANE_UPDATE_REFERENCES");
        return v != nullptr && std::string(v) == "1";
    }

    /* The last number printed after `prefix` at a line start, or -1. */
    int last_value(const std::string & prefix) const
    {
        std::istringstream out(program_.stdout_text());
        std::string line;
        int v = -1;
        while(std::getline(out, line)) {
            if(line.rfind(prefix, 0) == 0) v = std::stoi(line.substr(prefix.size()));
        }
        return v;
    }

private:
    e2e::Program program_;
    uint32_t w_, h_;
    std::map<std::string, Point> targets_;
};

TEST(Gallery, EveryWidgetAnswersAFingerAsItsHandlersExpect)
{
    Gallery g(800, 480);
    ASSERT_TRUE(g.start()) << g.program().start_error() << g.program().stderr_text();
    g.expect_looks_like("gallery_containers");
    e2e::Program & p = g.program();

    /* The keypad types into the focused text area and leaves it focused. */
    g.tap("textarea");
    g.tap("key5");
    EXPECT_TRUE(p.wait_for_stdout("key 4 5\ntext 5\n"));
    g.tap("key5");
    EXPECT_TRUE(p.wait_for_stdout("text 55\n"));

    g.tap("menu_display");
    EXPECT_TRUE(p.wait_for_stdout("menu sub page\n"));
    g.tap("list3");
    EXPECT_TRUE(p.wait_for_stdout("list 3 Memory\n"));

    /* The message box's "OK" reaches the handler on the box, which closes it. */
    const Point box = g.at("msgbox");
    ASSERT_NE(p.pixel(box.x, box.y), e2e::hex(0xF5F5F5));
    g.tap("msgbox_ok");
    EXPECT_TRUE(p.wait_for_stdout("msgbox 0 OK\n"));
    EXPECT_TRUE(p.wait_for_pixel(box.x, box.y, e2e::hex(0xF5F5F5)));

    g.tap("tab_values");
    EXPECT_TRUE(p.wait_for_stdout("tab 1\n"));
    g.expect_looks_like("gallery_values");

    g.tap("switch");
    EXPECT_TRUE(p.wait_for_stdout("switch on\n"));
    const Point from = g.at("slider_knob"), to = g.at("slider_75");
    p.drag(from.x, from.y, to.x, to.y);
    /* The drag's samples arrive while the program runs: wait for where the finger stopped. */
    EXPECT_TRUE(e2e::poll_until([&] { return std::abs(g.last_value("slider ") - 75) <= 3; }, e2e::kDefaultTimeout))
        << p.stdout_text();

    g.tap("tab_containers");
    EXPECT_TRUE(p.wait_for_stdout("tab 0\n"));
    /* Only the user's choices were reported: no tab change came from anywhere else. */
    const std::string out = p.stdout_text();
    size_t tabs = 0;
    for(size_t at = out.find("tab "); at != std::string::npos; at = out.find("tab ", at + 1)) tabs++;
    EXPECT_EQ(tabs, 2u) << out;
}

TEST(Gallery, LooksAsItsReferencesOnALargeDisplay)
{
    Gallery g(1920, 1080);
    ASSERT_TRUE(g.start()) << g.program().start_error() << g.program().stderr_text();
    g.expect_looks_like("gallery_containers");
    g.tap("tab_values");
    EXPECT_TRUE(g.program().wait_for_stdout("tab 1\n"));
    g.expect_looks_like("gallery_values");
}

} // namespace
