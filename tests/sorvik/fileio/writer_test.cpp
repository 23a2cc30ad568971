#include "fileio_test_support.h"

#include "sorvik/fileio/lb_demo_fileio.h"
#include "sorvik/fileio/lb_demo_fileio_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

using namespace fileio_test;

namespace {

const std::string sample_text =
    "# Benchmarks of the board\n"
    "version = \"V1.02.0000\"\n"
    "log_path = \"/tmp/logs\"\n"
    "\n"
    "[[benchmarks]]\n"
    "name = \"fio-seq\"   # sequential\n"
    "path = \"/usr/bin/fio\"\n"
    "\n"
    "  [[benchmarks.options]]\n"
    "  name = \"Block size\"\n"
    "  option_str = \"--bs=\"\n"
    "  use = true\n"
    "  type = \"dropdown\"\n"
    "  values_list = [\"4k\", \"1m\"]\n"
    "  current_value = \"4k\"\n"
    "\n"
    "  [[benchmarks.options]]\n"
    "  name = \"Size\"\n"
    "  option_str = \"--size=\"\n"
    "  use = false\n"
    "  type = \"numerickey\"\n"
    "  current_value = \"val\"\n"
    "\n"
    "# the random variant\n"
    "[[benchmarks]]\n"
    "name = 'fio'\n"
    "path = \"/usr/bin/fio\"\n"
    "\n"
    "  [[benchmarks.options]]\n"
    "  name = \"Block size\"\n"
    "  option_str = \"--bs=\"\n"
    "  use = true\n"
    "  type = \"dropdown\"\n"
    "  values_list = [\"4k\", \"1m\"]\n"
    "  current_value = \"4k\"\n"
    "\n"
    "  [[benchmarks.options]]\n"
    "  name = \"Size\"\n"
    "  option_str = \"--size=\"\n"
    "  use\t=   false   # set true to limit the size\n"
    "  type = \"numerickey\"\n"
    "  current_value   =  \"e\"  # e is the default\n"
    "\n"
    "  [[benchmarks.options]]\n"
    "  name = \"Verbose\"\n"
    "  use = true\n"
    "  type = \"none\"\n";

std::string replaced(std::string text, const std::string &from, const std::string &to, size_t occurrence = 0)
{
    size_t at = text.find(from);
    for (size_t i = 0; i < occurrence; ++i) {
        at = text.find(from, at + 1);
    }
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class WriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        write_file(path_, sample_text);
        config_.cfgfile_path = path_.c_str();
        const read_outcome outcome = read_catalogue(&config_);
        ASSERT_EQ(outcome.result, 0) << outcome.err;
    }

    void TearDown() override { lb_demo_fileio_free_cfgfile(&config_); }

    lb_demo_option_info *edit(const char *tool, const char *option, uint32_t modified)
    {
        lb_demo_bench_info *bench = find_bench(&config_, tool);
        lb_demo_option_info *found = find_option(bench, option);
        EXPECT_NE(found, nullptr) << tool << " / " << option;
        bench->save_requested = 1;
        found->modified |= modified;
        return found;
    }

    std::string write() { return write_from(work_.path(), &config_); }

    void clear_marks()
    {
        for (lb_demo_bench_info *bench = config_.bench_list; bench != nullptr; bench = bench->next) {
            bench->save_requested = 0;
            for (lb_demo_option_info *option = bench->options; option != nullptr; option = option->next) {
                option->modified = 0;
            }
        }
    }

    TempDir dir_;
    TempDir work_;
    std::string path_ = dir_.file("config.toml");
    lb_demo_config config_{};
};

TEST_F(WriterTest, RewritesOnlyTheSavedLinesOfTheNamedTables)
{
    // "fio" comes after "fio-seq", whose name line contains it: only the exact table may change.
    lb_demo_option_info *size = edit("fio", "Size", LB_DEMO_MODIFIED_USE | LB_DEMO_MODIFIED_VALUE);
    size->use = 1;
    std::strcpy(size->current_value, "64m");
    lb_demo_option_info *block = edit("fio", "Block size", LB_DEMO_MODIFIED_VALUE);
    std::strcpy(block->current_value, "1m");

    EXPECT_EQ(write(), "");
    std::string expected = replaced(sample_text, "current_value = \"4k\"", "current_value = \"1m\"", 1);
    expected = replaced(expected, "use\t=   false   # set true", "use\t=   true   # set true");
    expected = replaced(expected, "current_value   =  \"e\"  # e is", "current_value   =  \"64m\"  # e is");
    EXPECT_EQ(read_file(path_), expected);
    EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
}

