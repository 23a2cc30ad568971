#ifndef TESTS_SORVIK_CLI_TEMP_DIR_H
#define TESTS_SORVIK_CLI_TEMP_DIR_H

#include <string>

// A fresh folder of its own for one test, removed with everything in it afterwards.
class temp_dir {
public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir &) = delete;
  temp_dir & operator=(const temp_dir &) = delete;

  const std::string & path() const { return path_; }
  std::string file(const std::string & name) const { return path_ + "/" + name; }
  void write(const std::string & name, const std::string & content, bool executable = false) const;
  std::string read(const std::string & name) const;

private:
  std::string path_;
};

#endif
