/*
 * Exercises the benchmark runner with real child processes: building the argument vector, starting
 * a tool with its output sent to a temporary file, reaping or cancelling it, and keeping the
 * result and the way it ended. A run goes from lb_demo_bench_make_argv() to lb_demo_bench_run(),
 * then lb_demo_bench_reap() is polled until it returns 1. Kill, reap and the last error take no
 * bench argument, so that state is shared by the whole process and a test that starts a tool has
 * to see it reaped before the next run. The vector, the result path and the kind of ending stay
 * with the bench's own info. Failures are provoked by injected faults in libc calls and by real
 * obstacles such as missing files, and are checked through return values, captured stderr and the
 * stored message.
 */
#include "sorvik/bench/lb_demo_bench.h"

#include "fault_injection.h"
#include "test_bench.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using test_support::file_exists;
using test_support::option_spec;
using test_support::read_file;
using test_support::stderr_capture;
using test_support::TempDir;
using test_support::test_bench;
using test_support::wait_for;
using test_support::write_file;
using test_support::write_script;

namespace {

using argv_slots = std::array<char *, LB_DEMO_BENCH_ARGV_SLOTS>;

// Copies the words up to the null terminator, so slots after it are never read. A refused vector,
// whose first slot is null, gives an empty list.
std::vector<std::string> words_of(const argv_slots & argv)
{
    std::vector<std::string> words;
    for(char * word : argv) {
        if(word == nullptr) {
            break;
        }
        words.emplace_back(word);
    }
    return words;
}

// The array is returned by value, but its pointers lead into bench.info.argv_buf. They are good
// only while the bench lives and until the vector is made again for it.
argv_slots make_argv(test_bench & bench)
{
    argv_slots argv;
    argv.fill(reinterpret_cast<char *>(1)); /* poison: every slot the vector uses must be written */
    lb_demo_bench_make_argv(&bench.info, argv.data());
    return argv;
}

// A void function of its own because ASSERT_TRUE returns from the function it stands in. On a
// timeout the failure is recorded, yet the calling test goes on with its next line.
void wait_until_reaped()
{
    ASSERT_TRUE(wait_for([] { return lb_demo_bench_reap() == 1; }));
}

/* Runs the tool of bench to its end and returns its result file's content. */
std::string run_to_end(test_bench & bench)
{
    argv_slots argv = make_argv(bench);
    EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    wait_until_reaped();
    // The path is null when the run was refused before it had a result file. The EXPECT above has
    // recorded that already, and reading through a null path would crash the test program.
    return bench.info.result_path != nullptr ? read_file(bench.info.result_path) : std::string();
}

/* The exit status of the child just started, taken before the runner reaps it. */
int wait_child_status()
{
    int status = 0;
    // The runner's SIGCHLD handling can interrupt the wait, so EINTR means try again. Waiting for
    // any child is enough here, as the callers have only the tool running.
    while(waitpid(-1, &status, 0) < 0) {
        if(errno != EINTR) {
            return -2;
        }
    }
    // A tool ended by a signal gives -1 and a failed wait gives -2, values no exit status can
    // take, since those lie in 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Checks each way an option turns into words: nothing when switched off, one word when either part
// is empty, two words otherwise, and one joined word when the option ends in "=". No shell splits
// the result, so blanks and semicolons stay inside their word.
TEST(BenchArgv, OptionsBecomeWordsInFileOrder)
{
    // The expected words include the tool's path as word 0. An option_spec without its third
    // member counts as switched on.
    struct argv_case {
        const char * what;
        std::vector<option_spec> options;
        std::vector<std::string> words;
    };
    const std::vector<argv_case> cases = {
        {"no options", {}, {"/opt/tool"}},
        {"all options off", {{"-t", "4", false}, {"-v", "", false}}, {"/opt/tool"}},
        {"word and value", {{"-t", "4"}}, {"/opt/tool", "-t", "4"}},
        {"word alone (type none)", {{"-v", ""}}, {"/opt/tool", "-v"}},
        {"value alone", {{"", "input.dat"}}, {"/opt/tool", "input.dat"}},
        {"word ending in = joins its value", {{"--mode=", "fast"}}, {"/opt/tool", "--mode=fast"}},
        {"word ending in = without value", {{"--flag=", ""}}, {"/opt/tool", "--flag="}},
        {"value with blanks stays one word", {{"-m", "a b; c"}}, {"/opt/tool", "-m", "a b; c"}},
        {"mixed, disabled ones skipped",
         {{"-a", "1"}, {"-b", "2", false}, {"--c=", "3"}, {"-d", ""}},
         {"/opt/tool", "-a", "1", "--c=3", "-d"}},
    };
    for(const argv_case & c : cases) {
        SCOPED_TRACE(c.what);
        test_bench bench("/opt/tool", c.options);
        const argv_slots argv = make_argv(bench);
        EXPECT_EQ(words_of(argv), c.words);
        ASSERT_NE(bench.info.argv_buf, nullptr);
        // Word 0 is checked too: the path must be a copy in the buffer, not a pointer to the
        // catalogue's own string.
        for(size_t i = 0; i < c.words.size(); ++i) {
            /* The strings live in the tool's own buffer, which the catalogue frees. */
            EXPECT_GE(argv[i], bench.info.argv_buf);
            EXPECT_LT(argv[i], bench.info.argv_buf + LB_DEMO_BENCH_ARGV_BUF_SIZE);
        }
    }
}

// Switching the first option off and making the vector again must leave no word of the earlier
// one. The first vector is dropped unread, because its strings belong to the replaced buffer.
TEST(BenchArgv, RemakingReplacesTheBuffer)
{
    test_bench bench("/opt/tool", {{"-t", "4"}});
    make_argv(bench);
    bench.info.options->use = 0;
    const argv_slots argv = make_argv(bench);
    EXPECT_EQ(words_of(argv), std::vector<std::string>{"/opt/tool"});
}

// Tests the limit from both sides. The fitting path has 3995 characters, 3996 bytes with its
// terminator, so with the options' 2560 bytes the vector takes 6556. One more character makes
// 6557, and the whole vector is refused.
TEST(BenchArgv, VectorThatDoesNotFitIsRefusedNotTruncated)
{
    /* 16 options of two 79-character words need 2560 bytes; the path fills the rest. */
    std::vector<option_spec> options(16, option_spec{std::string(79, 'o'), std::string(79, 'v')});
    const std::string fitting_path = "/" + std::string(3994, 'p');
    {
        test_bench bench(fitting_path, options);
        const argv_slots argv = make_argv(bench);
        const std::vector<std::string> words = words_of(argv);
        // The path and 16 options of two words make 1 + 32 = 33 words. Word 32 is thus the last
        // value, and comparing it in full shows that the end of the buffer was not cut.
        ASSERT_EQ(words.size(), 33u);
        EXPECT_EQ(words[0], fitting_path);
        EXPECT_EQ(words[32], std::string(79, 'v'));
    }
    {
        test_bench bench(fitting_path + "p", options, "big-tool");
        stderr_capture err;
        argv_slots argv = make_argv(bench);
        EXPECT_EQ(argv[0], nullptr);
        // A refused vector starts with null, and the run has to turn it down by itself. That gives
        // the second message below, and no result file is created for a run that never starts.
        EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), -1);
        EXPECT_EQ(err.text(),
                  "ERROR!! the command line of big-tool is too long.\nERROR!! no command line to run big-tool.\n");
        EXPECT_EQ(bench.info.result_path, nullptr);
    }
}