TEST_F(WriterTest, WritesEveryModifiedOptionOfAMarkedTool)
{
    // Save was pressed once; a later change of another option of the same tool is written too.
    lb_demo_option_info *block = edit("fio-seq", "Block size", LB_DEMO_MODIFIED_USE);
    block->use = 0;
    lb_demo_option_info *size = find_option(find_bench(&config_, "fio-seq"), "Size");
    size->modified = LB_DEMO_MODIFIED_VALUE;
    std::strcpy(size->current_value, "val");  // unchanged text is still written back

    EXPECT_EQ(write(), "");
    const std::string expected = replaced(sample_text, "use = true", "use = false");
    EXPECT_EQ(read_file(path_), expected);
}

TEST_F(WriterTest, ValuesWithQuotesAndBackslashesReadBackUnchanged)
{
    const char *values[] = {"a\"b\\c", "\\", "\"", "tab\there", "x'y", "ü-\xe2\x82\xac"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        lb_demo_option_info *size = edit("fio", "Size", LB_DEMO_MODIFIED_VALUE);
        std::strcpy(size->current_value, value);
        EXPECT_EQ(write(), "");
        lb_demo_fileio_free_cfgfile(&config_);
        ASSERT_EQ(read_catalogue(&config_).result, 0);
        EXPECT_STREQ(find_option(find_bench(&config_, "fio"), "Size")->current_value, value);
        EXPECT_STREQ(find_option(find_bench(&config_, "fio-seq"), "Size")->current_value, "val");
    }
}

TEST_F(WriterTest, KeepsWindowsLineEndsAndAMissingFinalLineEnd)
{
    std::string crlf;
    for (char c : sample_text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    crlf = replaced(crlf, "  type = \"none\"\r\n", "  current_value = \"last\"\r\n  type = \"none\"");
    write_file(path_, crlf);
    lb_demo_option_info *verbose = edit("fio", "Verbose", LB_DEMO_MODIFIED_USE | LB_DEMO_MODIFIED_VALUE);
    verbose->use = 0;
    std::strcpy(verbose->current_value, "x");
    EXPECT_EQ(write(), "");
    std::string expected = replaced(crlf, "  use = true\r\n  current_value = \"last\"",
                                    "  use = false\r\n  current_value = \"x\"");
    EXPECT_EQ(read_file(path_), expected);
}

TEST_F(WriterTest, UnmarkedCatalogueLeavesTheFileAlone)
{
    find_option(find_bench(&config_, "fio"), "Size")->modified = LB_DEMO_MODIFIED_USE;  // changed, Save not pressed
    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);

    EXPECT_EQ(write(), "");
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(read_file(path_), sample_text);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
}

TEST_F(WriterTest, ReplacedFileIsOwnerOnly)
{
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    write();
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
}

TEST_F(WriterTest, MissingTableOrLineLeavesTheFileUnchangedSilently)
{
    struct mismatch {
        const char *title;
        const char *tool;
        std::string file_text;
    };
    const std::vector<mismatch> cases = {
        // The "fio" tool table disappeared from the file after it was read.
        {"tool gone", "fio", replaced(sample_text, "name = 'fio'", "name = 'fio2'")},
        // The option is not in its own tool's table; the next tool's must not be taken instead.
        {"option gone", "fio-seq", replaced(sample_text, "name = \"Size\"", "name = \"Sizes\"")},
        // The option's lines are missing before the next table starts.
        {"line gone", "fio", replaced(sample_text, "  use\t=   false   # set true to limit the size\n", "")},
    };
    for (const mismatch &c : cases) {
        SCOPED_TRACE(c.title);
        write_file(path_, c.file_text);
        clear_marks();
        edit(c.tool, "Size", LB_DEMO_MODIFIED_USE)->use = 1;
        EXPECT_EQ(write(), "");
        EXPECT_EQ(read_file(path_), c.file_text);
        EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
    }
}

TEST_F(WriterTest, UnreadableConfigurationIsReported)
{
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const std::string missing = dir_.file("gone.toml");
    config_.cfgfile_path = missing.c_str();
    EXPECT_EQ(write(), "ERROR!! fopen() failed.\n");
    EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
    config_.cfgfile_path = path_.c_str();
}

TEST_F(WriterTest, RemovedWorkingDirectoryFailsAtTheTemporaryFile)
{
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    TempDir doomed;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(doomed.path());
    std::filesystem::remove(doomed.path());
    testing::internal::CaptureStderr();
    lb_demo_fileio_write_cfgfile(&config_);
    const std::string err = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(previous);
    EXPECT_EQ(err, "ERROR!! mkstemp() failed.\n");
    EXPECT_EQ(read_file(path_), sample_text);
}

TEST_F(WriterTest, NullConfigurationDoesNothing)
{
    lb_demo_fileio_write_cfgfile(nullptr);
    lb_demo_config empty{};
    EXPECT_EQ(write_from(work_.path(), &empty), "");
}

