#include "sorvik/fileio/lb_demo_fileio_replace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace lb_demo_fileio {
namespace {

constexpr size_t temp_suffix_length = 6; /* mkstemp's XXXXXX */

bool is_temporary_name(const char * name, const char * prefix)
{
    const size_t prefix_length = std::strlen(prefix);
    if(std::strncmp(name, prefix, prefix_length) != 0 || std::strlen(name) != prefix_length + temp_suffix_length) {
        return false;
    }
    for(const char * p = name + prefix_length; *p != '\0'; ++p) {
        const bool alnum = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9');
        if(!alnum) {
            return false;
        }
    }
    return true;
}

bool read_whole(int fd, buffer * content)
{
    if(lseek(fd, 0, SEEK_SET) != 0) {
        return false;
    }
    char chunk[65536];
    for(;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if(got < 0 && errno == EINTR) {
            continue;
        }
        if(got < 0) {
            return false;
        }
        if(got == 0) {
            return true;
        }
        if(!content->append(chunk, static_cast<size_t>(got))) {
            return false;
        }
    }
}

bool write_whole(FILE * file, const buffer & content)
{
    return std::fseek(file, 0, SEEK_SET) == 0 &&
           (content.empty() || std::fwrite(content.data(), 1, content.size(), file) == content.size()) &&
           std::fflush(file) == 0 && ftruncate(fileno(file), static_cast<off_t>(content.size())) == 0 &&
           fsync(fileno(file)) == 0;
}

/* The target cannot be renamed over (it is a mount point of its own): its content is replaced in
 * place. If that fails halfway, the old content is written back. */
bool replace_in_place(int temp_fd, const char * target, step_failure * failure)
{
    buffer fresh;
    if(!read_whole(temp_fd, &fresh)) {
        *failure = failed("read()", target);
        return false;
    }
    FILE * file = std::fopen(target, "r+");
    if(file == nullptr) {
        *failure = failed("fopen()", target);
        return false;
    }
    buffer old;
    if(!read_whole(fileno(file), &old)) {
        *failure = failed("read()", target);
        std::fclose(file);
        return false;
    }
    if(!write_whole(file, fresh)) {
        *failure = failed("write()", target);
        std::clearerr(file);
        write_whole(file, old);
        std::fclose(file);
        return false;
    }
    if(std::fclose(file) != 0) {
        *failure = failed("close()", target);
        return false;
    }
    return true;
}

bool copy_extended_attributes(int temp_fd, int target_fd, const char * target, step_failure * failure)
{
    const ssize_t list_size = flistxattr(target_fd, nullptr, 0);
    if(list_size <= 0) {
        return true; /* none, or a file system without them */
    }
    buffer names;
    if(!names.reserve(static_cast<size_t>(list_size))) {
        *failure = failed(allocation_step, target);
        return false;
    }
    const ssize_t got = flistxattr(target_fd, names.data(), static_cast<size_t>(list_size));
    if(got < 0) {
        return true;
    }
    buffer value;
    for(const char * name = names.data(); name < names.data() + got; name += std::strlen(name) + 1) {
        const ssize_t value_size = fgetxattr(target_fd, name, nullptr, 0);
        if(value_size < 0) {
            continue;
        }
        if(!value.reserve(static_cast<size_t>(value_size) + 1)) {
            *failure = failed(allocation_step, target);
            return false;
        }
        const ssize_t value_got = fgetxattr(target_fd, name, value.data(), static_cast<size_t>(value_size) + 1);
        if(value_got < 0) {
            continue;
        }
        /* Attributes this process may not set (another user's security labels) stay behind;
         * anything else refused means the copy would lose what the owner set. */
        if(fsetxattr(temp_fd, name, value.data(), static_cast<size_t>(value_got), 0) != 0 && errno != EPERM &&
           errno != ENOTSUP) {
            *failure = failed("fsetxattr()", target);
            return false;
        }
    }
    return true;
}

} // namespace

step_failure failed(const char * step, const char * path, int error)
{
    step_failure failure;
    failure.step = step;
    failure.error = error;
    failure.path.assign(path); /* when this fails too, the report goes without the path */
    return failure;
}

void report_step_failure(const step_failure & failure)
{
    if(failure.path.c_str() == nullptr) {
        std::fprintf(stderr, "ERROR!! %s failed: %s.\n", failure.step, std::strerror(failure.error));
        return;
    }
    std::fprintf(stderr, "ERROR!! %s failed on %s: %s.\n", failure.step, failure.path.c_str(),
                 std::strerror(failure.error));
}

