/* The fixed folders the programs read their runtime files from, hidden from every test. */
#ifndef ORVANE_TEST_RUNTIME_FOLDERS_H
#define ORVANE_TEST_RUNTIME_FOLDERS_H

#include <string>

namespace orvane_test {

/* The folder they all live in, and their names there: what data/CMakeLists.txt installs. */
inline constexpr const char * kRuntimeParent = "/usr/share";
inline constexpr const char * kRuntimeFolders[] = {"benchmark_demo", "domira", "trevant"};

/* Call in a single-threaded process, before any test runs. Enters a mount namespace of its own
 * (see enter_own_mount_namespace) in which each runtime folder is empty and read-only, whether or
 * not an installation put files there, now or while the tests run; every other entry of the
 * parent folder is the machine's. A test that wants files there binds its own over the empty
 * folder. False with the reason when the kernel refuses. */
bool hide_runtime_folders(std::string & why);

/* Whether any runtime folder exists on this machine (outside a namespace that hides it). */
bool runtime_folders_installed();

} // namespace orvane_test

#endif