TEST(WriterSample, ShippedCatalogueKeepsItsCommentsThroughARewrite)
{
    TempDir dir;
    const std::string path = dir.file("tolv_bench_config.toml");
    const std::string original = read_file(ORVANE_SOURCE_DIR "/data/sorvik/tolv_bench_config.toml");
    ASSERT_NE(original.find("\n# "), std::string::npos);
    write_file(path, original);
    lb_demo_config config{};
    config.cfgfile_path = path.c_str();
    ASSERT_EQ(read_catalogue(&config).result, 0);

    // Options named alike in several tools: only the marked tool's lines may change.
    lb_demo_bench_info *stress = find_bench(&config, "stress-ng");
    ASSERT_NE(stress, nullptr);
    lb_demo_option_info *duration = find_option(stress, "Duration");
    ASSERT_NE(duration, nullptr);
    std::strcpy(duration->current_value, "10s");
    duration->modified = LB_DEMO_MODIFIED_VALUE;
    lb_demo_option_info *memory = find_option(stress, "Memory workers");
    ASSERT_NE(memory, nullptr);
    memory->use = 1;
    memory->modified = LB_DEMO_MODIFIED_USE;
    stress->save_requested = 1;

    TempDir work;
    EXPECT_EQ(write_from(work.path(), &config), "");
    const size_t stress_at = original.find("name = \"stress-ng\"");
    std::string expected = original;
    expected.replace(expected.find("use = false", stress_at), 11, "use = true");
    expected.replace(expected.find("current_value = \"60s\"", stress_at), 21, "current_value = \"10s\"");
    EXPECT_EQ(read_file(path), expected);

    lb_demo_fileio_free_cfgfile(&config);
    ASSERT_EQ(read_catalogue(&config).result, 0);
    EXPECT_STREQ(find_option(find_bench(&config, "stress-ng"), "Duration")->current_value, "10s");
    EXPECT_STREQ(find_option(find_bench(&config, "sysbench-cpu"), "Duration")->current_value, "10");
    lb_demo_fileio_free_cfgfile(&config);
}

// --- file systems that genuinely refuse: each runs in a private mount namespace ---

class WriterMountTest : public WriterTest {
protected:
    // Mounts a tmpfs on dir (optionally small or read-only) inside the namespace.
    static bool mount_tmpfs(const std::filesystem::path &dir, const char *data, bool read_only)
    {
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, data) != 0) {
            return false;
        }
        return !read_only || mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Runs the writer in a child with its working directory on the given tmpfs and stderr
    // captured into a file; returns the child's status (-1: no namespaces here).
    int write_in_namespace(const std::filesystem::path &cwd, const char *data, bool read_only,
                           const std::function<bool()> &prepare = [] { return true; })
    {
        const std::string err_path = dir_.file("stderr.txt");
        return run_in_mount_namespace([&] {
            if (!mount_tmpfs(cwd, data, read_only) || !prepare() || chdir(cwd.c_str()) != 0) {
                return 3;
            }
            FILE *err = std::freopen(err_path.c_str(), "w", stderr);
            lb_demo_fileio_write_cfgfile(&config_);
            std::fflush(err);
            return leftover_temporaries(cwd).empty() ? 0 : 4;
        });
    }

    std::string captured() { return read_file(dir_.file("stderr.txt")); }
};

TEST_F(WriterMountTest, ReadOnlyWorkingDirectoryFailsAtTheTemporaryFile)
{
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const int status = write_in_namespace(work_.path(), "size=1m", true);
    if (status == -1) {
        GTEST_SKIP() << "mount namespaces are not available";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(), "ERROR!! mkstemp() failed.\n");
    EXPECT_EQ(read_file(path_), sample_text);
}

TEST_F(WriterMountTest, FullWorkingDirectoryNeverReplacesTheFile)
{
    // A catalogue larger than the file system that takes the temporary copy.
    const std::string padding = "# " + std::string(4000, 'p') + "\n";
    const std::string big = sample_text + repeat(padding, 64);
    write_file(path_, big);
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const int status = write_in_namespace(work_.path(), "size=64k", false);
    if (status == -1) {
        GTEST_SKIP() << "mount namespaces are not available";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(), "ERROR!! system() failed.\n");
    EXPECT_EQ(read_file(path_), big);
}

TEST_F(WriterMountTest, CopiesAcrossFileSystems)
{
    lb_demo_option_info *size = edit("fio", "Size", LB_DEMO_MODIFIED_VALUE);
    std::strcpy(size->current_value, "2g");
    const int status = write_in_namespace(work_.path(), "size=1m", false);
    if (status == -1) {
        GTEST_SKIP() << "mount namespaces are not available";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(), "");
    EXPECT_EQ(read_file(path_), replaced(sample_text, "\"e\"  # e is", "\"2g\"  # e is"));
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
}

