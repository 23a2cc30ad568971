#ifndef TREVANT_TEST_PRIVATE_SHARE_H
#define TREVANT_TEST_PRIVATE_SHARE_H

#include <string>

// Moves the calling process into a private mount namespace in which `dir` is seen at
// /usr/share/trevant, so a test can hand the launcher its fixed-path files without touching
// the machine's /usr/share. Needs root. Returns false with a reason when it cannot.
bool show_dir_at_trevant_share(const std::string & dir, std::string * error);

#endif
