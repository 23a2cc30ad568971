#ifndef SORVIK_TEST_PLATFORM_SANDBOX_H
#define SORVIK_TEST_PLATFORM_SANDBOX_H

/* Runs a probe in a child process with a private mount namespace in which /sys/block, /etc/mtab and
 * /mnt are fixtures, and with fake lsblk, ethtool, mount and mkdir first on PATH. The machine's own
 * devices, mount table and mount points are never looked at or touched. */

#include "test_support.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sandbox {

enum class mount_point { absent, directory, regular_file, symlink_loop };

struct setup {
    std::map<int, std::string> mmc_types; /* mmcblk index -> content of its device/type file */
    std::set<int> unreadable_mmc_types; /* indexes whose type file exists but cannot be opened */
    std::string lsblk_output;
    std::string lsblk_script; /* replaces the fake lsblk's body when set */
    std::string ethtool_output;
    int mount_status = 0;
    int mkdir_status = 0;
    std::string mtab;
    bool mtab_unreadable = false;
    mount_point usb_mount_point = mount_point::directory;
};

struct outcome {
    bool unsupported = false; /* no private mount namespace on this machine */
    int value = 0;
    std::string err; /* everything the probe wrote to standard error */
    std::vector<std::string> calls; /* "name args" of every fake command, in order */
};

/* value is the probe's return value, which must lie in -1..200. */
outcome run(const setup & fixture, const std::function<int()> & probe);

} // namespace sandbox

#endif
