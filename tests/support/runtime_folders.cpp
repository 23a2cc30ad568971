#include "orvane_test/runtime_folders.h"

#include "orvane_test/mount_namespace.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvane_test {
namespace {

bool is_runtime_folder(std::string_view name)
{
    for(const char * f : kRuntimeFolders)
        if(name == f) return true;
    return false;
}

bool fail(std::string & why, const std::string & what)
{
    why = what + ": " + std::strerror(errno);
    return false;
}

/* Puts the machine's entry `name` of the folder open as `folder_fd` back at `to`, on the tmpfs
 * now laid over that folder. The descriptor still reaches the entries the tmpfs hides. */
bool restore_entry(int folder_fd, const std::string & name, const std::string & to, std::string & why)
{
    const std::string from = "/proc/self/fd/" + std::to_string(folder_fd) + "/" + name;
    struct stat st {};
    if(::lstat(from.c_str(), &st) != 0) return true; /* gone since it was listed */
    if(S_ISLNK(st.st_mode)) {
        std::vector<char> target(4096);
        const ssize_t n = ::readlink(from.c_str(), target.data(), target.size() - 1);
        if(n < 0) return fail(why, "readlink " + from);
        target[static_cast<size_t>(n)] = '\0';
        if(::symlink(target.data(), to.c_str()) != 0) return fail(why, "symlink " + to);
        return true;
    }
    if(S_ISDIR(st.st_mode)) {
        if(::mkdir(to.c_str(), 0755) != 0) return fail(why, "mkdir " + to);
    }
    else {
        const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if(fd < 0) return fail(why, "create " + to);
        ::close(fd);
    }
    if(::mount(from.c_str(), to.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) return fail(why, "bind " + to);
    return true;
}

} // namespace

bool runtime_folders_installed()
{
    for(const char * f : kRuntimeFolders) {
        struct stat st {};
        if(::lstat((std::string(kRuntimeParent) + "/" + f).c_str(), &st) == 0) return true;
    }
    return false;
}

bool hide_runtime_folders(std::string & why)
{
    const std::string parent = kRuntimeParent;
    /* A tmpfs over the whole parent rather than over each runtime folder: a folder that is missing
     * now could be installed by someone else while the tests run. The entries it covers are bound
     * back from a descriptor of the parent, which must be opened inside the new namespace: a
     * mount of another namespace cannot be the source of a bind. */
    if(!enter_own_mount_namespace(why)) return false;
    const int folder_fd = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if(folder_fd < 0) return fail(why, "open " + parent);
    std::vector<std::string> names;
    if(DIR * d = ::opendir(parent.c_str())) {
        while(const dirent * e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            if(name != "." && name != ".." && !is_runtime_folder(name)) names.emplace_back(name);
        }
        ::closedir(d);
    }
    else {
        ::close(folder_fd);
        return fail(why, "list " + parent);
    }
    if(::mount("tmpfs", parent.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0) {
        ::close(folder_fd);
        return fail(why, "mount tmpfs on " + parent);
    }
    bool ok = true;
    for(size_t i = 0; ok && i < names.size(); ++i)
        ok = restore_entry(folder_fd, names[i], parent + "/" + names[i], why);
    for(const char * f : kRuntimeFolders)
        if(ok && ::mkdir((parent + "/" + f).c_str(), 0755) != 0) ok = fail(why, "mkdir " + parent + "/" + f);
    if(ok && ::mount(nullptr, parent.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        ok = fail(why, "make " + parent + " read-only");
    ::close(folder_fd);
    /* Half laid out, the parent would lack entries the tests need: the machine's, then. */
    if(!ok) ::umount2(parent.c_str(), MNT_DETACH);
    return ok;
}

} // namespace orvane_test
