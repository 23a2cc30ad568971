/*
 * Creates a uniquely named folder under the system's temporary directory, moves whole files in and
 * out of it by plain name, and deletes the tree when the object dies.
 */
#include "temp_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

temp_dir::temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sorvik_cli_XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern needs a writable buffer and
  // holds the real path afterwards.
  if(mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

temp_dir::~temp_dir() {
  // With an error code given, remove_all reports a failed removal there instead of throwing out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void temp_dir::write(const std::string & name, const std::string & content, bool executable) const {
  std::ofstream(file(name), std::ios::binary) << content;
  if(executable) chmod(file(name).c_str(), 0755);
}

std::string temp_dir::read(const std::string & name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
