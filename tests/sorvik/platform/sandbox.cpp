/*
 * Runs a probe in a forked child and reports what it returned, printed and called. The parent
 * writes the fixture into a temporary folder, then the child binds parts of that folder over the
 * fixed system paths, puts the fake commands first on PATH and calls the probe. The return value
 * comes back in the exit status, the rest through err.txt and calls.log in the same folder. The
 * fixture must be complete before the fork, and the parent reads the two files before its TempDir
 * removes them.
 */
#include "sandbox.h"

#include "orvane_test/mount_namespace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sandbox {
namespace {

// A probe value of -1 to 200 leaves the child as 9 to 210, so it cannot be mistaken for these two
// codes.
constexpr int exit_unsupported = 250;
constexpr int exit_setup_failed = 251;
// An exit status holds eight bits without a sign; shifted by 10, a result of -1 travels as 9.
constexpr int value_offset = 10;

using test_support::TempDir;
using test_support::write_file;
using test_support::write_script;

// Opening a socket's path fails even for root, whom permission bits would not stop, so it serves
// as a file that exists but cannot be read.
void make_socket(const std::string & path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if(fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot make socket " + path);
    }
    // The name stays in the file system after the close, and the fixture needs no more than that.
    close(fd);
}

void make_fixture(const TempDir & dir, const setup & fixture)
{
    const std::string calls = dir / "calls.log";
    write_file(calls, "");
    mkdir((dir / "bin").c_str(), 0755);
    mkdir((dir / "sys_block").c_str(), 0755);
    mkdir((dir / "mnt").c_str(), 0755);
    // Appending keeps the calls in the order they were made. $* joins the arguments with single
    // spaces, so the log does not show where one argument ends and the next begins.
    const std::string log_call = "echo \"$(basename \"$0\") $*\" >> '" + calls + "'\n";

    // The output goes through a file, so quotes or NUL bytes in it need no shell quoting.
    write_file(dir / "lsblk.out", fixture.lsblk_output);
    write_script(dir / "bin/lsblk", log_call + (fixture.lsblk_script.empty() ? "cat '" + (dir / "lsblk.out") + "'\n"
                                                                             : fixture.lsblk_script));
    write_file(dir / "ethtool.out", fixture.ethtool_output);
    write_script(dir / "bin/ethtool", log_call + "cat '" + (dir / "ethtool.out") + "'\n");
    write_script(dir / "bin/mount", log_call + "exit " + std::to_string(fixture.mount_status) + "\n");
    // With status 0 the fake hands over to the real mkdir by its full path, because looking it up
    // on PATH would find the fake again.
    write_script(dir / "bin/mkdir", log_call + "[ " + std::to_string(fixture.mkdir_status) + " = 0 ] || exit " +
                                        std::to_string(fixture.mkdir_status) + "\nexec /bin/mkdir \"$@\"\n");

    for(const auto & [index, type] : fixture.mmc_types) {
        const std::string device = dir / ("sys_block/mmcblk" + std::to_string(index));
        mkdir(device.c_str(), 0755);
        mkdir((device + "/device").c_str(), 0755);
        write_file(device + "/device/type", type);
    }
    // An index must not also be in mmc_types: the type file would already exist, bind would fail
    // and make_socket would throw.
    for(int index : fixture.unreadable_mmc_types) {
        const std::string device = dir / ("sys_block/mmcblk" + std::to_string(index));
        mkdir(device.c_str(), 0755);
        mkdir((device + "/device").c_str(), 0755);
        make_socket(device + "/device/type");
    }
    if(fixture.mtab_unreadable) {
        make_socket(dir / "mtab");
    }
    else {
        write_file(dir / "mtab", fixture.mtab);
    }
}

// The target must already exist and be of the same kind as the fixture, a folder for a folder.
bool bind_over(const std::string & fixture, const char * target)
{
    return mount(fixture.c_str(), target, nullptr, MS_BIND, nullptr) == 0;
}

// Call it after the tmpfs is mounted on /mnt, or it would change the machine's own folder. The new
// tmpfs is empty, so absent needs no work. The link that points to itself makes stat fail with a
// loop error, which differs from a missing path.
bool make_usb_mount_point(mount_point state)
{
    const char * path = "/mnt/usb_flash";
    switch(state) {
        case mount_point::absent:
            return true;
        case mount_point::directory:
            return mkdir(path, 0755) == 0;
        case mount_point::regular_file: {
            const int fd = open(path, O_WRONLY | O_CREAT, 0644);
            return fd >= 0 && close(fd) == 0;
        }
        case mount_point::symlink_loop:
            return symlink(path, path) == 0;
    }
    return false;
}

// Leaves through _exit on its normal paths, so the child neither removes the folder its parent
// still needs nor returns into the test runner.
[[noreturn]] void run_child(const TempDir & dir, const setup & fixture, const std::function<int()> & probe)
{
    const int err_fd = open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if(err_fd < 0) {
        _exit(exit_setup_failed);
    }
    std::string why;
    if(!orvane_test::enter_own_mount_namespace(why)) {
        dprintf(err_fd, "%s\n", why.c_str());
        _exit(exit_unsupported);
    }
    /* /etc/mtab is usually a link to /proc/self/mounts; binding over it then covers this process's own
     * mount list, which is exactly what the probe running in this process reads. */
    const bool ready = bind_over(dir / "sys_block", "/sys/block") && bind_over(dir / "mtab", "/etc/mtab") &&
                       mount("tmpfs", "/mnt", "tmpfs", 0, "size=1m") == 0 &&
                       make_usb_mount_point(fixture.usb_mount_point);
    // The chain stops at the first step that fails, so errno still belongs to that step.
    if(!ready) {
        dprintf(err_fd, "sandbox setup failed: %s\n", std::strerror(errno));
        _exit(exit_setup_failed);
    }
    const char * path = std::getenv("PATH");
    // The old PATH stays behind the fakes, since their scripts need cat and basename from it.
    setenv("PATH", (dir.path() + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
    std::fflush(stderr);
    dup2(err_fd, STDERR_FILENO);
    close(err_fd);
    const int value = probe();
    // _exit does not flush stdio, so buffered error text would be lost without this.
    std::fflush(stderr);
    _exit(value + value_offset);
}

std::vector<std::string> lines_of(const std::string & text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for(std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

outcome run(const setup & fixture, const std::function<int()> & probe)
{
    TempDir dir;
    make_fixture(dir, fixture);
    // Output still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if(pid == 0) {
        run_child(dir, fixture, probe);
    }
    int status = 0;
    while(waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    outcome result;
    result.err = test_support::read_file(dir / "err.txt");
    result.calls = lines_of(test_support::read_file(dir / "calls.log"));
    // A child killed by a signal has no exit code; -1 sends it to the exception below.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if(code == exit_unsupported) {
        result.unsupported = true;
    }
    else if(code == exit_setup_failed || code < 0) {
        throw std::runtime_error("sandbox failed: " + result.err);
    }
    else {
        result.value = code - value_offset;
    }
    return result;
}

} // namespace sandbox
