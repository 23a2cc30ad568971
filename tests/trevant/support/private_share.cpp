/*
 * Gives the calling process its own mount table and binds a chosen folder over the fixed share
 * path in it, after supplying a missing mount point through an overlay. The steps depend on their
 * order, and the first to fail ends the call with its reason.
 */
#include "private_share.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char * share_root = "/usr/share";
constexpr const char * trevant_share = "/usr/share/trevant";

bool fail(std::string * error, const std::string & step)
{
    if(error) *error = step + ": " + strerror(errno);
    return false;
}

}  // namespace

bool show_dir_at_trevant_share(const std::string & dir, std::string * error)
{
    if(unshare(CLONE_NEWNS) != 0) return fail(error, "unshare(CLONE_NEWNS)");
    // Must come before the other mounts: with shared propagation they would also appear outside
    // this namespace.
    if(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail(error, "make / private");

    struct stat st;
    if(stat(trevant_share, &st) != 0) {
        // No mount point yet: lay a read-only overlay over /usr/share whose top layer only adds
        // an empty trevant folder, so nothing outside this namespace changes.
        std::filesystem::path layer = std::filesystem::path(dir).parent_path() /
                                      (std::filesystem::path(dir).filename().string() + ".layer");
        std::error_code ec;
        std::filesystem::create_directories(layer / "trevant", ec);
        if(ec) {
            if(error) *error = "create " + layer.string() + ": " + ec.message();
            return false;
        }
        // The leftmost lower layer lies on top, and without an upper layer the overlay cannot be
        // written to.
        std::string options = "lowerdir=" + layer.string() + ":" + share_root;
        if(mount("overlay", share_root, "overlay", MS_RDONLY, options.c_str()) != 0) {
            return fail(error, "overlay on /usr/share");
        }
    }
    if(mount(dir.c_str(), trevant_share, nullptr, MS_BIND, nullptr) != 0) return fail(error, "bind " + dir);
    return true;
}
