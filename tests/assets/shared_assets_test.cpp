// The programs carry their own copies of shared assets; the copies must not drift apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string read_source(const std::string & relative) {
  std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in.good()) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(SharedAssets, CopiesAreIdenticalInEveryProgram) {
  const struct {
    const char * file;
    std::vector<const char *> programs;
  } shared[] = {
    {"img_mouse_cursor.c", {"sorvik", "domira", "trevant"}},
    {"font_mono_24.c", {"sorvik", "trevant"}},
    {"font_mono_28.c", {"sorvik", "trevant"}},
  };
  for(const auto & s : shared) {
    const std::string first = read_source(std::string(s.programs[0]) + "/assets/" + s.file);
    ASSERT_FALSE(first.empty()) << s.file;
    for(const char * program : s.programs)
      EXPECT_EQ(read_source(std::string(program) + "/assets/" + s.file), first) << program << "/assets/" << s.file;
  }
}
