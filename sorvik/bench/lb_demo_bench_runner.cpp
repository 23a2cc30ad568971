#include "sorvik/bench/lb_demo_bench.h"

#include "sorvik/bench/lb_demo_bench_io.h"
#include "sorvik/lb_demo_common.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/* Written by the SIGCHLD handler, read by the GUI's poll timer. */
volatile sig_atomic_t child_exited = 0;
/* The tool this process started and has not reaped yet; 0 when none. */
pid_t child_pid = 0;
/* The catalogue entry of that run, which learns how the run ended once it is reaped. */
lb_demo_bench_info * child_bench = nullptr;
/* Set once Cancel has sent its signal, so that the end it causes is told as a cancel. */
bool child_cancelled = false;

/* Why the last run or vector assembly failed, for the screen to show beside its status. */
char last_error[LB_DEMO_PATH_MAX_LEN + 256] = "";
/* Read end of the pipe on which the started child says that its execvp failed; -1 when none.
 * The write end is close-on-exec, so a tool that really started closes it without a word. */
int exec_report_fd = -1;
/* Set when the last reaped child never became the tool. */
bool last_run_not_executed = false;
/* Where the child keeps the write end past the closing of every inherited descriptor. */
constexpr int kChildReportFd = 3;

/* Writes a failure to standard error and keeps it as the last error. */
__attribute__((format(printf, 1, 2))) void report_failure(const char * format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(last_error, sizeof last_error, format, args);
    va_end(args);
    std::fputs(last_error, stderr);
}

/* Lays words one after another into the fixed argument buffer and refuses any byte past its end. */
class argv_builder {
public:
    argv_builder(char * buf, size_t size, char ** argv) : buf_(buf), size_(size), argv_(argv) {}

    bool begin_word()
    {
        /* One slot must stay free for the terminating NULL. */
        if(words_ + 1 >= LB_DEMO_BENCH_ARGV_SLOTS || used_ >= size_) {
            return false;
        }
        argv_[words_++] = buf_ + used_;
        return true;
    }

    bool append(const char * text)
    {
        const size_t len = std::strlen(text);
        /* Keep room for the word's terminator. */
        if(len >= size_ - used_) {
            return false;
        }
        std::memcpy(buf_ + used_, text, len);
        used_ += len;
        return true;
    }

    void end_word() { buf_[used_++] = '\0'; }

    void finish() { argv_[words_] = nullptr; }

private:
    char * buf_;
    size_t size_;
    char ** argv_;
    size_t used_ = 0;
    int words_ = 0;
};

bool ends_with_equals(const char * word)
{
    const size_t len = std::strlen(word);
    return len > 0 && word[len - 1] == '=';
}

bool add_option(argv_builder & builder, const lb_demo_option_info * option)
{
    if(option->option_str[0] != '\0') {
        if(!builder.begin_word() || !builder.append(option->option_str)) {
            return false;
        }
        if(ends_with_equals(option->option_str)) {
            /* "--mode=" and its value form the single word "--mode=value". */
            if(!builder.append(option->current_value)) {
                return false;
            }
            builder.end_word();
            return true;
        }
        builder.end_word();
    }
    if(option->current_value[0] != '\0') {
        if(!builder.begin_word() || !builder.append(option->current_value)) {
            return false;
        }
        builder.end_word();
    }
    return true;
}

bool fill_argv(const lb_demo_bench_info * bench, char * buf, char ** argv)
{
    argv_builder builder(buf, LB_DEMO_BENCH_ARGV_BUF_SIZE, argv);
    if(!builder.begin_word() || !builder.append(bench->path)) {
        return false;
    }
    builder.end_word();
    for(const lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
        if(option->use == 1 && !add_option(builder, option)) {
            return false;
        }
    }
    builder.finish();
    return true;
}

void forget_end(lb_demo_bench_info * bench)
{
    bench->end_status = 0;
    bench->end_cancelled = 0;
}

bool remove_result_file(const char * path)
{
    /* A file deleted behind our back is reported too: the path stays until loading the result
     * notices the loss and forgets it. */
    if(std::remove(path) != 0) {
        report_failure("ERROR!! remove() %s failed.\n", path);
        return false;
    }
    return true;
}

/* Whatever a library of the front end opened without close-on-exec (a display, an input device,
 * a pipe) must not reach the tool: everything from `first` up is closed. */
void close_inherited_descriptors(int first)
{
    if(close_range(static_cast<unsigned>(first), ~0U, 0) == 0) {
        return;
    }
    /* Kernels before 5.9 lack close_range. */
    const long open_max = sysconf(_SC_OPEN_MAX);
    const int last = open_max > 0 && open_max < 65536 ? static_cast<int>(open_max) : 65536;
    for(int fd = first; fd < last; ++fd) {
        close(fd);
    }
}

/* Runs in the forked child only: never returns, and leaves with _exit so that nothing of the front
 * end (stdio buffers, atexit handlers) runs twice. */