bool resolve_target(const char * path, buffer * target, step_failure * failure)
{
    char resolved[PATH_MAX];
    if(realpath(path, resolved) == nullptr) {
        *failure = failed("realpath()", path);
        return false;
    }
    if(!target->assign(resolved)) {
        *failure = failed(allocation_step, path);
        return false;
    }
    return true;
}

bool directory_of(const char * path, buffer * directory)
{
    const char * slash = std::strrchr(path, '/');
    if(slash == nullptr) {
        return directory->assign(".");
    }
    directory->reset();
    return slash == path ? directory->assign("/") : directory->append(path, static_cast<size_t>(slash - path));
}

bool may_write(const char * target, step_failure * failure)
{
    if(faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
        *failure = failed("access()", target);
        return false;
    }
    return true;
}

bool sync_directory(const char * directory)
{
    const int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if(fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Closing the descriptor also ends the lock, but the file itself stays on disk unless it was
// discarded or moved.
temporary_file::~temporary_file()
{
    if(fd_ >= 0) {
        close(fd_);
    }
}

bool temporary_file::create(const char * directory, step_failure * failure, const char * prefix)
{
    static const char suffix[] = "XXXXXX";
    static_assert(sizeof suffix - 1 == temp_suffix_length);
    buffer name;
    if(!name.reserve(std::strlen(directory) + 1 + std::strlen(prefix) + temp_suffix_length) ||
       !name.append(directory) || !name.append("/") || !name.append(prefix) || !name.append(suffix)) {
        *failure = failed(allocation_step, directory);
        return false;
    }
    const int fd = mkstemp(name.data());
    if(fd < 0) {
        const int error = errno;
        /* The report names the pattern that was tried, whatever mkstemp left in it. */
        std::memcpy(name.data() + name.size() - temp_suffix_length, suffix, temp_suffix_length);
        *failure = failed("mkstemp()", name.c_str(), error);
        return false;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    flock(fd, LOCK_EX);
    fd_ = fd;
    path_ = std::move(name);
    return true;
}

void temporary_file::discard()
{
    if(path_.empty()) {
        return;
    }
    if(std::remove(path_.c_str()) != 0) {
        std::fputs("ERROR!! remove() failed.\n", stderr);
    }
    path_.reset();
}

void remove_stale_temporaries(const char * directory, const char * prefix)
{
    DIR * dir = opendir(directory);
    if(dir == nullptr) {
        return;
    }
    const int dir_fd = dirfd(dir);
    while(const dirent * entry = readdir(dir)) {
        if(!is_temporary_name(entry->d_name, prefix)) {
            continue;
        }
        const int fd = openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if(fd < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        /* Only a regular file of this user that no live writer holds locked, and still the file
         * that carries the name. */
        if(fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
           flock(fd, LOCK_EX | LOCK_NB) == 0 && fstatat(dir_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
            unlinkat(dir_fd, entry->d_name, 0);
        }
        close(fd);
    }
    closedir(dir);
}

bool copy_attributes(int temp_fd, const char * target, step_failure * failure)
{
    const int target_fd = open(target, O_RDONLY | O_CLOEXEC);
    struct stat original {};
    if(target_fd < 0 || fstat(target_fd, &original) != 0) {
        *failure = failed("stat()", target);
        if(target_fd >= 0) {
            close(target_fd);
        }
        return false;
    }
    /* The owner first: changing it clears set-id bits that the mode below puts back. */
    if(fchown(temp_fd, original.st_uid, original.st_gid) != 0) {
        fchown(temp_fd, static_cast<uid_t>(-1), original.st_gid);
    }
    bool ok = copy_extended_attributes(temp_fd, target_fd, target, failure);
    if(ok && fchmod(temp_fd, original.st_mode & 07777) != 0) {
        *failure = failed("fchmod()", target);
        ok = false;
    }
    close(target_fd);
    return ok;
}

bool move_into_place(temporary_file * temp, int temp_fd, const char * target, step_failure * failure)
{
    /* Found before the rename: once the file has moved, nothing may fail that would report it unsaved. */
    buffer directory;
    if(!directory_of(target, &directory)) {
        *failure = failed(allocation_step, target);
        return false;
    }
    if(std::rename(temp->path().c_str(), target) == 0) {
        temp->moved();
        sync_directory(directory.c_str());
        return true;
    }
    if(errno != EXDEV && errno != EBUSY) {
        *failure = failed("rename()", target);
        return false;
    }
    if(!replace_in_place(temp_fd, target, failure)) {
        return false;
    }
    temp->discard();
    return true;
}

} // namespace lb_demo_fileio
