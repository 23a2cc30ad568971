/*
 * Scans the sysfs type files of MMC block devices 0 to 8 for one whose text starts with the wanted
 * prefix.
 */
#include "sorvik/platform/lb_demo_platform.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

int lb_demo_platform_check_mmc(const char * prefix)
{
    const size_t prefix_len = std::strlen(prefix);
    for(int index = 0; index <= 8; ++index) {
        char path[32];
        std::snprintf(path, sizeof path, "/sys/block/mmcblk%d/device/type", index);
        /* Devices are numbered without gaps, so the first missing one ends the scan. */
        if(access(path, F_OK) != 0) {
            return 0;
        }
        FILE * file = std::fopen(path, "re");
        if(file == nullptr) {
            std::fputs("ERROR!! fopen() for checking SD card failed.\n", stderr);
            return 0;
        }
        char type[16] = "";
        // An empty or unreadable file counts as no match and the scan goes on. Comparing
        // prefix_len characters ignores the newline that fgets keeps, so "SD\n" matches "SD".
        const bool matched =
            std::fgets(type, sizeof type, file) != nullptr && std::strncmp(type, prefix, prefix_len) == 0;
        std::fclose(file);
        if(matched) {
            return 1;
        }
    }
    return 0;
}
