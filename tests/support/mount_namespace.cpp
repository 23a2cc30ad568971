/*
 * Moves the calling process into its own mount namespace, through a user namespace if it is not
 * root, and then makes the mounts private.
 */
#include "orvane_test/mount_namespace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace orvane_test {
namespace {

bool write_proc_file(const char * path, const std::string & text, std::string & why)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    // The whole text must go in one write, as the kernel takes an id map only once.
    const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // errno is read before close can change it.
    if(!ok) why = std::string("write ") + path + ": " + std::strerror(errno);
    if(fd >= 0) ::close(fd);
    return ok;
}

} // namespace

bool enter_own_mount_namespace(std::string & why)
{
    if(::geteuid() == 0) {
        if(::unshare(CLONE_NEWNS) != 0)
            return why = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno), false;
    }
    else {
        // Read the ids before unshare; in the new namespace they show as the overflow id until the
        // maps are written.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if(::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            why = std::string("unshare(CLONE_NEWUSER | CLONE_NEWNS) as an ordinary user: ") + std::strerror(errno) +
                  " (unprivileged user namespaces may be switched off on this machine)";
            return false;
        }
        /* Groups must be frozen before an unprivileged process may map its group. */
        if(!write_proc_file("/proc/self/setgroups", "deny", why) ||
           !write_proc_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1", why) ||
           !write_proc_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1", why))
            return false;
    }
    // A new namespace copies the propagation type of its mounts, so shared ones would pass later
    // mounts back to the machine.
    if(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return why = std::string("make / private: ") + std::strerror(errno), false;
    return true;
}

} // namespace orvane_test