TEST(BenchArgv, MoreWordsThanSlotsAreRefused)
{
    /* The reader allows 16 options; a 17th two-word option would write past the 34 slots. */
    test_bench fits("/opt/tool", std::vector<option_spec>(16, option_spec{"-x", "1"}));
    // 33 words and the closing null fill the 34 slots exactly. With 17 options it would be 35
    // words and a null, 36 slots. These words are short, so it is the slot count that refuses
    // them, not the buffer size.
    EXPECT_EQ(words_of(make_argv(fits)).size(), 33u);

    test_bench too_many("/opt/tool", std::vector<option_spec>(17, option_spec{"-x", "1"}));
    stderr_capture err;
    EXPECT_EQ(make_argv(too_many)[0], nullptr);
    EXPECT_EQ(err.text(), "ERROR!! the command line of cpu-bench is too long.\n");
}

TEST(BenchArgv, AllocationFailureLeavesTheVectorEmpty)
{
    test_bench bench("/opt/tool", {{"-t", "4"}});
    stderr_capture err;
    argv_slots argv;
    {
        // The fault is confined to this block so that only making the vector meets it. The run
        // further down is then refused because the vector is empty, not because of another failed
        // allocation.
        fault::scoped failing(fault::call::calloc, 1);
        argv = make_argv(bench);
    }
    EXPECT_EQ(argv[0], nullptr);
    EXPECT_EQ(bench.info.argv_buf, nullptr);
    EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), -1);
    EXPECT_EQ(err.text(), "ERROR!! malloc() failed.\nERROR!! no command line to run cpu-bench.\n");
}

