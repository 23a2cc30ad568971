/* A mount namespace of the calling process's own, for tests that lay files over fixed paths. */
#ifndef ORVANE_TEST_MOUNT_NAMESPACE_H
#define ORVANE_TEST_MOUNT_NAMESPACE_H

#include <string>

namespace orvane_test {

/* Call in a single-threaded process, e.g. a child just forked. Root only unshares the mount
 * namespace; an ordinary user also gets a user namespace of its own, with its user and group
 * mapped to themselves, which lets it mount there while every file keeps its owner and the program
 * it then runs has no more rights than before. Mounts made here stay private either way. False
 * with the reason when the kernel refuses. */
bool enter_own_mount_namespace(std::string & why);

} // namespace orvane_test

#endif
