/*
 * Builds the command that starts a program, as an argument vector or as a shell line, with the
 * emulator's words in front when the program lies in the build tree.
 */
#include "orvane_test/built_programs.h"

#include <sstream>

namespace orvane_test {
namespace {

// Closes the quotes around each single quote and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string & word)
{
    std::string out = "'";
    for(char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::vector<std::string> emulator_words()
{
    std::vector<std::string> words;
    std::istringstream in(ORVANE_TEST_EMULATOR); /* a CMake list: words separated by ';' */
    std::string word;
    while(std::getline(in, word, ';')) {
        if(!word.empty()) words.push_back(word);
    }
    return words;
}

bool is_built_program(const std::string & path)
{
    // The slash keeps /build from matching /build2/tool. Paths are compared as text, without
    // resolving them.
    const std::string tree = std::string(ORVANE_TEST_BINARY_DIR) + "/";
    return path.compare(0, tree.size(), tree) == 0;
}

std::vector<std::string> command_for(const std::string & program, const std::vector<std::string> & args)
{
    std::vector<std::string> argv = is_built_program(program) ? emulator_words() : std::vector<std::string>{};
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string shell_command_for(const std::string & program, const std::string & args)
{
    std::string command;
    for(const std::string & word : command_for(program)) command += quoted(word) + " ";
    // args is added unquoted, so the shell still splits and expands it.
    return command + args;
}

} // namespace orvane_test