// The script writes to stderr first and stdout second, and the file must show that order with
// nothing overwritten. This holds only if both streams share one file position.
TEST(BenchRun, BothStreamsGoToAFreshPrivateResultFile)
{
    TempDir dir;
    write_script(dir / "tool", "echo \"args:$*\"\necho to-stderr >&2\necho to-stdout\n");
    test_bench bench(dir / "tool", {{"-t", "4"}, {"--mode=", "fast"}});
    EXPECT_EQ(run_to_end(bench), "args:-t 4 --mode=fast\nto-stderr\nto-stdout\n");

    const std::string path = bench.info.result_path;
    EXPECT_EQ(path.rfind("/tmp/tolv_bench_", 0), 0u);
    // sizeof counts the terminating null, hence the minus one. mkstemp() replaces the X characters
    // in place, so the finished path is as long as its template.
    EXPECT_EQ(path.size(), sizeof LB_DEMO_BENCH_RESULT_TEMPLATE - 1);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(BenchRun, EachRunReplacesThePreviousResultFile)
{
    TempDir dir;
    write_script(dir / "tool", "echo run\n");
    test_bench bench(dir / "tool");
    run_to_end(bench);
    // Copied into a string because the second run replaces bench.info.result_path, and the old
    // name is still needed to check that its file is gone.
    const std::string first = bench.info.result_path;
    EXPECT_EQ(run_to_end(bench), "run\n");
    EXPECT_NE(first, bench.info.result_path);
    EXPECT_FALSE(file_exists(first));
}

TEST(BenchRun, ToolWithoutSlashIsLookedUpOnPath)
{
    TempDir dir;
    write_script(dir / "sorvik-path-tool", "echo found on path\n");
    // A copy, since the setenv() below may invalidate the pointer that getenv() returned.
    const std::string saved_path = std::getenv("PATH");
    setenv("PATH", (dir.path() + ":" + saved_path).c_str(), 1);
    test_bench bench("sorvik-path-tool");
    const std::string output = run_to_end(bench);
    setenv("PATH", saved_path.c_str(), 1);
    EXPECT_EQ(output, "found on path\n");
}

// The failure happens in the child, after fork, so lb_demo_bench_run() still returns 0. The reason
// reaches the user through the result file, where the child's streams already point, and
// lb_demo_bench_last_error() must repeat the same text.
TEST(BenchRun, ToolThatCannotBeExecutedSaysWhyAndExits127)
{
    TempDir dir;
    write_file(dir / "not-executable", "echo never\n");
    struct exec_case {
        std::string path;
        std::string reason;
    };
    const std::vector<exec_case> cases = {
        {dir / "missing/tool", "No such file or directory"},
        {"sorvik-no-such-tool-anywhere", "No such file or directory"},
        {dir / "not-executable", "Permission denied"},
    };
    for(const exec_case & c : cases) {
        SCOPED_TRACE(c.path);
        test_bench bench(c.path);
        argv_slots argv = make_argv(bench);
        ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
        // This takes the child's status away from the runner. The reap that follows finds no child
        // to wait for and must still end the run, and lb_demo_bench_not_executed() must be 1
        // without that status.
        EXPECT_EQ(wait_child_status(), 127);
        wait_until_reaped();
        const std::string message = "ERROR!! execvp() " + c.path + " failed: " + c.reason + ".\n";
        EXPECT_EQ(read_file(bench.info.result_path), message);
        EXPECT_EQ(lb_demo_bench_not_executed(), 1);
        EXPECT_EQ(std::string(lb_demo_bench_last_error()), message);
    }
}

// A script that itself exits with 127 has the same status as a failed execvp(), so the status
// alone cannot decide. Each round first runs a missing tool, so that the flag and the message are
// set and the next run has something to clear.
TEST(BenchRun, ToolThatStartedIsNotTakenForOneThatCouldNotWhateverItsExitStatus)
{
    TempDir dir;
    const std::vector<std::string> scripts = {"exit 127\n", "echo fine\n"};
    for(const std::string & script : scripts) {
        SCOPED_TRACE(script);
        write_script(dir / "tool", script);
        test_bench missing(dir / "missing");
        run_to_end(missing);
        ASSERT_EQ(lb_demo_bench_not_executed(), 1);
        test_bench bench(dir / "tool");
        run_to_end(bench);
        EXPECT_EQ(lb_demo_bench_not_executed(), 0);
        EXPECT_STREQ(lb_demo_bench_last_error(), "");
    }
}

// Covers paths with a slash and names searched on PATH. A folder usually has its execute bits set
// but is no program, so a check of permissions alone would wrongly accept the "bin" case.
TEST(BenchInstalled, ToolIsThereWhenExecvpCouldStartIt)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "bin");
    write_script(dir / "bin/tool", "true\n");
    write_file(dir / "bin/plain", "not a program\n");
    const char * saved = std::getenv("PATH");
    const std::string saved_path = saved != nullptr ? saved : "";
    // The search has to get past a folder that does not exist and an empty element, which execvp()
    // takes as the current folder, before it reaches the one holding the tool.
    setenv("PATH", ("/nonexistent-folder::" + dir / "bin").c_str(), 1);
    struct installed_case {
        std::string path;
        int installed;
    };
    const std::vector<installed_case> cases = {
        {dir / "bin/tool", 1},
        {"tool", 1},
        {dir / "bin/plain", 0},
        {"plain", 0},
        {dir / "bin", 0},
        {dir / "bin/missing", 0},
        {"sorvik-no-such-tool-anywhere", 0},
        {"", 0},
    };
    for(const installed_case & c : cases) {
        EXPECT_EQ(lb_demo_bench_tool_installed(c.path.c_str()), c.installed) << c.path;
    }
    EXPECT_EQ(lb_demo_bench_tool_installed(nullptr), 0);
    setenv("PATH", saved_path.c_str(), 1);
}

