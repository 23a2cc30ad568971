/* A fresh folder of its own for one test, removed with everything in it afterwards. */
#ifndef ORVANE_TEST_TEMP_DIR_H
#define ORVANE_TEST_TEMP_DIR_H

#include <string>

namespace orvane_test {

class TempDir {
public:
    /* Under $TMPDIR (or /tmp); throws when no folder can be made. */
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir & operator=(const TempDir &) = delete;

    const std::string & path() const { return path_; }
    std::string file(const std::string & name) const { return path_ + "/" + name; }
    std::string operator/(const std::string & name) const { return file(name); }
    /* Writes the named file (making its folders) and returns its path. */
    std::string write(const std::string & name, const std::string & content, bool executable = false) const;
    std::string read(const std::string & name) const;

private:
    std::string path_;
};

} // namespace orvane_test

#endif