TEST_F(WriterMountTest, ReadOnlyConfigurationDirectoryKeepsTheFile)
{
    // The move has to cross file systems and the configuration's own directory refuses the copy.
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const std::filesystem::path cfg_dir = dir_.file("ro");
    std::filesystem::create_directory(cfg_dir);
    const std::string cfg = (cfg_dir / "config.toml").string();
    config_.cfgfile_path = cfg.c_str();
    const int status = write_in_namespace(work_.path(), "size=1m", false, [&] {
        if (!mount_tmpfs(cfg_dir, "size=1m", false)) {
            return false;
        }
        write_file(cfg, sample_text);
        return mount(nullptr, cfg_dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    });
    config_.cfgfile_path = path_.c_str();
    if (status == -1) {
        GTEST_SKIP() << "mount namespaces are not available";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(), "ERROR!! system() failed.\n");
}

// --- single lines ---

TEST(WriterLines, NameLineMatchesTheWholeUnescapedValue)
{
    struct name_case {
        const char *line;
        const char *name;
        bool holds;
    };
    const name_case cases[] = {
        {"name = \"fio\"\n", "fio", true},
        {"name=\"fio\"", "fio", true},
        {"name = 'fio'  # literal\n", "fio", true},
        {"name = \"fio-seq\"\n", "fio", false},
        {"name = \"fio\\\"x\"\n", "fio\"x", true},
        {"name = \"a\\\\b \\u00fc\\U0001F600\"\r\n", "a\\b \xc3\xbc\xf0\x9f\x98\x80", true},
        {"name = 'a\\b'\n", "a\\b", true},
        {"name = \"fio\" extra\n", "fio", false},
        {"names = \"fio\"\n", "fio", false},
        {"name = \"fio\n", "fio", false},
        {"name = \"\"\"fio\"\"\"\n", "fio", false},
        {"name = \"\\q\"\n", "\\q", false},
    };
    for (const name_case &c : cases) {
        EXPECT_EQ(lb_demo_fileio_name_line_holds(c.line, c.name), c.holds) << c.line;
    }
}

TEST(WriterLines, UseLineChangesOnlyItsValue)
{
    struct use_case {
        const char *line;
        bool use;
        const char *expected;
    };
    const use_case cases[] = {
        {"  use = false\n", true, "  use = true\n"},
        {"  use = true\n", false, "  use = false\n"},
        {"use = true # false otherwise\n", true, "use = true # false otherwise\n"},
        {"use = false # true enables it\n", true, "use = true # true enables it\n"},
        {"use=true", false, "use=false"},
        {"use = yes\n", true, "use = yes\n"},
        {"use = falsely\n", true, "use = falsely\n"},
    };
    char out[128];
    for (const use_case &c : cases) {
        const size_t length = lb_demo_fileio_rewrite_use(c.line, std::strlen(c.line), c.use, out);
        EXPECT_EQ(std::string(out, length), c.expected) << c.line;
    }
}

TEST(WriterLines, ValueLineReplacesTheQuotedStringOnly)
{
    struct value_case {
        const char *line;
        const char *value;
        const char *expected;
    };
    const value_case cases[] = {
        {"current_value = \"e\"\n", "x", "current_value = \"x\"\n"},
        {"  current_value = \"a\\\"b\" # \"c\"\n", "new", "  current_value = \"new\" # \"c\"\n"},
        {"current_value = 'lit'\n", "q\"", "current_value = \"q\\\"\"\n"},
        {"current_value = \"\"\n", "1", "current_value = \"1\"\n"},
        {"current_value = \"open\n", "1", "current_value = \"open\n"},
        {"current_value = 4\n", "1", "current_value = 4\n"},
        {"current_value = \"v\"", "\x01", "current_value = \"\\u0001\""},
    };
    char out[256];
    for (const value_case &c : cases) {
        const size_t length = lb_demo_fileio_rewrite_value(c.line, std::strlen(c.line), c.value, out);
        EXPECT_EQ(std::string(out, length), c.expected) << c.line;
    }
}

TEST(WriterLines, TrimLeftDropsLeadingBlanksOnly)
{
    char out[32];
    lb_demo_fileio_trim_left(out, " \t name = 1 \n");
    EXPECT_STREQ(out, "name = 1 \n");
    lb_demo_fileio_trim_left(out, " \t ");
    EXPECT_STREQ(out, "");
    lb_demo_fileio_trim_left(out, "");
    EXPECT_STREQ(out, "");
}

}  // namespace