// The child gives up before its streams are redirected. Its message therefore goes to the front
// end's stderr, and the result file, already created by the parent, stays empty.
TEST(BenchRun, ChildThatCannotOpenTheResultFileReportsIt)
{
    TempDir dir;
    write_script(dir / "tool", "echo never\n");
    test_bench bench(dir / "tool");
    argv_slots argv = make_argv(bench);
    stderr_capture err;
    {
        /* The parent opens nothing through open(); the child's open of the result file is the first. */
        fault::scoped failing(fault::call::open, 1, EACCES);
        // The run must start inside this scope: fork() copies the armed fault into the child,
        // where it still applies after the parent has left the block.
        ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    }
    // 255 differs from the 127 of a tool that could not be executed.
    EXPECT_EQ(wait_child_status(), 255);
    wait_until_reaped();
    EXPECT_EQ(err.text(), "ERROR!! open() for a temporary result file failed.\n");
    EXPECT_EQ(read_file(bench.info.result_path), "");
}

// Breaks one call at a time on the way to the fork. For each, the run must return -1 with exactly
// one message and leave the runner idle.
TEST(BenchRun, FailuresBeforeTheChildExistsRefuseTheRun)
{
    struct failure_case {
        fault::call call;
        const char * message;
    };
    const std::vector<failure_case> cases = {
        {fault::call::calloc, "ERROR!! malloc() failed.\n"},
        {fault::call::mkstemp, "ERROR!! mkstemp() failed.\n"},
        {fault::call::sigemptyset, "ERROR!! sigemptyset() failed.\n"},
        {fault::call::sigaction, "ERROR!! sigaction() failed.\n"},
        {fault::call::fork, "ERROR!! fork() failed.\n"},
    };
    for(const failure_case & c : cases) {
        SCOPED_TRACE(c.message);
        test_bench bench("/bin/true");
        // Made before the fault is armed. Otherwise the calloc case would fail while building the
        // vector and never reach the allocation inside the run.
        argv_slots argv = make_argv(bench);
        stderr_capture err;
        {
            fault::scoped failing(c.call, 1);
            EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), -1);
        }
        EXPECT_EQ(err.text(), c.message);
        /* The screen shows the same reason in place of an output. */
        EXPECT_STREQ(lb_demo_bench_last_error(), c.message);
        /* Nothing runs, so the poll ends at once and Cancel has nothing to signal. */
        EXPECT_EQ(lb_demo_bench_kill(), -1);
        EXPECT_EQ(lb_demo_bench_reap(), 1);
    }
}

