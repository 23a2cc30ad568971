/*
 * Checks the probes for MMC, USB flash and ethernet, and the check that combines them, against
 * faked devices and commands. A test fills a sandbox::setup with the state the machine should
 * show, runs the probe in a child process through RUN_IN_SANDBOX and compares the outcome: return
 * value, standard error text and logged commands. Since the probe runs in a child, signal handlers
 * and armed faults it sets do not reach the next run. The commands are compared as an ordered
 * list, so the tables also fix the sequence of steps.
 */
#include "sorvik/platform/lb_demo_platform.h"

#include "sorvik/bench/lb_demo_bench.h"

#include "fault_injection.h"
#include "sandbox.h"
#include "test_bench.h"

#include "orvane_test/skip.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using sandbox::mount_point;
using test_support::test_bench;

namespace {

using calls = std::vector<std::string>;

// Declares result in the scope where it is expanded, so it cannot be wrapped in do/while, and two
// uses need separate scopes. The skip returns from the enclosing function, so use it directly in a
// test body. A comma in the probe that is not inside parentheses would split the macro's
// arguments, since braces and square brackets do not protect it.
#define RUN_IN_SANDBOX(result, fixture, probe)                                                                         \
    const sandbox::outcome result = sandbox::run(fixture, probe);                                                      \
    if(result.unsupported) {                                                                                           \
        ORVANE_SKIP_UNLESS_CI("no private mount namespace: " + result.err);                                            \
    }

// Passes the required bits to the platform through a fresh bench. It is called inside the probe
// lambda, so the bench is built in the child. The tests expect 0 when the requirements are met and
// -1 otherwise.
int check(uint64_t required)
{
    test_bench bench("/opt/tool");
    bench.info.peripheral = required;
    return lb_demo_platform_check_peripherals(&bench.info);
}

// The sata disk comes first and must be passed over; two usb disks follow, so a mount of /dev/sdb1
// shows that the first of them was chosen.
const char * const usb_disk_listing = "NAME TRAN\nsda  sata\nsdb  usb\nsdc  usb\n";
const calls lsblk_call = {"lsblk -d -o NAME,TRAN"};

} // namespace

TEST(PlatformCheck, ToolNeedingNothingPassesWithoutProbing)
{
    sandbox::setup fixture;
    fixture.unreadable_mmc_types = {0}; /* any look at the devices would be reported */
    RUN_IN_SANDBOX(result, fixture, [] { return check(0); });
    EXPECT_EQ(result.value, 0);
    // The log is created empty before the child starts, so an empty list means that no fake
    // command ran.
    EXPECT_EQ(result.calls, calls{});
    EXPECT_EQ(result.err, "");
}

TEST(PlatformCheck, EveryRequiredProbeRunsAndAllMustPass)
{
    struct check_case {
        const char * what;
        uint64_t required;
        std::map<int, std::string> mmc_types;
        std::string ethtool_output;
        int expected;
        calls expected_calls;
    };
    const uint64_t sd = LB_DEMO_PERIPHERAL_SD_CARD, usb = LB_DEMO_PERIPHERAL_USB_FLASH;
    const uint64_t emmc = LB_DEMO_PERIPHERAL_EMMC, eth = LB_DEMO_PERIPHERAL_ETHERNET;
    const std::string link_up = "Settings for eth0:\n\tSpeed: 1000Mb/s\n\tLink detected: yes\n";
    const std::string link_down = "Settings for eth0:\n\tLink detected: no\n";
    // The third row expects ethtool to run although the SD card is already missing, so one failed
    // probe must not cut the others short. The USB row fixes lsblk before ethtool. The last row
    // asks for bit 16 alone: an unknown requirement has to fail, not be ignored.
    const std::vector<check_case> cases = {
        {"SD card present, no cable", sd | eth, {{0, "SD\n"}}, link_down, -1, {"ethtool eth0"}},
        {"SD card and cable", sd | eth, {{0, "SD\n"}}, link_up, 0, {"ethtool eth0"}},
        {"SD card missing, link still probed", sd | eth, {}, link_up, -1, {"ethtool eth0"}},
        {"eMMC and SD card side by side", sd | emmc, {{0, "MMC\n"}, {1, "SD\n"}}, "", 0, {}},
        {"eMMC only, SD wanted", sd, {{0, "MMC\n"}}, "", -1, {}},
        {"USB drive mounted and cable", usb | eth, {}, link_up, 0, {"lsblk -d -o NAME,TRAN", "ethtool eth0"}},
        {"a bit no probe knows", uint64_t{16}, {}, "", -1, {}},
    };
    for(const check_case & c : cases) {
        SCOPED_TRACE(c.what);
        sandbox::setup fixture;
        fixture.mmc_types = c.mmc_types;
        fixture.ethtool_output = c.ethtool_output;
        fixture.lsblk_output = usb_disk_listing;
        // /dev/sdb1 is already listed on the mount point, so the USB row ends after lsblk and
        // expects no mount call.
        fixture.mtab = "/dev/sdb1 /mnt/usb_flash vfat rw 0 0\n";
        // The probe takes no arguments, so the bits travel in the capture, which can name a local
        // variable but not a member of c.
        const uint64_t required = c.required;
        RUN_IN_SANDBOX(result, fixture, [required] { return check(required); });
        EXPECT_EQ(result.value, c.expected);
        EXPECT_EQ(result.calls, c.expected_calls);
        EXPECT_EQ(result.err, "");
    }
}