[[noreturn]] void exec_tool(const char * result_path, char ** argv, int report_fd)
{
    const int fd = open(result_path, O_RDWR | O_CREAT, 0666);
    if(fd < 0) {
        static const char message[] = "ERROR!! open() for a temporary result file failed.\n";
        lb_demo_bench_write_all(STDERR_FILENO, message, sizeof message - 1);
        _exit(-1);
    }
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    if(fd != STDOUT_FILENO && fd != STDERR_FILENO) {
        close(fd);
    }
    int first_to_close = kChildReportFd;
    if(report_fd >= 0) {
        if(report_fd == kChildReportFd || dup2(report_fd, kChildReportFd) == kChildReportFd) {
            fcntl(kChildReportFd, F_SETFD, FD_CLOEXEC);
            first_to_close = kChildReportFd + 1;
        }
    }
    close_inherited_descriptors(first_to_close);
    execvp(argv[0], argv);
    /* Standard error is the result file now: the user reads why the tool did not start, and so
     * does the front end, which would otherwise only see an exit status a tool may use too. */
    char message[LB_DEMO_PATH_MAX_LEN + 256];
    const int len =
        std::snprintf(message, sizeof message, "ERROR!! execvp() %s failed: %s.\n", argv[0], std::strerror(errno));
    if(len > 0) {
        const size_t n = std::min(static_cast<size_t>(len), sizeof message - 1);
        lb_demo_bench_write_all(STDERR_FILENO, message, n);
        if(first_to_close > kChildReportFd) {
            lb_demo_bench_write_all(kChildReportFd, message, n);
        }
    }
    _exit(127);
}

void close_exec_report()
{
    if(exec_report_fd >= 0) {
        close(exec_report_fd);
        exec_report_fd = -1;
    }
}

/* Once the child has ended: a message on the pipe means it never became the tool. */
void read_exec_report()
{
    last_run_not_executed = false;
    if(exec_report_fd < 0) {
        return;
    }
    char message[sizeof last_error];
    ssize_t got;
    while((got = read(exec_report_fd, message, sizeof message - 1)) < 0 && errno == EINTR) {}
    close_exec_report();
    if(got > 0) {
        message[got] = '\0';
        std::memcpy(last_error, message, static_cast<size_t>(got) + 1);
        last_run_not_executed = true;
    }
}

} // namespace

void lb_demo_bench_make_argv(lb_demo_bench_info * bench, char ** argv)
{
    argv[0] = nullptr;
    std::free(bench->argv_buf);
    bench->argv_buf = static_cast<char *>(lb_demo_alloc(LB_DEMO_BENCH_ARGV_BUF_SIZE));
    if(bench->argv_buf == nullptr || bench->path == nullptr) {
        return;
    }
    if(!fill_argv(bench, bench->argv_buf, argv)) {
        argv[0] = nullptr;
        report_failure("ERROR!! the command line of %s is too long.\n", bench->name);
    }
}

int lb_demo_bench_new_result_file(lb_demo_bench_info * bench)
{
    if(bench->result_path != nullptr) {
        if(!remove_result_file(bench->result_path)) {
            return -1;
        }
        std::free(bench->result_path);
        bench->result_path = nullptr;
    }
    forget_end(bench);
    char * path = static_cast<char *>(lb_demo_alloc(sizeof LB_DEMO_BENCH_RESULT_TEMPLATE));
    if(path == nullptr) {
        /* The allocator has printed its message; keep the same words for the screen. */
        std::snprintf(last_error, sizeof last_error, "ERROR!! malloc() failed.\n");
        return -1;
    }
    std::memcpy(path, LB_DEMO_BENCH_RESULT_TEMPLATE, sizeof LB_DEMO_BENCH_RESULT_TEMPLATE);
    const int fd = mkstemp(path);
    if(fd < 0) {
        report_failure("ERROR!! mkstemp() failed.\n");
        std::free(path);
        return -1;
    }
    close(fd);
    bench->result_path = path;
    return 0;
}

int lb_demo_bench_discard_result(lb_demo_bench_info * bench)
{
    if(bench->result_path == nullptr) {
        return 0;
    }
    if(!remove_result_file(bench->result_path)) {
        return -1;
    }
    std::free(bench->result_path);
    bench->result_path = nullptr;
    forget_end(bench);
    return 0;
}

const char * lb_demo_bench_last_error(void)
{
    return last_error;
}