// The refusal must not touch the run in progress: its result path stays the same, and it can still
// be cancelled and reaped. Afterwards the same vector starts again, as its strings are still in
// the bench's buffer.
TEST(BenchRun, SecondRunWhileOneIsRunningIsRefused)
{
    test_bench bench("/bin/sleep", {{"", "60"}});
    argv_slots argv = make_argv(bench);
    ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    const std::string first = bench.info.result_path;
    {
        stderr_capture err;
        EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), -1);
        EXPECT_EQ(err.text(), "ERROR!! a tool is already running.\n");
        EXPECT_STREQ(lb_demo_bench_last_error(), "ERROR!! a tool is already running.\n");
    }
    EXPECT_EQ(first, bench.info.result_path);
    /* A run that starts leaves no reason behind from an earlier failure. */
    EXPECT_EQ(lb_demo_bench_kill(), 0);
    wait_until_reaped();
    ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    EXPECT_STREQ(lb_demo_bench_last_error(), "");
    EXPECT_EQ(lb_demo_bench_kill(), 0);
    wait_until_reaped();
}

// An ignored signal stays ignored across exec, so sleep ignores TERM as the shell did and the
// cancel needs a signal that cannot be ignored. Because of the exec, sleep also keeps the tool's
// process id, and no grandchild is left sleeping.
TEST(BenchKill, CancelKillsAToolThatIgnoresTermAndKeepsItsPartialOutput)
{
    TempDir dir;
    write_script(dir / "tool", "trap '' TERM\necho started\nexec sleep 60\n");
    test_bench bench(dir / "tool");
    argv_slots argv = make_argv(bench);
    ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    // Waiting for the output makes sure that the trap is set, since the script sets it before the
    // echo. A cancel sent earlier could end a shell that does not ignore TERM yet.
    ASSERT_TRUE(wait_for([&] { return read_file(bench.info.result_path) == "started\n"; }));
    EXPECT_EQ(lb_demo_bench_reap(), 0);

    EXPECT_EQ(lb_demo_bench_kill(), 0);
    wait_until_reaped();
    EXPECT_EQ(read_file(bench.info.result_path), "started\n");
    EXPECT_EQ(bench.info.end_cancelled, 1);
    /* Reaped: there is no child of ours left to signal. */
    EXPECT_EQ(lb_demo_bench_kill(), -1);
}

std::string described_end(const lb_demo_bench_info & info)
{
    // Filled beforehand so that an expected empty text proves the function wrote it. If it left
    // the buffer alone, "untouched" would come back.
    char text[200] = "untouched";
    lb_demo_bench_describe_end(&info, text, sizeof text);
    return text;
}