TEST(PlatformMmc, TypeScanStopsAtTheFirstMissingDevice)
{
    struct mmc_case {
        const char * what;
        std::map<int, std::string> types;
        const char * prefix;
        int expected;
    };
    // The scan covers indexes 0 to 8 and ends at the first one that is absent. With only mmcblk1
    // present the result is 0, because index 0 already ends it. An SD card at index 8 is found
    // behind eight other devices, while one at index 9 is not, although the devices before it
    // exist. The prefix has to match from the first character: SDIO passes for SD, XSD does not.
    const std::vector<mmc_case> cases = {
        {"no MMC devices", {}, "SD", 0},
        {"SD card", {{0, "SD\n"}}, "SD", 1},
        {"SDIO counts as SD", {{0, "SDIO\n"}}, "SD", 1},
        {"eMMC is not an SD card", {{0, "MMC\n"}}, "SD", 0},
        {"eMMC", {{0, "MMC\n"}}, "MMC", 1},
        {"second device", {{0, "MMC\n"}, {1, "SD\n"}}, "SD", 1},
        {"gap before the device", {{1, "SD\n"}}, "SD", 0},
        {"last index scanned",
         {{0, "X"}, {1, "X"}, {2, "X"}, {3, "X"}, {4, "X"}, {5, "X"}, {6, "X"}, {7, "X"}, {8, "SD"}},
         "SD",
         1},
        {"past the last index",
         {{0, "X"}, {1, "X"}, {2, "X"}, {3, "X"}, {4, "X"}, {5, "X"}, {6, "X"}, {7, "X"}, {8, "X"}, {9, "SD"}},
         "SD",
         0},
        {"prefix compared at the start only", {{0, "XSD\n"}}, "SD", 0},
        {"empty type file", {{0, ""}}, "SD", 0},
    };
    for(const mmc_case & c : cases) {
        SCOPED_TRACE(c.what);
        sandbox::setup fixture;
        fixture.mmc_types = c.types;
        const std::string prefix = c.prefix;
        RUN_IN_SANDBOX(result, fixture, [prefix] { return lb_demo_platform_check_mmc(prefix.c_str()); });
        EXPECT_EQ(result.value, c.expected);
        EXPECT_EQ(result.err, "");
    }
}

TEST(PlatformMmc, UnreadableTypeFileIsReported)
{
    sandbox::setup fixture;
    fixture.unreadable_mmc_types = {0};
    // Device 1 does hold an SD card, so the result 0 for the prefix SD shows that the scan ends at
    // the type file it cannot open and does not go on to the next device.
    fixture.mmc_types = {{1, "SD\n"}};
    for(const char * prefix : {"SD", "MMC"}) {
        RUN_IN_SANDBOX(result, fixture, [prefix] { return lb_demo_platform_check_mmc(prefix); });
        EXPECT_EQ(result.value, 0);
        // The message is the same for both prefixes, and comparing the whole text also proves that
        // it is written once.
        EXPECT_EQ(result.err, "ERROR!! fopen() for checking SD card failed.\n");
    }
}

