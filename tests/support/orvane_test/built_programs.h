#pragma once
/* Starting the programs this build made. A cross build's programs run through the emulator the
 * build names (CMAKE_CROSSCOMPILING_EMULATOR), since this machine cannot execute them itself. */

#include <string>
#include <vector>

namespace orvane_test {

/* The emulator's command words; empty for a native build. */
std::vector<std::string> emulator_words();

/* True when path lies in this build's tree, so that it is one of its programs. */
bool is_built_program(const std::string & path);

/* The argument vector that starts program with args: the emulator in front for a built program. */
std::vector<std::string> command_for(const std::string & program, const std::vector<std::string> & args = {});

/* The same as a shell command line, each word quoted. */
std::string shell_command_for(const std::string & program, const std::string & args = "");

} // namespace orvane_test
