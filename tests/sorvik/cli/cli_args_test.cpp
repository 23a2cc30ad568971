/*
 * Runs the command-line parser inside the test process and checks the options it fills, its stop
 * flag, the exit status and the text on both output streams. Most tests go through one helper that
 * builds an argv, captures the streams around the call and returns plain copies, which are
 * compared with tables of cases. The pointer test calls the parser directly, since copies would
 * hide what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_usage.h"
#include "sorvik/cli/lb_demo_cli.h"

namespace {

const std::string default_path = "/usr/share/benchmark_demo/tolv_bench_config.toml";

struct parsed {
    int stop;
    int status;
    std::string cfgfile_path;
    std::string input_device; /* "" for none */
    std::string out;
    std::string err;
};

parsed parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "sorvik");
    std::vector<char *> argv;
    // Pointers are taken after the insert above, which may move the strings; args must stay
    // unchanged until the parser returns.
    for(std::string & a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    lb_demo_cli_options options{};
    parsed p{};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.stop = lb_demo_cli_parse_args(static_cast<int>(args.size()), argv.data(), &options, &p.status);
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    // Copied to strings now because the options may point into args, which is destroyed on return.
    // When the parser stops, both stay empty.
    if(!p.stop) {
        p.cfgfile_path = options.cfgfile_path;
        p.input_device = options.input_device ? options.input_device : "";
    }
    return p;
}

} // namespace

TEST(CliArgs, OptionsSetConfigurationAndDevice)
{
    // Long names may be shortened, as "--conf" shows, the last of a repeated option wins, and
    // words that are no option are passed over.
    const struct {
        std::vector<std::string> args;
        std::string cfgfile_path;
        std::string input_device;
    } cases[] = {
        {{}, default_path, ""},
        {{"-c", "a.toml"}, "a.toml", ""},
        {{"--config", "a.toml"}, "a.toml", ""},
        {{"--config=a.toml"}, "a.toml", ""},
        {{"--conf", "a.toml"}, "a.toml", ""},
        {{"-ca.toml"}, "a.toml", ""},
        {{"-c", "a.toml", "--config", "b.toml"}, "b.toml", ""},
        {{"-i", "/dev/input/event3"}, default_path, "/dev/input/event3"},
        {{"-i", "x", "-i", "y", "-c", "z"}, "z", "y"},
        {{"--input", "/dev/input/event1"}, default_path, "/dev/input/event1"},
        {{"--input=/dev/null", "--in", "ev"}, default_path, "ev"},
        {{"stray", "-c", "a.toml", "words"}, "a.toml", ""},
    };
    for(const auto & c : cases) {
        const parsed p = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(p.stop, 0);
        EXPECT_EQ(p.cfgfile_path, c.cfgfile_path);
        EXPECT_EQ(p.input_device, c.input_device);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "");
    }
}

TEST(CliArgs, PathsPointIntoTheCommandLine)
{
    std::string prog = "sorvik", c = "-c", path = "x.toml", i = "-i", dev = "ev";
    char * argv[] = {prog.data(), c.data(), path.data(), i.data(), dev.data(), nullptr};
    lb_demo_cli_options options{};
    int status = -1;
    ASSERT_EQ(lb_demo_cli_parse_args(5, argv, &options, &status), 0);
    // These compare addresses, not text: a copy with equal content would fail.
    EXPECT_EQ(options.cfgfile_path, path.data());
    EXPECT_EQ(options.input_device, dev.data());
}

TEST(CliArgs, VersionHelpAndFaultsEndTheProgram)
{
    enum shown { version, usage };
    // The first option that ends the run decides: "-v --bogus" gives the version and status 0
    // without a complaint, "--bogus -v" the usage and status 1.
    const struct {
        std::vector<std::string> args;
        int status;
        shown out;
        bool parser_complains;
    } cases[] = {
        {{"-v"}, 0, version, false},
        {{"--version"}, 0, version, false},
        {{"--ver"}, 0, version, false},
        {{"-h"}, 0, usage, false},
        {{"--help"}, 0, usage, false},
        {{"-c", "a.toml", "-h"}, 0, usage, false},
        {{"-v", "--bogus"}, 0, version, false},
        {{"--bogus", "-v"}, 1, usage, true},
        {{"-h", "-v"}, 0, usage, false},
        {{"--input"}, 1, usage, true},
        {{"-x"}, 1, usage, true},
        {{"-c"}, 1, usage, true},
        {{"-i"}, 1, usage, true},
        {{"--config"}, 1, usage, true},
        {{"--help=yes"}, 1, usage, true},
    };
    for(const auto & c : cases) {
        const parsed p = parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(p.stop, 1);
        EXPECT_EQ(p.status, c.status);
        if(c.out == version) {
            EXPECT_EQ(p.out, "Tolv Linux Benchmark Demo, Ver. 1.02\n");
        }
        else {
            // rfind from position 0 is a prefix test. The usage is expected on standard output
            // even when the status is 1.
            EXPECT_EQ(p.out.rfind("Usage: sorvik [OPTION]\n", 0), 0u) << p.out;
            EXPECT_NE(p.out.find("Unless specified, " + default_path + " is used\n"), std::string::npos);
        }
        EXPECT_EQ(!p.err.empty(), c.parser_complains) << p.err;
    }
}

TEST(CliArgs, UsageTextIsExact)
{
    EXPECT_EQ(parse({"-h"}).out, expected_usage);
}