// A normal end with status 0 is told as an empty text; only a nonzero status or a signal gets a
// sentence. The description belongs to the result, so it has to vanish whenever the result file is
// replaced or discarded.
TEST(BenchRun, HowTheToolEndedIsKeptWithItsResultUntilTheResultGoes)
{
    TempDir dir;
    struct end_case {
        std::string script;
        std::string told;
    };
    const std::vector<end_case> cases = {
        {"echo fine\n", ""},
        {"echo 'uname: extra operand 4' >&2\nexit 1\n", "It exited with status 1."},
        {"exit 255\n", "It exited with status 255."},
        {"kill -KILL $$\n", "It was ended by signal 9 (Killed)."},
        {"kill -SEGV $$\n", "It was ended by signal 11 (Segmentation fault)."},
    };
    for(const end_case & c : cases) {
        SCOPED_TRACE(c.script);
        write_script(dir / "tool", c.script);
        test_bench bench(dir / "tool");
        run_to_end(bench);
        EXPECT_EQ(described_end(bench.info), c.told);
        // Holds for the scripts that kill themselves as well: a signal alone does not make a run
        // cancelled, only lb_demo_bench_kill() does.
        EXPECT_EQ(bench.info.end_cancelled, 0);
        /* Gone with its result: a new result file, or one dropped by an option change. */
        ASSERT_EQ(lb_demo_bench_new_result_file(&bench.info), 0);
        EXPECT_EQ(described_end(bench.info), "");
        // Run again because the new result file has just cleared the ending. Without a fresh one,
        // the check after the discard would pass whatever the discard did.
        run_to_end(bench);
        ASSERT_EQ(lb_demo_bench_discard_result(&bench.info), 0);
        EXPECT_EQ(described_end(bench.info), "");
    }
}

TEST(BenchRun, CancelIsToldAsSuchAndAKillFromElsewhereAsASignal)
{
    TempDir dir;
    write_script(dir / "tool", "echo $$ > " + dir / "pid" + "\nexec sleep 60\n");
    for(const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "kill from outside");
        // Without this the second round could read the first round's process id before the new
        // tool has written its own, and signal the wrong process.
        std::remove((dir / "pid").c_str());
        test_bench bench(dir / "tool");
        argv_slots argv = make_argv(bench);
        ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
        // Waits for the newline, not just for the file, so that std::stoi() never sees an empty or
        // half-written number. The shell writes its own id and then execs sleep, so the number is
        // still that of the tool.
        ASSERT_TRUE(wait_for([&] { return read_file(dir / "pid").find('\n') != std::string::npos; }));
        if(cancel) {
            ASSERT_EQ(lb_demo_bench_kill(), 0);
        }
        else {
            ASSERT_EQ(kill(std::stoi(read_file(dir / "pid")), SIGKILL), 0);
        }
        wait_until_reaped();
        EXPECT_EQ(described_end(bench.info), cancel ? "It was cancelled." : "It was ended by signal 9 (Killed).");
    }
}

// Checked both before a run and after one was reaped. Once a child is reaped the system may give
// its process id to another process, so the runner must not signal it any more.
TEST(BenchKill, NothingIsSignalledWithoutARunningTool)
{
    EXPECT_EQ(lb_demo_bench_kill(), -1);
    test_bench bench("/bin/true");
    run_to_end(bench);
    EXPECT_EQ(lb_demo_bench_kill(), -1);
}

TEST(BenchReap, TheEndOfAnotherChildDoesNotEndTheRun)
{
    test_bench bench("/bin/sleep", {{"", "60"}});
    argv_slots argv = make_argv(bench);
    ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    /* A child behind system() raises SIGCHLD too; it must stay its caller's to reap. */
    const int status = std::system("exit 3");
    // If the runner reaped any child instead of just its own, system() would find its child gone
    // and return -1, which WIFEXITED() does not accept.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(lb_demo_bench_reap(), 0);
    EXPECT_EQ(lb_demo_bench_kill(), 0);
    wait_until_reaped();
}

// The handler is called as a plain function, so no child has really ended. Whatever number it is
// given, the reap must answer 0 while sleep runs, and the later cancel must still end the run
// normally.
TEST(BenchReap, OnlySigchldSetsTheFlag)
{
    test_bench bench("/bin/sleep", {{"", "60"}});
    argv_slots argv = make_argv(bench);
    ASSERT_EQ(lb_demo_bench_run(&bench.info, argv.data()), 0);
    lb_demo_bench_sigchld(SIGUSR1);
    EXPECT_EQ(lb_demo_bench_reap(), 0);
    lb_demo_bench_sigchld(SIGCHLD);
    EXPECT_EQ(lb_demo_bench_reap(), 0); /* flagged, but the tool has not ended */
    EXPECT_EQ(lb_demo_bench_kill(), 0);
    wait_until_reaped();
}