int lb_demo_bench_run(lb_demo_bench_info * bench, char ** argv)
{
    last_error[0] = '\0';
    if(argv == nullptr || argv[0] == nullptr) {
        report_failure("ERROR!! no command line to run %s.\n", bench->name);
        return -1;
    }
    if(child_pid != 0) {
        /* A second child would orphan the first: nothing could cancel or reap it any more. */
        report_failure("ERROR!! a tool is already running.\n");
        return -1;
    }
    if(lb_demo_bench_new_result_file(bench) != 0) {
        return -1;
    }
    struct sigaction action {};
    if(sigemptyset(&action.sa_mask) != 0) {
        report_failure("ERROR!! sigemptyset() failed.\n");
        return -1;
    }
    child_exited = 0;
    action.sa_handler = lb_demo_bench_sigchld;
    action.sa_flags = SA_NOCLDSTOP;
    if(sigaction(SIGCHLD, &action, nullptr) != 0) {
        report_failure("ERROR!! sigaction() failed.\n");
        return -1;
    }
    close_exec_report();
    last_run_not_executed = false;
    /* Without the pipe the tool still runs; only its failure to start is then seen in its output. */
    int report[2] = {-1, -1};
    if(pipe2(report, O_CLOEXEC | O_NONBLOCK) != 0) {
        report[0] = report[1] = -1;
    }
    const pid_t pid = fork();
    if(pid < 0) {
        if(report[0] >= 0) {
            close(report[0]);
            close(report[1]);
        }
        report_failure("ERROR!! fork() failed.\n");
        return -1;
    }
    if(pid == 0) {
        exec_tool(bench->result_path, argv, report[1]);
    }
    if(report[1] >= 0) {
        close(report[1]);
    }
    exec_report_fd = report[0];
    child_pid = pid;
    child_bench = bench;
    child_cancelled = false;
    return 0;
}

int lb_demo_bench_reap(void)
{
    if(child_pid == 0) {
        child_exited = 0;
        return 1;
    }
    if(child_exited == 0) {
        return 0;
    }
    child_exited = 0;
    int status = 0;
    for(;;) {
        /* Only our tool is reaped: children behind popen() and system() belong to their callers. */
        const pid_t reaped = waitpid(child_pid, &status, WNOHANG);
        if(reaped == 0) {
            return 0; /* another child raised the signal; the tool still runs */
        }
        if(reaped < 0 && errno == EINTR) {
            continue;
        }
        if(reaped < 0) {
            status = 0; /* reaped elsewhere: how it ended is not known */
        }
        break;
    }
    child_pid = 0;
    if(child_bench != nullptr) {
        child_bench->end_status = status;
        child_bench->end_cancelled = child_cancelled && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
        child_bench = nullptr;
    }
    read_exec_report();
    return 1;
}

int lb_demo_bench_not_executed(void)
{
    return last_run_not_executed ? 1 : 0;
}

namespace {

bool is_executable_file(const char * path)
{
    struct stat status {};
    return stat(path, &status) == 0 && S_ISREG(status.st_mode) && access(path, X_OK) == 0;
}

} // namespace

int lb_demo_bench_tool_installed(const char * path)
{
    if(path == nullptr || path[0] == '\0') {
        return 0;
    }
    if(std::strchr(path, '/') != nullptr) {
        return is_executable_file(path) ? 1 : 0;
    }
    /* execvp's own search: the folders of PATH in order, an empty one being the working folder,
     * and the system's default folders when PATH is not set. */
    const char * folders = std::getenv("PATH");
    if(folders == nullptr) {
        folders = "/bin:/usr/bin";
    }
    char candidate[2 * LB_DEMO_PATH_MAX_LEN + 2];
    for(const char * start = folders;;) {
        const char * end = std::strchr(start, ':');
        const size_t len = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
        const int n = len == 0
                          ? std::snprintf(candidate, sizeof candidate, "%s", path)
                          : std::snprintf(candidate, sizeof candidate, "%.*s/%s", static_cast<int>(len), start, path);
        if(n > 0 && static_cast<size_t>(n) < sizeof candidate && is_executable_file(candidate)) {
            return 1;
        }
        if(end == nullptr) {
            return 0;
        }
        start = end + 1;
    }
}

int lb_demo_bench_kill(void)
{
    if(child_pid <= 0) {
        return -1;
    }
    /* The pid stays recorded until the poll reaps it, so it cannot have been reused meanwhile. */
    if(kill(child_pid, SIGKILL) != 0) {
        return -1;
    }
    child_cancelled = true;
    return 0;
}

void lb_demo_bench_describe_wait_status(int wait_status, const char * subject, char * text, size_t size)
{
    if(size == 0) {
        return;
    }
    text[0] = '\0';
    if(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) != 0) {
        std::snprintf(text, size, "%s exited with status %d.", subject, WEXITSTATUS(wait_status));
    }
    else if(WIFSIGNALED(wait_status)) {
        const int signo = WTERMSIG(wait_status);
        const char * name = strsignal(signo);
        std::snprintf(text, size, "%s was ended by signal %d (%s).", subject, signo,
                      name != nullptr ? name : "unknown signal");
    }
}

void lb_demo_bench_describe_end(const lb_demo_bench_info * bench, char * text, size_t size)
{
    if(size == 0) {
        return;
    }
    if(bench->end_cancelled) {
        std::snprintf(text, size, "It was cancelled.");
        return;
    }
    lb_demo_bench_describe_wait_status(bench->end_status, "It", text, size);
}

void lb_demo_bench_sigchld(int signo)
{
    if(signo == SIGCHLD) {
        child_exited = 1;
    }
}
