/* Each program under random touch for a few seconds with fixed seeds; the long run is
 * tests/e2e/monkey/long_run.sh. A failure names the seed, so the run can be repeated. */
#include "monkey.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

/* A few seconds with a fixed seed, unless the environment asks for a long run. */
monkey::Settings settings_for(uint32_t seed, int width, int height, const std::string & folder)
{
    monkey::Settings defaults;
    defaults.seed = seed;
    defaults.duration = std::chrono::seconds(8);
    defaults.width = width;
    defaults.height = height;
    return monkey::from_environment(defaults, folder);
}

/* The program of this build, or of the build tree ORVANE_MONKEY_BUILD names (an optimised one,
 * to compare its resident size with the sanitized build's). */
std::string program_path(const std::string & relative)
{
    const char * other = std::getenv("ORVANE_MONKEY_BUILD");
    return other != nullptr ? std::string(other) + "/" + relative : e2e::built_program(relative);
}

std::string environment_path()
{
    const char * path = std::getenv("PATH");
    return path != nullptr ? path : "/usr/bin:/bin";
}

void write_executable(const fs::path & path, const std::string & body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

/* A catalogue whose tools are small scripts (one never ends, one fails, one floods its output,
 * one waits for a link that never comes), with every kind of option editor. */
std::string sorvik_catalogue(const fs::path & bin, const fs::path & logs)
{
    const std::string options =
        "  [[benchmarks.options]]\n  name = \"Mode\"\n  option_str = \"--mode=\"\n  use = true\n"
        "  type = \"dropdown\"\n  values_list = [\"fast\", \"slow\", \"a much longer choice\"]\n"
        "  current_value = \"fast\"\n"
        "  [[benchmarks.options]]\n  name = \"Count\"\n  option_str = \"-n\"\n  use = true\n"
        "  type = \"numerickey\"\n  current_value = \"100\"\n"
        "  [[benchmarks.options]]\n  name = \"Address\"\n  option_str = \"--ip=\"\n  use = false\n"
        "  type = \"ipaddress\"\n  current_value = \"10.0.0.1\"\n"
        "  [[benchmarks.options]]\n  name = \"Fixed\"\n  option_str = \"-f\"\n  use = true\n"
        "  type = \"label\"\n  current_value = \"4\"\n"
        "  [[benchmarks.options]]\n  name = \"Verbose\"\n  option_str = \"-v\"\n  use = false\n"
        "  type = \"none\"\n";
    std::string text = "version = \"V1.02.0000\"\nlog_path = \"" + logs.string() + "\"\n";
    const struct {
        const char * name;
        const char * extra;
    } tools[] = {
        {"quick", "summary = \"says hello\"\n"},
        {"endless", "summary = \"never ends\"\ntime = \"forever\"\n"},
        {"failing", "filter = \"grep -v secret tolv_bench_XXXXXX\"\n"},
        {"flood", "features = \"\"\"\\\n    Prints \xc2\xa7 many lines.\"\"\"\n"},
        {"linked", "peripheral = [\"Ethernet\"]\n"},
    };
    for(const auto & tool : tools) {
        text += std::string("\n[[benchmarks]]\nname = \"") + tool.name + "\"\npath = \"" + (bin / tool.name).string() +
                "\"\n" + tool.extra + options;
    }
    return text;
}

/* The program under random touch until the settings end it; its figures are printed either way. */
void survives_random_touch(const char * name, const e2e::LaunchOptions & o, const monkey::Settings & settings)
{
    const monkey::Starter start = monkey::starter_for(o, settings);
    monkey::Figures figures;
    EXPECT_TRUE(monkey::run(start, settings, figures)) << name;
    std::cout << name << " monkey: " << figures.summary() << std::endl;
}

TEST(Monkey, SorvikUnderRandomTouch)
{
    /* /tmp is the program's own in its namespace, so the test's folders (its display and input
     * among them) must lie elsewhere. */
    const fs::path scratch = fs::path(ORVANE_BINARY_DIR) / "monkey-scratch";
    fs::create_directories(scratch);
    setenv("TMPDIR", scratch.c_str(), 1);
    e2e::TempDir files;
    const monkey::Settings settings = settings_for(24, 800, 480, files.path());
    const fs::path bin = files.file("bin"), logs = files.file("logs"), tmp = files.file("tmp");
    fs::create_directories(bin);
    fs::create_directories(logs);
    fs::create_directories(tmp);
    write_executable(bin / "quick", "echo hello \"$@\"");
    write_executable(bin / "endless", "while :; do echo tick; sleep 1; done");
    write_executable(bin / "failing", "echo secret; echo shown; exit 3");
    write_executable(bin / "flood", "seq 1 20000");
    write_executable(bin / "linked", "echo linked");
    /* What the exit dialog and the probes would run: stand-ins only. */
    for(const char * command : {"shutdown", "reboot", "lsblk", "mount", "ethtool"}) {
        write_executable(bin / command, "exit 0");
    }
    std::ofstream(files.file("config.toml")) << sorvik_catalogue(bin, logs);
    e2e::LaunchOptions o;
    o.program = program_path("sorvik/sorvik");
    o.args = {"-c", files.file("config.toml"), "-i", "@INPUT@"};
    o.env = {{"PATH", bin.string() + ":" + environment_path()}};
    /* Every run leaves its result file in /tmp: these go into the test's own folder, unless the
     * build itself (the program, the test's folders) lies in /tmp, which the bind would hide. */
    const std::string build_dir = fs::weakly_canonical(ORVANE_BINARY_DIR).string();
    if(build_dir != "/tmp" && build_dir.rfind("/tmp/", 0) != 0) o.binds = {{tmp.string(), "/tmp"}};
    survives_random_touch("sorvik", o, settings);
}

TEST(Monkey, DomiraUnderRandomTouch)
{
    e2e::TempDir files;
    const monkey::Settings settings = settings_for(28, 1024, 600, files.path());
    e2e::LaunchOptions o;
    o.program = program_path("domira/domira");
    o.binds = {{e2e::source_path("data/domira/images"), "/usr/share/domira/images"}};
    survives_random_touch("domira", o, settings);
}

TEST(Monkey, TrevantUnderRandomTouch)
{
    e2e::TempDir files;
    const monkey::Settings settings = settings_for(3, 800, 480, files.path());
    const fs::path bin = files.file("bin"), share = files.file("share");
    fs::create_directories(bin);
    fs::create_directories(share);
    fs::create_symlink(e2e::source_path("data/trevant/images"), share / "images");
    /* Harmless demos: each ends at once, and the launcher is started again. */
    write_executable(bin / "monkey-demo", "exit 0");
    write_executable(bin / "monkey-slow-demo", "sleep 0.3; exit 0");
    std::string json = "[";
    const char * entries[][2] = {{"monkey-demo", "icon_benchmark.png"},
                                 {"monkey-slow-demo", "icon_home_panel.png"},
                                 {"monkey-missing-demo", "icon_screen_test.png"},
                                 {"monkey-demo", "no-such-icon.png"}};
    for(const auto & entry : entries) {
        json += std::string(json.size() > 1 ? ",\n" : "\n") + "{\"exe_cmd\": \"" + entry[0] +
                "\", \"description\": \"Demo " + entry[0] + "\", \"icon_image\": \"L:/usr/share/trevant/images/" +
                entry[1] + "\"}";
    }
    std::ofstream(share / "trevant.json") << json << "\n]\n";
    e2e::LaunchOptions o;
    o.program = program_path("trevant/trevant");
    o.env = {{"PATH", bin.string() + ":" + environment_path()}};
    o.binds = {{share.string(), "/usr/share/trevant"}};
    survives_random_touch("trevant", o, settings);
}

} // namespace