// Having no result counts as success, so callers may discard without checking first. The path is
// copied before the discard, which sets the pointer to null.
TEST(BenchResultFile, DiscardRemovesTheFileAndForgetsIt)
{
    test_bench bench("/bin/true");
    EXPECT_EQ(lb_demo_bench_discard_result(&bench.info), 0); /* nothing to discard */

    ASSERT_EQ(lb_demo_bench_new_result_file(&bench.info), 0);
    const std::string path = bench.info.result_path;
    EXPECT_EQ(read_file(path), "");
    EXPECT_EQ(lb_demo_bench_discard_result(&bench.info), 0);
    EXPECT_EQ(bench.info.result_path, nullptr);
    EXPECT_FALSE(file_exists(path));
}

// A run starts by removing the old result, so a file that is already gone blocks it just as it
// fails the discard. Both keep the path, and the same message appears twice. Loading is the way
// out: it sets the path to null, and the next run can create a new file.
TEST(BenchResultFile, ResultDeletedByHandIsReportedUntilLoadingForgetsIt)
{
    test_bench bench("/bin/true");
    ASSERT_EQ(lb_demo_bench_new_result_file(&bench.info), 0);
    const std::string path = bench.info.result_path;
    std::remove(path.c_str());
    argv_slots argv = make_argv(bench);
    {
        stderr_capture err;
        EXPECT_EQ(lb_demo_bench_discard_result(&bench.info), -1);
        EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), -1);
        const std::string message = "ERROR!! remove() " + path + " failed.\n";
        EXPECT_EQ(err.text(), message + message);
    }
    ASSERT_NE(bench.info.result_path, nullptr);
    EXPECT_EQ(bench.info.result_path, path);

    /* Selecting the Measurement tab loads the result, which notices the loss; then runs go on. */
    char * text = nullptr;
    stderr_capture err;
    EXPECT_EQ(lb_demo_bench_load_result(nullptr, &bench.info.result_path, &text), LB_DEMO_BENCH_RESULT_KEEP);
    EXPECT_EQ(bench.info.result_path, nullptr);
    EXPECT_EQ(run_to_end(bench), "");
    // This capture began after the two refusals, so it holds the message of the load alone; the
    // run that follows must add nothing.
    EXPECT_EQ(err.text(), "ERROR!! benchmark result file is not found.\n");
}

TEST(BenchResultFile, ResultThatCannotBeRemovedIsKeptAndBlocksTheRun)
{
    TempDir dir;
    /* A non-empty folder is something remove() refuses even for root. */
    mkdir((dir / "busy").c_str(), 0700);
    write_file(dir / "busy/inside", "x");
    test_bench bench("/bin/true");
    // Set by hand to point at the folder, and on the heap because the runner owns this string and
    // frees it when it drops a result.
    bench.info.result_path = strdup((dir / "busy").c_str());
    argv_slots argv = make_argv(bench);

    stderr_capture err;
    EXPECT_EQ(lb_demo_bench_discard_result(&bench.info), -1);
    EXPECT_EQ(lb_demo_bench_run(&bench.info, argv.data()), -1);
    EXPECT_EQ(lb_demo_bench_new_result_file(&bench.info), -1);
    const std::string message = "ERROR!! remove() " + (dir / "busy") + " failed.\n";
    // Discarding, running and asking for a new result file each try the removal, so the message
    // comes three times.
    EXPECT_EQ(err.text(), message + message + message);
    ASSERT_NE(bench.info.result_path, nullptr);
    EXPECT_EQ(std::string(bench.info.result_path), dir / "busy");
    std::free(bench.info.result_path);
    // No removal can succeed here, so the test frees the path itself. It is cleared as well, so
    // that nothing later uses or frees the old pointer.
    bench.info.result_path = nullptr;
}
