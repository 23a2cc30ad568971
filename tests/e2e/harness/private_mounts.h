/* A private mount namespace in which test files appear at fixed paths of the machine. */
#pragma once

#include "e2e_harness.h"

#include <string>
#include <vector>

namespace e2e {

/* In the calling process (the forked child before exec): unshare the mount namespace, make it
 * private, and bind each source at its target. A missing target is made on a tmpfs laid over its
 * nearest existing folder, with that folder's entries bound back in, so nothing changes outside.
 * `scratch` is a folder of the test for the tmpfs stages. */
bool enter_private_mounts(const std::vector<BindMount> & binds, const std::string & scratch, std::string & error);

} // namespace e2e
