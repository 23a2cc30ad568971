/* Starts the real sorvik binary and looks at what it prints and how it ends. */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "expected_usage.h"
#include "orvane_test/built_programs.h"
#include "orvane_test/temp_dir.h"

using orvane_test::TempDir;

namespace {

using namespace std::chrono_literals;

class Entry : public testing::Test {
protected:
    /* Starts sorvik with a headless display in the temporary folder; output goes to files there. */
    pid_t start(const std::vector<std::string> & args)
    {
        const pid_t pid = fork();
        if(pid == 0) {
            setenv("FRAMEBUFFER", dir.file("fb").c_str(), 1);
            setenv("FRAMEBUFFER_SIZE", "320x240", 1);
            setenv("EVDEV_NAME", dir.file("no_default_input").c_str(), 1);
            const int out = open(dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            const std::vector<std::string> words = orvane_test::command_for(SORVIK_BINARY, args);
            std::vector<char *> argv;
            for(const std::string & w : words) argv.push_back(const_cast<char *>(w.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(126);
        }
        return pid;
    }

    /* Waits for the end of the process, up to a generous limit; -1 when it did not end. */
    static int wait_exit(pid_t pid, std::chrono::seconds limit = 60s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while(std::chrono::steady_clock::now() < deadline) {
            if(waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 256;
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    /* Polls the headless display until its centre shows the light default screen, while the
   * program runs; false when it ended or the generous limit passed first. */
    bool wait_for_first_frame(pid_t pid)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while(std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
            const std::string fb = dir.read("fb");
            /* Beside the splash's word-mark, right of the centre. */
            const size_t beside_logo = (120u * 320u + 310u) * 4u;
            if(fb.size() == 320u * 240u * 4u && static_cast<unsigned char>(fb[beside_logo]) >= 0xF0 &&
               static_cast<unsigned char>(fb[beside_logo + 1]) >= 0xF0 &&
               static_cast<unsigned char>(fb[beside_logo + 2]) >= 0xF0)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    int run(const std::vector<std::string> & args)
    {
        const pid_t pid = start(args);
        const int status = wait_exit(pid);
        if(status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return status;
    }

    TempDir dir;
};

} // namespace

TEST_F(Entry, VersionAndHelpGoToStandardOutput)
{
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-v"}, "Tolv Linux Benchmark Demo, Ver. 1.02\n"},
        {{"--help"}, expected_usage},
        {{"-c", "/tmp/other.toml", "-h"}, expected_usage},
        {{"-v", "--bogus"}, "Tolv Linux Benchmark Demo, Ver. 1.02\n"},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(dir.read("out"), c.out);
        EXPECT_EQ(dir.read("err"), "");
    }
}

TEST_F(Entry, FaultyOptionsAreNamedOnStandardErrorAndExitOne)
{
    for(const std::vector<std::string> & args :
        {std::vector<std::string>{"--input"}, std::vector<std::string>{"--bogus", "-v"},
         std::vector<std::string>{"-c"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run(args), 1);
        EXPECT_EQ(dir.read("out"), expected_usage);
        const std::string err = dir.read("err");
        EXPECT_NE(err.find(args[0].substr(args[0].find_first_not_of('-'))), std::string::npos) << err;
    }
}

TEST_F(Entry, InputDeviceIsReportedOnlyWhenMissingAndTheProgramRunsEitherWay)
{
    ASSERT_EQ(mkfifo(dir.file("event_fifo").c_str(), 0600), 0);
    const std::string message = "ERROR!! the specified device file does not exist\n";
    const struct {
        std::string option;
        std::string device;
        bool reported;
    } cases[] = {
        {"-i", dir.file("missing_event_device"), true},
        {"-i", dir.file("event_fifo"), false},
        {"--input", dir.file("missing_event_device"), true},
        {"--input", dir.file("event_fifo"), false},
    };
    for(const auto & c : cases) {
        SCOPED_TRACE(c.option + " " + c.device);
        std::remove(dir.file("fb").c_str());
        const pid_t pid = start({c.option, c.device});
        /* The window comes up either way: the first frame (the splash's white background)
     * reaches the headless display, and the program is still running after it. The message,
     * printed during the bring-up, is out by then. */
        EXPECT_TRUE(wait_for_first_frame(pid));
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "sorvik ended: " << dir.read("err");
        EXPECT_EQ(dir.read("out").find(message) != std::string::npos, c.reported) << dir.read("out");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
