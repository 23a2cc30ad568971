/*
 * Binds test files over fixed paths in a mount namespace that the calling process enters first.
 * Binds are made in list order; where a target is missing, its nearest existing ancestor folder is
 * first covered by a tmpfs mirror, and the target is created there. The first failing step stops
 * the work and leaves its reason in the caller's error string.
 */
#include "private_mounts.h"

#include "orvane_test/mount_namespace.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

// Takes the reason from the current errno and returns false, so a failing step can end with
// `return fail(...)`.
bool fail(std::string & error, const std::string & what)
{
    error = what + ": " + std::strerror(errno);
    return false;
}

// Does not follow links, so a dangling symlink counts as existing; is_dir() does follow them.
bool exists(const std::string & p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool is_dir(const std::string & p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Expects an absolute path: "/a/b" gives "/a", while "/a" and "/" both give "/".
std::string parent_of(const std::string & p)
{
    const auto slash = p.find_last_of('/');
    return slash == 0 ? "/" : p.substr(0, slash);
}

/* An empty file or folder to mount something onto. */
bool make_mount_point(const std::string & p, bool dir)
{
    if(dir) return ::mkdir(p.c_str(), 0755) == 0 || errno == EEXIST;
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if(fd < 0) return false;
    ::close(fd);
    return true;
}

bool make_dirs(const std::string & p)
{
    // Ends the recursion, at "/" at the latest.
    if(is_dir(p)) return true;
    if(!make_dirs(parent_of(p))) return false;
    return ::mkdir(p.c_str(), 0755) == 0 || errno == EEXIST;
}

/* Lays a tmpfs copy of `folder` over it: same entries (bound from the original), now writable. */
bool shadow_folder(const std::string & folder, const std::string & stage, std::string & error)
{
    // An existing stage is an error, so each call needs a fresh name.
    if(::mkdir(stage.c_str(), 0755) != 0) return fail(error, "mkdir " + stage);
    if(::mount("tmpfs", stage.c_str(), "tmpfs", 0, "mode=0755") != 0) return fail(error, "mount tmpfs on " + stage);
    DIR * d = ::opendir(folder.c_str());
    if(d == nullptr) return fail(error, "opendir " + folder);
    while(const dirent * e = ::readdir(d)) {
        const std::string name = e->d_name;
        if(name == "." || name == "..") continue;
        const std::string from = (folder == "/" ? "" : folder) + "/" + name;
        const std::string to = stage + "/" + name;
        struct stat st {};
        if(::lstat(from.c_str(), &st) != 0) continue;
        // A bind mount would follow the link to its target, so links are recreated instead.
        if(S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(from.c_str(), target, sizeof target - 1);
            if(n < 0) continue;
            target[n] = '\0';
            if(::symlink(target, to.c_str()) != 0) {
                ::closedir(d);
                return fail(error, "symlink " + to);
            }
            continue;
        }
        if(!make_mount_point(to, S_ISDIR(st.st_mode)) ||
           ::mount(from.c_str(), to.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
            ::closedir(d);
            return fail(error, "bind " + from);
        }
    }
    ::closedir(d);
    // MS_REC is needed here: the entries of the stage are mounts themselves and would otherwise
    // show as empty mount points.
    if(::mount(stage.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
        return fail(error, "bind " + stage + " on " + folder);
    return true;
}

} // namespace

bool enter_private_mounts(const std::vector<BindMount> & binds, const std::string & scratch, std::string & error)
{
    if(!orvane_test::enter_own_mount_namespace(error)) return false;
    int stage_number = 0;
    for(const BindMount & b : binds) {
        if(b.target.empty() || b.target[0] != '/') {
            errno = EINVAL;
            return fail(error, "target must be absolute: " + b.target);
        }
        // A folder can only be bound on a folder and a file on a file, so this picks the kind of
        // mount point.
        const bool source_is_dir = is_dir(b.source);
        if(!exists(b.target)) {
            // For "/opt/a/b" with only "/opt" present, the anchor is "/opt"; "a" and "b" are then
            // made on the tmpfs.
            std::string anchor = parent_of(b.target);
            while(!is_dir(anchor)) anchor = parent_of(anchor);
            const std::string stage = scratch + "/mount_stage_" + std::to_string(stage_number++);
            if(!shadow_folder(anchor, stage, error)) return false;
            if(!make_dirs(parent_of(b.target)) || !make_mount_point(b.target, source_is_dir))
                return fail(error, "make " + b.target);
        }
        if(::mount(b.source.c_str(), b.target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return fail(error, "bind " + b.source + " on " + b.target);
    }
    return true;
}

} // namespace e2e
