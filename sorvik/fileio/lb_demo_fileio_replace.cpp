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
#include <vector>

namespace lb_demo_fileio {
namespace {

constexpr size_t temp_suffix_length = 6; /* mkstemp's XXXXXX */

step_failure failed(const char * step, const std::string & path, int error = errno)
{
    return step_failure{step, path, error};
}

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

bool read_whole(int fd, std::string * content)
{
    content->clear();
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
        content->append(chunk, static_cast<size_t>(got));
    }
}

bool write_whole(FILE * file, const std::string & content)
{
    return std::fseek(file, 0, SEEK_SET) == 0 &&
           std::fwrite(content.data(), 1, content.size(), file) == content.size() && std::fflush(file) == 0 &&
           ftruncate(fileno(file), static_cast<off_t>(content.size())) == 0 && fsync(fileno(file)) == 0;
}

/* The target cannot be renamed over (it is a mount point of its own): its content is replaced in
 * place. If that fails halfway, the old content is written back. */
bool replace_in_place(int temp_fd, const std::string & target, step_failure * failure)
{
    std::string fresh;
    if(!read_whole(temp_fd, &fresh)) {
        *failure = failed("read()", target);
        return false;
    }
    FILE * file = std::fopen(target.c_str(), "r+");
    if(file == nullptr) {
        *failure = failed("fopen()", target);
        return false;
    }
    std::string old;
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

bool copy_extended_attributes(int temp_fd, int target_fd, const std::string & target, step_failure * failure)
{
    const ssize_t list_size = flistxattr(target_fd, nullptr, 0);
    if(list_size <= 0) {
        return true; /* none, or a file system without them */
    }
    std::vector<char> names(static_cast<size_t>(list_size));
    const ssize_t got = flistxattr(target_fd, names.data(), names.size());
    if(got < 0) {
        return true;
    }
    for(const char * name = names.data(); name < names.data() + got; name += std::strlen(name) + 1) {
        const ssize_t value_size = fgetxattr(target_fd, name, nullptr, 0);
        if(value_size < 0) {
            continue;
        }
        std::vector<char> value(static_cast<size_t>(value_size) + 1);
        const ssize_t value_got = fgetxattr(target_fd, name, value.data(), value.size());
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

void report_step_failure(const step_failure & failure)
{
    std::fprintf(stderr, "ERROR!! %s failed on %s: %s.\n", failure.step.c_str(), failure.path.c_str(),
                 std::strerror(failure.error));
}

std::string resolve_target(const char * path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string directory_of(const std::string & path)
{
    const size_t slash = path.rfind('/');
    if(slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool may_write(const std::string & target, step_failure * failure)
{
    if(faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        *failure = failed("access()", target);
        return false;
    }
    return true;
}

bool sync_directory(const std::string & directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if(fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

temporary_file::~temporary_file()
{
    if(fd_ >= 0) {
        close(fd_);
    }
}

bool temporary_file::create(const std::string & directory, step_failure * failure, const char * prefix)
{
    const std::string template_name = directory + "/" + prefix + std::string(temp_suffix_length, 'X');
    std::string name = template_name;
    const int fd = mkstemp(name.data());
    if(fd < 0) {
        *failure = failed("mkstemp()", template_name);
        return false;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    flock(fd, LOCK_EX);
    fd_ = fd;
    path_ = name;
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
    path_.clear();
}

void remove_stale_temporaries(const std::string & directory, const char * prefix)
{
    DIR * dir = opendir(directory.c_str());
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

bool copy_attributes(int temp_fd, const std::string & target, step_failure * failure)
{
    const int target_fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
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

bool move_into_place(temporary_file * temp, int temp_fd, const std::string & target, step_failure * failure)
{
    if(std::rename(temp->path().c_str(), target.c_str()) == 0) {
        temp->moved();
        sync_directory(directory_of(target));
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
