#include "sorvik/platform/lb_demo_platform.h"

#include "sorvik/platform/lb_demo_platform_proc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <mntent.h>
#include <sys/stat.h>

namespace {

/* First word of the first line of "lsblk -d -o NAME,TRAN" that mentions usb; empty when there is none. */
bool find_usb_disk(std::string & disk)
{
    FILE * pipe = popen("lsblk -d -o NAME,TRAN", "re");
    if(pipe == nullptr) {
        std::fputs("ERROR!! popen() failed.\n", stderr);
        return false;
    }
    lb_demo_platform::output_lines lines(pipe);
    std::string line;
    bool found = false;
    while(lines.next(line)) {
        /* Searched over the whole line: bytes after a stray NUL still count. */
        if(memmem(line.data(), line.size(), "usb", 3) != nullptr) {
            found = true;
            break;
        }
    }
    pclose(pipe);
    if(!found) {
        return false;
    }
    std::vector<char> words(line.begin(), line.end());
    words.push_back('\0');
    char * saved = nullptr;
    const char * name = strtok_r(words.data(), " ", &saved);
    if(name == nullptr) {
        std::fputs("ERROR!! strtok() failed.\n", stderr);
        return false;
    }
    disk = name;
    return true;
}

/* The mount point must be a directory; a missing one is created with "mkdir -p". */
bool ensure_mount_point()
{
    struct stat status {};
    if(stat(LB_DEMO_PLATFORM_USB_MOUNT_POINT, &status) != 0) {
        if(errno != ENOENT) {
            std::fputs("ERROR!! stat() failed.\n", stderr);
            return false;
        }
        const char * const argv[] = {"mkdir", "-p", LB_DEMO_PLATFORM_USB_MOUNT_POINT, nullptr};
        if(lb_demo_platform::run_command(argv) != 0) {
            std::fputs("ERROR!! mkdir -p " LB_DEMO_PLATFORM_USB_MOUNT_POINT " failed.\n", stderr);
            return false;
        }
        return true;
    }
    if(!S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "ERROR!! %s is not a directory.\n", LB_DEMO_PLATFORM_USB_MOUNT_POINT);
        return false;
    }
    return true;
}

/* 1 mounted there, 0 not mounted there, -1 the table cannot be read. */
int is_mounted(const std::string & partition)
{
    FILE * table = setmntent("/etc/mtab", "r");
    if(table == nullptr) {
        std::fputs("ERROR!! setmntent() failed.\n", stderr);
        return -1;
    }
    int mounted = 0;
    while(const struct mntent * entry = getmntent(table)) {
        if(partition == entry->mnt_fsname && std::strcmp(entry->mnt_dir, LB_DEMO_PLATFORM_USB_MOUNT_POINT) == 0) {
            mounted = 1;
            break;
        }
    }
    endmntent(table);
    return mounted;
}

} // namespace

int lb_demo_platform_check_usb_flash(void)
{
    std::string disk;
    if(!find_usb_disk(disk)) {
        return 0;
    }
    const std::string partition = "/dev/" + disk + "1";
    if(!ensure_mount_point()) {
        return 0;
    }
    const int mounted = is_mounted(partition);
    if(mounted != 0) {
        return mounted == 1 ? 1 : 0;
    }
    /* The device name comes from another program's output: it goes to mount as one argument, never
     * through a shell. */
    const char * const argv[] = {"mount", partition.c_str(), LB_DEMO_PLATFORM_USB_MOUNT_POINT, nullptr};
    if(lb_demo_platform::run_command(argv) != 0) {
        std::fputs("ERROR!! failed to mount USB flash drive.\n", stderr);
        return 0;
    }
    return 1;
}