TEST(PlatformUsb, FirstUsbDiskIsMountedOnTheMountPoint)
{
    struct usb_case {
        const char * what;
        std::string lsblk_output;
        std::string mtab;
        // What the child finds at /mnt/usb_flash before the probe starts.
        mount_point state;
        // Exit statuses of the fake mount and mkdir; 0 means success.
        int mount_status;
        int mkdir_status;
        int expected;
        calls expected_calls;
        std::string err;
    };
    const std::string mounted_here = "/dev/sdb1 /mnt/usb_flash vfat rw 0 0\n";
    // A drive counts as mounted when one table entry has both its first partition and the mount
    // point; a match on one of the two still leads to a mount. In the row that is already mounted
    // the fake mount would fail with 1, so the result 1 proves it was not needed. The row without
    // a device name gives the length 25 so that the string runs on past its NUL byte. A missing
    // folder is made before mounting, and a failed mkdir leaves mount uncalled.
    const std::vector<usb_case> cases = {
        {"no USB disk", "NAME TRAN\nsda  sata\n", "", mount_point::directory, 0, 0, 0, lsblk_call, ""},
        {"already mounted there", usb_disk_listing, "/dev/root / ext4 rw 0 0\n" + mounted_here, mount_point::directory,
         1, 0, 1, lsblk_call, ""},
        {"mounted elsewhere is mounted again",
         usb_disk_listing,
         "/dev/sdb1 /media/stick vfat rw 0 0\n",
         mount_point::directory,
         0,
         0,
         1,
         {"lsblk -d -o NAME,TRAN", "mount /dev/sdb1 /mnt/usb_flash"},
         ""},
        {"another partition there does not count",
         usb_disk_listing,
         "/dev/sdb2 /mnt/usb_flash vfat rw 0 0\n",
         mount_point::directory,
         0,
         0,
         1,
         {"lsblk -d -o NAME,TRAN", "mount /dev/sdb1 /mnt/usb_flash"},
         ""},
        {"missing mount point is made",
         usb_disk_listing,
         "",
         mount_point::absent,
         0,
         0,
         1,
         {"lsblk -d -o NAME,TRAN", "mkdir -p /mnt/usb_flash", "mount /dev/sdb1 /mnt/usb_flash"},
         ""},
        {"mount point cannot be made",
         usb_disk_listing,
         "",
         mount_point::absent,
         0,
         1,
         0,
         {"lsblk -d -o NAME,TRAN", "mkdir -p /mnt/usb_flash"},
         "ERROR!! mkdir -p /mnt/usb_flash failed.\n"},
        {"drive without partition table",
         usb_disk_listing,
         "",
         mount_point::directory,
         32,
         0,
         0,
         {"lsblk -d -o NAME,TRAN", "mount /dev/sdb1 /mnt/usb_flash"},
         "ERROR!! failed to mount USB flash drive.\n"},
        {"regular file at the mount point", usb_disk_listing, "", mount_point::regular_file, 0, 0, 0, lsblk_call,
         "ERROR!! /mnt/usb_flash is not a directory.\n"},
        {"mount point cannot be looked at", usb_disk_listing, "", mount_point::symlink_loop, 0, 0, 0, lsblk_call,
         "ERROR!! stat() failed.\n"},
        {"line without a device name", std::string("NAME TRAN\n\0 usb\nsdb usb\n", 25), "", mount_point::directory, 0,
         0, 0, lsblk_call, "ERROR!! strtok() failed.\n"},
        {"device name is one argument, not shell text",
         "sd;touch${IFS}/mnt/pwned;x usb\n",
         "",
         mount_point::directory,
         0,
         0,
         1,
         {"lsblk -d -o NAME,TRAN", "mount /dev/sd;touch${IFS}/mnt/pwned;x1 /mnt/usb_flash"},
         ""},
        {"long lines are read whole",
         std::string(200, 'z') + " sata\n" + std::string(90, ' ') + "sdd usb\n",
         "",
         mount_point::directory,
         0,
         0,
         1,
         {"lsblk -d -o NAME,TRAN", "mount /dev/sdd1 /mnt/usb_flash"},
         ""},
    };
    for(const usb_case & c : cases) {
        SCOPED_TRACE(c.what);
        sandbox::setup fixture;
        fixture.lsblk_output = c.lsblk_output;
        fixture.mtab = c.mtab;
        fixture.usb_mount_point = c.state;
        fixture.mount_status = c.mount_status;
        fixture.mkdir_status = c.mkdir_status;
        // The check for the file is part of the probe because /mnt is a private tmpfs that only
        // the child sees. 100 lies inside the range the sandbox can carry but matches no expected
        // result, so a file made by a shell fails the row.
        RUN_IN_SANDBOX(result, fixture, [] {
            const int found = lb_demo_platform_check_usb_flash();
            /* Nothing may have been run through a shell with the device name in it. */
            return access("/mnt/pwned", F_OK) == 0 ? 100 : found;
        });
        EXPECT_EQ(result.value, c.expected);
        EXPECT_EQ(result.calls, c.expected_calls);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(PlatformUsb, UnreadableMountTableIsReported)
{
    sandbox::setup fixture;
    fixture.lsblk_output = usb_disk_listing;
    // The table is read after the listing and before any mount, so lsblk is the one command
    // expected in the log.
    fixture.mtab_unreadable = true;
    RUN_IN_SANDBOX(result, fixture, [] { return lb_demo_platform_check_usb_flash(); });
    EXPECT_EQ(result.value, 0);
    EXPECT_EQ(result.calls, lsblk_call);
    EXPECT_EQ(result.err, "ERROR!! setmntent() failed.\n");
}

TEST(PlatformUsb, ListingSurvivesTheEndOfItsShell)
{
    sandbox::setup fixture;
    /* The shell ends, raising SIGCHLD in the middle of the read, while its background job still
     * holds the pipe; the job writes only after the shell has closed the FIFO it waits on. */
    fixture.lsblk_script = "gate=\"$(dirname \"$0\")/gate\"; mkfifo \"$gate\"\n"
                           "(read x < \"$gate\"; echo 'sdb usb') &\n"
                           "exec 3> \"$gate\"\n";
    RUN_IN_SANDBOX(result, fixture, [] {
        // The empty braces leave sa_flags at zero, so a blocked read fails with EINTR when SIGCHLD
        // arrives. The probe has to carry on reading after that to see the late line.
        struct sigaction action {};
        action.sa_handler = lb_demo_bench_sigchld; /* installed as the runner does: no restart */
        sigaction(SIGCHLD, &action, nullptr);
        return lb_demo_platform_check_usb_flash();
    });
    EXPECT_EQ(result.value, 1);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(result.calls, (calls{"lsblk -d -o NAME,TRAN", "mount /dev/sdb1 /mnt/usb_flash"}));
}

TEST(PlatformEthernet, LinkIsDetectedFromTheLinkLine)
{
    struct link_case {
        const char * what;
        std::string output;
        int expected;
    };
    // The word yes counts only on the link line itself: the fifth row has a yes under
    // auto-negotiation but a link that is down, and expects 0. The last two rows cover a final
    // line without a line feed and a link line that follows 300 other characters.
    const std::vector<link_case> cases = {
        {"link up", "Settings for eth0:\n\tSpeed: 100Mb/s\n\tLink detected: yes\n", 1},
        {"link down", "Settings for eth0:\n\tLink detected: no\n", 0},
        {"no link line", "Settings for eth0:\n\tSpeed: Unknown!\n", 0},
        {"no output", "", 0},
        {"yes elsewhere does not count", "Supports auto-negotiation: yes\n\tLink detected: no\n", 0},
        {"last line without line end", "\tLink detected: yes", 1},
        {"link line after a long line", std::string(300, '-') + "\n\tLink detected: yes\n", 1},
    };
    for(const link_case & c : cases) {
        SCOPED_TRACE(c.what);
        sandbox::setup fixture;
        fixture.ethtool_output = c.output;
        RUN_IN_SANDBOX(result, fixture, [] { return lb_demo_platform_check_ethernet(); });
        EXPECT_EQ(result.value, c.expected);
        EXPECT_EQ(result.calls, calls{"ethtool eth0"});
        EXPECT_EQ(result.err, "");
    }
}

TEST(PlatformProbes, CommandsThatCannotStartAreReported)
{
    // Both blocks can share this fixture, because each run builds a new folder with an empty log
    // from it.
    sandbox::setup fixture;
    fixture.lsblk_output = usb_disk_listing;
    {
        RUN_IN_SANDBOX(result, fixture, [] {
            // The fault is armed inside the probe, and so in the child, and the named object keeps
            // it armed until the probe has returned.
            fault::scoped failing(fault::call::popen, 1);
            return lb_demo_platform_check_usb_flash();
        });
        EXPECT_EQ(result.value, 0);
        EXPECT_EQ(result.err, "ERROR!! popen() failed.\n");
        EXPECT_EQ(result.calls, calls{});
    }
    {
        RUN_IN_SANDBOX(result, fixture, [] {
            fault::scoped failing(fault::call::popen, 1);
            return check(LB_DEMO_PERIPHERAL_ETHERNET);
        });
        // Here the probe's failure passes through the combined check, which turns it into -1; the
        // direct call above gives 0.
        EXPECT_EQ(result.value, -1);
        EXPECT_EQ(result.err, "ERROR!! popen() for checking ethernet failed.\n");
        EXPECT_EQ(result.calls, calls{});
    }
}
