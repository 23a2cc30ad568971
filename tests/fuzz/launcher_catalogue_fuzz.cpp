/* Any bytes as the launcher's catalogue, read from its fixed path, which a private mount
 * namespace shows on a scratch folder for the whole run. */
#include "fuzz_support.h"
#include "launcher_config.h"

#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const orvane_fuzz::scratch_file * catalogue;

bool show_scratch_at_fixed_path()
{
    static const orvane_fuzz::scratch_file scratch("trevant.json");
    catalogue = &scratch;
    const bool root = geteuid() == 0;
    // Root can unshare its mounts directly; another user needs a new user namespace in the same
    // call to gain the right to mount.
    if(unshare(root ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0) {
        return false;
    }
    // The order matters: propagation is cut first so later mounts stay inside this namespace, then
    // an empty tmpfs makes /usr/share writable for the mkdir, and last the scratch folder is bound
    // there.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", "/usr/share", "tmpfs", 0, "size=16m") == 0 && mkdir("/usr/share/trevant", 0755) == 0 &&
           mount(scratch.dir().c_str(), "/usr/share/trevant", nullptr, MS_BIND, nullptr) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if(!show_scratch_at_fixed_path()) {
        std::fputs("launcher_catalogue_fuzz: needs a private mount namespace\n", stderr);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    catalogue->write(data, size);
    // Starts out of range, so a loader that leaves the count unset fails the check below.
    int32_t count = -1;
    launcher_entry entries[LAUNCHER_MAX_ENTRIES];
    std::memset(entries, 0, sizeof entries);
    {
        orvane_fuzz::quiet_stderr quiet;
        launcher_load_config(&count, entries);
    }
    if(count < 0 || count > LAUNCHER_MAX_ENTRIES) {
        std::abort();
    }
    // Each counted entry must have both pointers set and a description within the limit; slots
    // past count are not examined.
    for(int32_t i = 0; i < count; ++i) {
        if(entries[i].exe_cmd == nullptr || entries[i].icon_image == nullptr ||
           std::strlen(entries[i].description) > LAUNCHER_DESCRIPTION_MAX) {
            std::abort();
        }
    }
    return 0;
}
