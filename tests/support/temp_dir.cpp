/*
 * Makes a uniquely named folder, reads and writes files inside it, and deletes the tree when the
 * object goes.
 */
#include "orvane_test/temp_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvane_test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if(::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failure here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string & name, const std::string & content, bool executable) const
{
    const std::string p = file(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing first flushes the data, so the check below also sees a failed final write.
    out.close();
    if(!out) throw std::runtime_error("cannot write " + p);
    if(executable && ::chmod(p.c_str(), 0755) != 0) throw std::runtime_error("cannot chmod " + p);
    return p;
}

// A file that cannot be opened reads as empty text.
std::string TempDir::read(const std::string & name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace orvane_test
