/*
 * Checks the commands run on exit without touching the machine. The fixture puts logging scripts
 * first on PATH, the code under test finds them by name, and the tests compare calls.log with the
 * expected command lines. Other tests look at the wait status that lb_demo_cli_run_command()
 * returns.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "sorvik/cli/lb_demo_cli.h"
#include "orvane_test/temp_dir.h"

using orvane_test::TempDir;

namespace {

/* Puts stand-ins for the power commands first on PATH; each writes its name and arguments,
 * one line per run, into calls.log. */
class ExitAction : public testing::Test {
protected:
    void SetUp() override
    {
        // Each argument gets its own brackets, so a split or joined argument shows up: shutdown
        // with -h and now is logged as "shutdown [-h] [now]".
        const std::string script = "#!/bin/sh\nprintf '%s' \"$(basename \"$0\")\" >> '" + dir.file("calls.log") +
                                   "'\nfor a in \"$@\"; do printf ' [%s]' \"$a\" >> '" + dir.file("calls.log") +
                                   "'; done\necho >> '" + dir.file("calls.log") + "'\n";
        for(const char * name : {"shutdown", "reboot", "echo_args"}) dir.write(name, script, true);
        const char * path = std::getenv("PATH");
        saved_path = path ? path : "";
        // The old PATH stays behind the folder because the scripts themselves need basename.
        setenv("PATH", (dir.path() + ":" + saved_path).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", saved_path.c_str(), 1); }

    std::string calls() const { return dir.read("calls.log"); }

    TempDir dir;
    std::string saved_path;
};

} // namespace

// Quitting and the unknown values 3 and -1 must run nothing, so their log stays empty.
TEST_F(ExitAction, PowerOffAndRebootRunTheirCommands)
{
    const struct {
        int32_t action;
        std::string calls;
    } cases[] = {
        {LB_DEMO_EXIT_ACTION_POWER_OFF, "shutdown [-h] [now]\n"},
        {LB_DEMO_EXIT_ACTION_REBOOT, "reboot\n"},
        {LB_DEMO_EXIT_ACTION_QUIT, ""},
        {3, ""},
        {-1, ""},
    };
    for(const auto & c : cases) {
        // The scripts append, so a log left by the previous row would spoil this one.
        std::remove(dir.file("calls.log").c_str());
        testing::internal::CaptureStderr();
        lb_demo_cli_exit_action(c.action);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "action " << c.action;
        EXPECT_EQ(calls(), c.calls) << "action " << c.action;
    }
}

// A shell would split the words, expand the star and run what is in $(id). The log must show four
// arguments exactly as given.
TEST_F(ExitAction, ArgumentsReachTheCommandUntouchedByAnyShell)
{
    const char * const argv[] = {"echo_args", "a; rm -rf /", "$(id)", "two words", "*", nullptr};
    const int status = lb_demo_cli_run_command(argv);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(calls(), "echo_args [a; rm -rf /] [$(id)] [two words] [*]\n");
}

// Status 127 is what a shell reports for a command not found; it must arrive as a normal exit,
// with nothing on standard error.
TEST_F(ExitAction, MissingCommandIsNotASystemFailure)
{
    const char * const argv[] = {"no_such_command_for_sorvik_tests", nullptr};
    testing::internal::CaptureStderr();
    const int status = lb_demo_cli_run_command(argv);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 127);
}

// The result is in waitpid form, not the bare exit code: on Linux exit 3 arrives as 768, and
// WEXITSTATUS turns it back into 3.
TEST_F(ExitAction, CommandStatusIsReturnedAsWaitStatus)
{
    dir.write("fails", "#!/bin/sh\nexit 3\n", true);
    const char * const argv[] = {"fails", nullptr};
    const int status = lb_demo_cli_run_command(argv);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

namespace {
// Loops because several children may end while only one SIGCHLD is delivered; WNOHANG keeps the
// handler from blocking.
void reap_everything(int)
{
    while(waitpid(-1, nullptr, WNOHANG) > 0) {}
}
} // namespace

// Such a handler could collect the child before the code under test waits for it, and that wait
// would then fail. The command must still run and no error may be printed.
TEST_F(ExitAction, SigchldHandlerThatReapsDoesNotStealTheStatus)
{
    struct sigaction reaper {
    }, saved{};
    reaper.sa_handler = reap_everything;
    sigemptyset(&reaper.sa_mask);
    ASSERT_EQ(sigaction(SIGCHLD, &reaper, &saved), 0);
    testing::internal::CaptureStderr();
    lb_demo_cli_exit_action(LB_DEMO_EXIT_ACTION_REBOOT);
    const std::string err = testing::internal::GetCapturedStderr();
    // The old handler returns before the checks, so later tests do not inherit this one.
    sigaction(SIGCHLD, &saved, nullptr);
    EXPECT_EQ(err, "");
    EXPECT_EQ(calls(), "reboot\n");
}
