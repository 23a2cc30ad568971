/*
 * Checks that writing a catalogue back alters the value text of marked options and nothing else,
 * and that a refused or failed write leaves the file as it was. The fixture tests put a known text
 * on disk, read it into config_, mark options through edit(), run the writer and compare the whole
 * file with a text built by replaced(). Reported errors are compared through captured stderr.
 * Refusals that depend on users or file systems run in child processes, so that dropped rights and
 * mounts stay out of the test process. The last group calls the line helpers directly, without a
 * file.
 */
#include "fileio_test_support.h"

#include "sorvik/fileio/lb_demo_fileio.h"
#include "sorvik/fileio/lb_demo_fileio_lines.h"

#include "orvane_test/skip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <algorithm>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace fileio_test;

namespace {

// The two tools overlap on purpose: "fio" is a part of "fio-seq", and both have a "Block size" and
// a "Size" option. The tab, the wide spacing and the trailing comments in the second "Size" table
// test that formatting survives, and they also give replaced() anchors that occur once. Changing a
// line here can shift which occurrence a test hits.
const std::string sample_text = "# Benchmarks of the board\n"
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

// Occurrences count from zero, so occurrence 1 of current_value = "4k" is the line of "fio" and
// occurrence 0 that of "fio-seq". A text that is not found fails the test and shows the missing
// anchor, so a changed sample does not quietly weaken a comparison.
std::string replaced(std::string text, const std::string & from, const std::string & to, size_t occurrence = 0)
{
    size_t at = text.find(from);
    for(size_t i = 0; i < occurrence; ++i) {
        at = text.find(from, at + 1);
    }
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// Each test gets its own file and a catalogue freshly read from it. The configuration lives in
// dir_ while work_ is a separate directory, so a temporary file left behind can be told apart by
// place.
class WriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        write_file(path_, sample_text);
        // The pointer comes from path_, which therefore must not change while config_ is in use.
        // Tests that point config_ at a local string set it back to path_ before that string goes
        // out of scope.
        config_.cfgfile_path = path_.c_str();
        const read_outcome outcome = read_catalogue(&config_);
        ASSERT_EQ(outcome.result, 0) << outcome.err;
    }

    void TearDown() override { lb_demo_fileio_free_cfgfile(&config_); }

    // The writer needs two marks: save_requested on the tool and a modified bit on the option.
    // This sets both but no value; the caller stores the new use or current_value through the
    // returned pointer. The bits are or-ed in, so repeated calls add to each other until
    // clear_marks() or a new read.
    lb_demo_option_info * edit(const char * tool, const char * option, uint32_t modified)
    {
        lb_demo_bench_info * bench = find_bench(&config_, tool);
        lb_demo_option_info * found = find_option(bench, option);
        EXPECT_NE(found, nullptr) << tool << " / " << option;
        bench->save_requested = 1;
        found->modified |= modified;
        return found;
    }

    std::string write() { return write_from(work_.path(), &config_); }

    // edit() only adds marks, so a test that runs several cases on one catalogue has to drop the
    // old ones, or an earlier case's tool would be written as well. The values changed meanwhile
    // stay as they are.
    void clear_marks()
    {
        for(lb_demo_bench_info * bench = config_.bench_list; bench != nullptr; bench = bench->next) {
            bench->save_requested = 0;
            for(lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
                option->modified = 0;
            }
        }
    }

    TempDir dir_;
    TempDir work_;
    // Must be declared after dir_, because members are initialised in order of declaration and
    // this one calls dir_.file().
    std::string path_ = dir_.file("config.toml");
    lb_demo_config config_{};
};

TEST_F(WriterTest, RewritesOnlyTheSavedLinesOfTheNamedTables)
{
    /* "fio" comes after "fio-seq", whose name line contains it: only the exact table may change. */
    lb_demo_option_info * size = edit("fio", "Size", LB_DEMO_MODIFIED_USE | LB_DEMO_MODIFIED_VALUE);
    size->use = 1;
    std::strcpy(size->current_value, "64m");
    lb_demo_option_info * block = edit("fio", "Block size", LB_DEMO_MODIFIED_VALUE);
    std::strcpy(block->current_value, "1m");

    EXPECT_EQ(write(), "");
    // Occurrence 1 picks the "Block size" line of "fio"; the same line of "fio-seq" comes first
    // and has to keep "4k".
    std::string expected = replaced(sample_text, "current_value = \"4k\"", "current_value = \"1m\"", 1);
    expected = replaced(expected, "use\t=   false   # set true", "use\t=   true   # set true");
    expected = replaced(expected, "current_value   =  \"e\"  # e is", "current_value   =  \"64m\"  # e is");
    EXPECT_EQ(read_file(path_), expected);
    EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
}

TEST_F(WriterTest, WritesEveryModifiedOptionOfAMarkedTool)
{
    /* Save was pressed once; a later change of another option of the same tool is written too. */
    lb_demo_option_info * block = edit("fio-seq", "Block size", LB_DEMO_MODIFIED_USE);
    block->use = 0;
    lb_demo_option_info * size = find_option(find_bench(&config_, "fio-seq"), "Size");
    // Set directly rather than through edit() to show that the mark on the tool covers this option
    // too. The value written equals the one in the file, so the expected text differs from the
    // sample in the "use" line alone.
    size->modified = LB_DEMO_MODIFIED_VALUE;
    std::strcpy(size->current_value, "val"); // unchanged text is still written back

    EXPECT_EQ(write(), "");
    const std::string expected = replaced(sample_text, "use = true", "use = false");
    EXPECT_EQ(read_file(path_), expected);
}

// The test asks for a round trip and does not fix the escaped form. Since the file is not reset
// between rounds, each round after the first must also find the end of the string that the writer
// itself produced, such as one holding an escaped quote.
TEST_F(WriterTest, ValuesWithQuotesAndBackslashesReadBackUnchanged)
{
    const char * values[] = {"a\"b\\c", "\\", "\"", "tab\there", "x'y", "ü-\xe2\x82\xac"};
    for(const char * value : values) {
        SCOPED_TRACE(value);
        lb_demo_option_info * size = edit("fio", "Size", LB_DEMO_MODIFIED_VALUE);
        std::strcpy(size->current_value, value);
        EXPECT_EQ(write(), "");
        // The old catalogue is released before the same config_ is filled again, which makes the
        // pointer in size stale; edit() looks the option up anew in the next round. The re-read
        // relies on cfgfile_path outliving the release.
        lb_demo_fileio_free_cfgfile(&config_);
        ASSERT_EQ(read_catalogue(&config_).result, 0);
        EXPECT_STREQ(find_option(find_bench(&config_, "fio"), "Size")->current_value, value);
        EXPECT_STREQ(find_option(find_bench(&config_, "fio-seq"), "Size")->current_value, "val");
    }
}

TEST_F(WriterTest, KeepsWindowsLineEndsAndAMissingFinalLineEnd)
{
    std::string crlf;
    for(char c : sample_text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // "Verbose" has no current_value line in the sample, so one is put in before the type line.
    // Dropping the line end after the type line makes the file end without one.
    crlf = replaced(crlf, "  type = \"none\"\r\n", "  current_value = \"last\"\r\n  type = \"none\"");
    // The catalogue still comes from the text with plain line ends; the writer has to take the
    // line ends from the file as it finds it.
    write_file(path_, crlf);
    lb_demo_option_info * verbose = edit("fio", "Verbose", LB_DEMO_MODIFIED_USE | LB_DEMO_MODIFIED_VALUE);
    verbose->use = 0;
    std::strcpy(verbose->current_value, "x");
    EXPECT_EQ(write(), "");
    std::string expected =
        replaced(crlf, "  use = true\r\n  current_value = \"last\"", "  use = false\r\n  current_value = \"x\"");
    EXPECT_EQ(read_file(path_), expected);
}

// A modified option without a mark on its tool is no request to save. Equal content would not
// prove that nothing was written, so the modification time is compared down to nanoseconds, and
// the inode number would reveal a replacement by an identical copy.
TEST_F(WriterTest, UnmarkedCatalogueLeavesTheFileAlone)
{
    find_option(find_bench(&config_, "fio"), "Size")->modified = LB_DEMO_MODIFIED_USE; // changed, Save not pressed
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

TEST_F(WriterTest, ReplacedFileKeepsItsModeOwnerGroupAndAttributes)
{
    // Set explicitly because the mode of a newly created file depends on the umask, while chmod is
    // not subject to it.
    ASSERT_EQ(chmod(path_.c_str(), 0664), 0);
    const bool as_root = geteuid() == 0;
    // Giving a file to another owner takes privileges, so the owner and group are checked only
    // when the test runs as root.
    if(as_root) {
        ASSERT_EQ(chown(path_.c_str(), 1000, 1000), 0);
    }
    const char note[] = "kept";
    // Some file systems have no user attributes; the attribute check is then left out instead of
    // failing. sizeof counts the closing null, so 5 bytes are stored and the value can be compared
    // as a string later.
    const bool with_xattr = setxattr(path_.c_str(), "user.note", note, sizeof note, 0) == 0;
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    EXPECT_EQ(write(), "");

    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    // Without this the checks below would also pass if nothing had been written at all.
    EXPECT_NE(read_file(path_), sample_text);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    if(as_root) {
        EXPECT_EQ(after.st_uid, 1000u);
        EXPECT_EQ(after.st_gid, 1000u);
    }
    if(with_xattr) {
        char got[16] = {};
        EXPECT_EQ(getxattr(path_.c_str(), "user.note", got, sizeof got), static_cast<ssize_t>(sizeof note));
        EXPECT_STREQ(got, note);
    }
}

TEST_F(WriterTest, QuotedKeysAreRecognisedLikeBareOnes)
{
    /* The format lets every key be written quoted; a saved change must reach such lines too. */
    std::string quoted = replaced(sample_text, "  name = \"Size\"\n", "  \"name\"= \"Size\"\n", 1);
    quoted = replaced(quoted, "  use\t=   false   # set", "  'use'\t=   false   # set");
    quoted = replaced(quoted, "  current_value   =  \"e\"", "  \"current_value\"   =  \"e\"");
    write_file(path_, quoted);
    lb_demo_option_info * size = edit("fio", "Size", LB_DEMO_MODIFIED_USE | LB_DEMO_MODIFIED_VALUE);
    size->use = 1;
    std::strcpy(size->current_value, "8g");

    EXPECT_EQ(write(), "");
    std::string expected = replaced(quoted, "'use'\t=   false", "'use'\t=   true");
    expected = replaced(expected, "\"current_value\"   =  \"e\"", "\"current_value\"   =  \"8g\"");
    EXPECT_EQ(read_file(path_), expected);
}

TEST_F(WriterTest, TablesAndKeysInsideMultiLineStringsAreText)
{
    /* A tool's description may quote a catalogue: its lines are string content, not tables. */
    const std::string quoted_catalogue = "features = \"\"\"\n[[benchmarks]]\nname = 'fio'\n"
                                         "  [[benchmarks.options]]\n  name = \"Size\"\n  use = false\n\"\"\"\n"
                                         "summary = '''\n  use = false\n'''\n";
    const std::string text =
        replaced(sample_text, "path = \"/usr/bin/fio\"\n", "path = \"/usr/bin/fio\"\n" + quoted_catalogue);
    write_file(path_, text);
    lb_demo_fileio_free_cfgfile(&config_);
    ASSERT_EQ(read_catalogue(&config_).result, 0);
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    EXPECT_EQ(write(), "");
    // The anchor with the tab matches the real line; the copies inside the strings are written
    // with plain spaces and must come through unchanged.
    EXPECT_EQ(read_file(path_), replaced(text, "use\t=   false", "use\t=   true"));
}

TEST_F(WriterTest, KeysThatOnlyBeginLikeTheSavedOnesAreLeftAlone)
{
    // The longer key stands before the real one, so a comparison of the first three letters alone
    // would stop at it and rewrite the wrong line.
    const std::string text = replaced(sample_text, "  use\t=   false   # set true to limit the size\n",
                                      "  use_count = false\n  use\t=   false   # set true to limit the size\n");
    write_file(path_, text);
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    EXPECT_EQ(write(), "");
    EXPECT_EQ(read_file(path_), replaced(text, "use\t=   false", "use\t=   true"));
}

// A save that cannot be placed is refused as a whole: the message names the tool, the option or
// the line that was not found, and the file keeps its text. Each case changes the file after the
// catalogue was read, as another program might do.
TEST_F(WriterTest, MissingTableOrLineIsReportedAndLeavesTheFileUnchanged)
{
    struct mismatch {
        const char * title;
        const char * tool;
        std::string file_text;
        std::string message;
    };
    const std::vector<mismatch> cases = {
        /* The "fio" tool table disappeared from the file after it was read. */
        {"tool gone", "fio", replaced(sample_text, "name = 'fio'", "name = 'fio2'"),
         "ERROR!! tool \"fio\" not saved: its table is not in " + path_ + "; nothing was saved.\n"},
        /* The option is not in its own tool's table; the next tool's must not be taken instead. */
        {"option gone", "fio-seq", replaced(sample_text, "name = \"Size\"", "name = \"Sizes\""),
         "ERROR!! option \"Size\" of tool \"fio-seq\" not saved: its table is not in " + path_ +
             "; nothing was saved.\n"},
        /* The option's lines are missing before the next table starts. */
        {"line gone", "fio", replaced(sample_text, "  use\t=   false   # set true to limit the size\n", ""),
         "ERROR!! option \"Size\" of tool \"fio\" not saved: its \"use\" line is not in " + path_ +
             "; nothing was saved.\n"},
    };
    for(const mismatch & c : cases) {
        SCOPED_TRACE(c.title);
        write_file(path_, c.file_text);
        clear_marks();
        edit(c.tool, "Size", LB_DEMO_MODIFIED_USE)->use = 1;
        EXPECT_EQ(write(), c.message);
        EXPECT_EQ(read_file(path_), c.file_text);
        EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
    }
}

// A directory can be opened for reading but not read, so the failure shows up at read() and the
// second message line gives that step with its reason. The path in config_ is set back before the
// checks because directory is a local string.
TEST_F(WriterTest, ADirectoryWhereTheFileShouldBeIsReportedAndLeftAlone)
{
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const std::string directory = dir_.file("config.d");
    std::filesystem::create_directory(directory);
    config_.cfgfile_path = directory.c_str();
    const std::string err = write();
    config_.cfgfile_path = path_.c_str();
    EXPECT_EQ(err, "ERROR!! fopen() failed.\nERROR!! read() failed on " + directory + ": Is a directory.\n");
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
}

TEST_F(WriterTest, ASymbolicLinkStaysALinkAndItsTargetIsRewritten)
{
    // The link and its target lie in different directories, so leftovers are looked for in both.
    const std::string link = work_.file("linked.toml");
    ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
    config_.cfgfile_path = link.c_str();
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const std::string err = write();
    config_.cfgfile_path = path_.c_str();

    EXPECT_EQ(err, "");
    struct stat link_stat {};
    // lstat looks at the link itself, where stat would follow it. Renaming a new file over the
    // link's own path would have left a regular file here.
    ASSERT_EQ(lstat(link.c_str(), &link_stat), 0);
    EXPECT_TRUE(S_ISLNK(link_stat.st_mode));
    EXPECT_EQ(read_file(path_), replaced(sample_text, "use\t=   false", "use\t=   true"));
    EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
}

// What counts as a leftover is narrow: a regular file named "config_tmp_" plus six letters or
// digits that no live writer has locked. Of the files made here, "config_tmp_A1b2C3" alone meets
// all of that; each of the others breaks one condition and must stay.
TEST_F(WriterTest, LeftoversOfAKilledWriteAreRemovedAndNothingElse)
{
    const auto make = [&](const std::string & name) {
        write_file(dir_.file(name), "old copy");
        return dir_.file(name);
    };
    make("config_tmp_A1b2C3"); // a dead writer's leftover
    const std::string held = make("config_tmp_Live99"); // a live writer still holds it
    const int held_fd = open(held.c_str(), O_RDONLY);
    ASSERT_GE(held_fd, 0);
    // A flock lock belongs to the open file description, so it also conflicts with another open of
    // the same file within this process. No second process is needed to play the live writer.
    ASSERT_EQ(flock(held_fd, LOCK_EX), 0);
    // Eight characters follow the prefix instead of six; the next name has six, but one of them is
    // a dot.
    make("config_tmp_toolong7");
    make("config_tmp_ab.c12");
    make("my_config_tmp_Abc123");
    ASSERT_EQ(symlink(path_.c_str(), dir_.file("config_tmp_Link12").c_str()), 0);

    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    EXPECT_EQ(write(), "");
    // Closing gives up the lock, so this has to wait until the write is over.
    close(held_fd);
    std::vector<std::string> left = leftover_temporaries(dir_.path());
    // Directory entries come in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"config_tmp_Link12", "config_tmp_Live99", "config_tmp_ab.c12",
                                              "config_tmp_toolong7"}));
    // Checked by itself because the list above, which holds the names that begin with
    // "config_tmp_", does not show it.
    EXPECT_TRUE(std::filesystem::exists(dir_.file("my_config_tmp_Abc123")));
    EXPECT_EQ(read_file(path_), replaced(sample_text, "use\t=   false", "use\t=   true"));
}

TEST_F(WriterTest, KilledWritesLeaveTheFileWhollyOldOrNewAndTheNextWriteCleansUp)
{
    /* A child rewrites the file over and over, toggling one value, until it is killed at a
     * random moment; the file must always read as one of the two versions. */
    const std::string with_true = replaced(sample_text, "use\t=   false", "use\t=   true");
    // The fixed seed repeats the same delays in each run, though the step at which the child is
    // hit still depends on scheduling.
    std::mt19937 random(12345);
    for(int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if(child == 0) {
            freopen("/dev/null", "w", stderr);
            lb_demo_option_info * size = find_option(find_bench(&config_, "fio"), "Size");
            find_bench(&config_, "fio")->save_requested = 1;
            size->modified = LB_DEMO_MODIFIED_USE;
            // This loop has no exit, so the child cannot fall through into the parent's code. Its
            // use value goes 0, 1, 0, 1, giving the sample text and with_true in turn. The changes
            // stay in the child's copy of the catalogue.
            for(int i = 0;; ++i) {
                size->use = static_cast<uint8_t>(i & 1);
                lb_demo_fileio_write_cfgfile(&config_);
            }
        }
        // Waits 0 to 3999 microseconds, so that kills land at different stages, from before the
        // first write to well into the loop.
        usleep(static_cast<useconds_t>(random() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read; otherwise a rename still under way could
        // change it during the comparison.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = read_file(path_);
        ASSERT_TRUE(now == sample_text || now == with_true) << "round " << round;
    }
    // The killed children may have left temporary copies. One ordinary write by the parent has to
    // sweep them up as well as save its own change.
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    EXPECT_EQ(write(), "");
    EXPECT_EQ(read_file(path_), with_true);
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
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

TEST_F(WriterTest, TheWorkingDirectoryPlaysNoPart)
{
    /* The temporary file lives beside the configuration, so a vanished working directory is
     * no reason to lose a saved change. */
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    TempDir doomed;
    // Remembered while the old directory still exists, since the current path cannot be asked for
    // once it has been removed.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(doomed.path());
    std::filesystem::remove(doomed.path());
    // Calls the writer directly so that it runs in the vanished directory and not in one handed to
    // write_from().
    testing::internal::CaptureStderr();
    lb_demo_fileio_write_cfgfile(&config_);
    const std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks, because the working directory belongs to the whole process and
    // later tests would inherit the removed one.
    std::filesystem::current_path(previous);
    EXPECT_EQ(err, "");
    EXPECT_EQ(read_file(path_), replaced(sample_text, "use\t=   false", "use\t=   true"));
}

/* Refusals that only an ordinary user meets: each case runs in a child that gives up root. */
TEST_F(WriterTest, AFileOrFolderThisUserMayNotWriteIsToldBeforehandAndLeftAlone)
{
    struct refusal {
        const char * title;
        mode_t file_mode;
        mode_t folder_mode;
        const char * reason; /* the step that is refused; none: the file can be written back */
        const char * writer_line; /* what the writer says at exit before the reason */
    };
    // The file belongs to root, so the child, as another user, gets the last digit of each mode.
    // In the second case the folder would allow a replacement by rename, yet the read-only file
    // must still be refused. In the third the file itself is writable, but no temporary copy can
    // be made beside it.
    const refusal cases[] = {
        {"file and folder writable", 0666, 0777, nullptr, nullptr},
        {"file read-only", 0644, 0777, "access()", "ERROR!! fopen() failed.\n"},
        {"folder takes no new file", 0666, 0555, "mkstemp()", "ERROR!! mkstemp() failed.\n"},
    };
    if(getuid() != 0) {
        GTEST_SKIP() << "changing to another user needs root";
    }
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    // Kept out of dir_, where the third case forbids new files. The chmod below lets the
    // unprivileged child create it.
    const std::string err_path = work_.file("stderr.txt");
    ASSERT_EQ(chmod(work_.path().c_str(), 0777), 0);
    for(const refusal & c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(path_); /* a rewrite by the user before leaves it the owner */
        write_file(path_, sample_text);
        ASSERT_EQ(chmod(path_.c_str(), c.file_mode), 0);
        ASSERT_EQ(chmod(dir_.path().c_str(), c.folder_mode), 0);
        const pid_t child = fork();
        if(child == 0) {
            // The group goes first: once the user id is given up, the process no longer has the
            // right to change its group.
            if(setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0 ||
               std::freopen(err_path.c_str(), "w", stderr) == nullptr) {
                // A status of 3 matches neither expected result, so a failed set-up cannot pass
                // for a refusal.
                _exit(3);
            }
            const int checked = lb_demo_fileio_check_writable(&config_);
            // Separates what the check says from what the writer says, as both go to the same
            // file.
            std::fputs("--\n", stderr);
            lb_demo_fileio_write_cfgfile(&config_);
            std::fflush(stderr);
            // Leaves without running the parent's destructors or exit handlers, which could remove
            // the directories still in use. That also skips flushing stdio, hence the flush just
            // before.
            _exit(checked == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const std::string err = read_file(err_path);
        chmod(dir_.path().c_str(), 0755);
        if(c.reason == nullptr) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(err, "--\n");
            EXPECT_EQ(read_file(path_), replaced(sample_text, "use\t=   false", "use\t=   true"));
        }
        else {
            EXPECT_EQ(WEXITSTATUS(status), 1);
            const std::string told = std::string("ERROR!! ") + c.reason + " failed on ";
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix. For the read-only file the output begins with "ERROR!! access() failed on ";
            // after the separator the writer gives its own "ERROR!! fopen() failed." line and then
            // the same reason.
            EXPECT_EQ(err.rfind(told, 0), 0u) << err;
            EXPECT_NE(err.find(": Permission denied.\n--\n"), std::string::npos) << err;
            EXPECT_NE(err.find("--\n" + std::string(c.writer_line) + told), std::string::npos) << err;
            EXPECT_EQ(read_file(path_), sample_text);
        }
        EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
    }
}

// A null pointer must simply be survived; a zeroed configuration, with neither a path nor tools,
// must also print nothing.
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
    // If the shipped file had no comment lines, the test could not show that they are kept.
    ASSERT_NE(original.find("\n# "), std::string::npos);
    write_file(path, original);
    lb_demo_config config{};
    config.cfgfile_path = path.c_str();
    ASSERT_EQ(read_catalogue(&config).result, 0);

    /* Options named alike in several tools: only the marked tool's lines may change. */
    lb_demo_bench_info * stress = find_bench(&config, "stress-ng");
    ASSERT_NE(stress, nullptr);
    lb_demo_option_info * duration = find_option(stress, "Duration");
    ASSERT_NE(duration, nullptr);
    std::strcpy(duration->current_value, "10s");
    duration->modified = LB_DEMO_MODIFIED_VALUE;
    lb_demo_option_info * memory = find_option(stress, "Memory workers");
    ASSERT_NE(memory, nullptr);
    memory->use = 1;
    memory->modified = LB_DEMO_MODIFIED_USE;
    stress->save_requested = 1;

    TempDir work;
    EXPECT_EQ(write_from(work.path(), &config), "");
    // Searching from the tool's name line skips equal lines of earlier tools. The offset stays
    // valid after the first replacement because both edits lie behind it. The lengths 11 and 21
    // are those of the texts searched for.
    const size_t stress_at = original.find("name = \"stress-ng\"");
    std::string expected = original;
    expected.replace(expected.find("use = false", stress_at), 11, "use = true");
    expected.replace(expected.find("current_value = \"60s\"", stress_at), 21, "current_value = \"10s\"");
    EXPECT_EQ(read_file(path), expected);

    lb_demo_fileio_free_cfgfile(&config);
    ASSERT_EQ(read_catalogue(&config).result, 0);
    EXPECT_STREQ(find_option(find_bench(&config, "stress-ng"), "Duration")->current_value, "10s");
    // "Duration" exists in this tool too; its value must not have followed the change made in
    // "stress-ng".
    EXPECT_STREQ(find_option(find_bench(&config, "sysbench-cpu"), "Duration")->current_value, "10");
    lb_demo_fileio_free_cfgfile(&config);
}

/* --- file systems that genuinely refuse: each runs in a private mount namespace --- */

class WriterMountTest : public WriterTest {
protected:
    /* Mounts a tmpfs on dir (optionally small or read-only) inside the namespace. */
    static bool mount_tmpfs(const std::filesystem::path & dir, const char * data, bool read_only)
    {
        if(mount("tmpfs", dir.c_str(), "tmpfs", 0, data) != 0) {
            return false;
        }
        return !read_only || mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    /* Runs the writer in a child on a configuration file that lives on its own tmpfs (small or
     * read-only as asked) with stderr captured into a file; returns the child's status (-1: no
     * namespaces here). The file's final content is left in mounted_text_. */
    int in_configuration_file_system(const char * data, const std::string & content, bool read_only)
    {
        const std::filesystem::path cfg_dir = dir_.file("mounted");
        std::filesystem::create_directory(cfg_dir);
        mounted_dir_ = cfg_dir.string();
        const std::string cfg = (cfg_dir / "config.toml").string();
        const std::string err_path = dir_.file("stderr.txt");
        // The tmpfs is mounted in the child's namespace and is not visible to the parent, so the
        // child copies the final text to a place outside the mount.
        const std::string result_path = dir_.file("result.toml");
        config_.cfgfile_path = cfg.c_str();
        const int status = run_in_mount_namespace([&] {
            // Mounted writable even when a read-only one is asked for, since the configuration
            // still has to be stored on it. The remount below then takes the write access away.
            if(!mount_tmpfs(cfg_dir, data, false)) {
                return 3;
            }
            write_file(cfg, content);
            if(read_only && mount(nullptr, cfg_dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                return 3;
            }
            // The error file lies outside the mount, so neither its size limit nor the read-only
            // state can swallow the messages, and the parent can read them afterwards.
            FILE * err = std::freopen(err_path.c_str(), "w", stderr);
            lb_demo_fileio_write_cfgfile(&config_);
            std::fflush(err);
            write_file(result_path, read_file(cfg));
            // The child's result tells set-up trouble (3) from a temporary copy left behind (4); 0
            // means neither occurred. The messages and the final text are left for the caller to
            // compare.
            return leftover_temporaries(cfg_dir).empty() ? 0 : 4;
        });
        config_.cfgfile_path = path_.c_str();
        mounted_text_ = read_file(result_path);
        return status;
    }

    std::string mounted_dir_;
    std::string mounted_text_;

    std::string captured() { return read_file(dir_.file("stderr.txt")); }
};

TEST_F(WriterMountTest, ReadOnlyConfigurationDirectoryFailsAtTheTemporaryFile)
{
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const int status = in_configuration_file_system("size=1m", sample_text, true);
    // Without namespaces nothing was run, so the output must not be looked at.
    if(status == -1) {
        ORVANE_SKIP_UNLESS_CI("mount namespaces are not available");
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(), "ERROR!! mkstemp() failed.\nERROR!! mkstemp() failed on " + mounted_dir_ +
                              "/config_tmp_XXXXXX: Read-only file system.\n");
    EXPECT_EQ(mounted_text_, sample_text);
}

TEST_F(WriterMountTest, ReadOnlyFileSystemIsToldByTheCheckBeforeAnyWrite)
{
    const std::filesystem::path cfg_dir = dir_.file("mounted");
    std::filesystem::create_directory(cfg_dir);
    const std::string cfg = (cfg_dir / "config.toml").string();
    const std::string err_path = dir_.file("stderr.txt");
    config_.cfgfile_path = cfg.c_str();
    const int status = run_in_mount_namespace([&] {
        if(!mount_tmpfs(cfg_dir, "size=1m", false)) {
            return 3;
        }
        write_file(cfg, sample_text);
        FILE * err = std::freopen(err_path.c_str(), "w", stderr);
        const int writable = lb_demo_fileio_check_writable(&config_);
        if(mount(nullptr, cfg_dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return 3;
        }
        const int read_only = lb_demo_fileio_check_writable(&config_);
        std::fflush(err);
        // The first check must succeed in silence and clear away any file it tried out: once the
        // file system is read-only, nothing can be removed from it. The single expected message
        // therefore belongs to the second check.
        return writable == 0 && read_only == -1 && leftover_temporaries(cfg_dir).empty() ? 0 : 4;
    });
    config_.cfgfile_path = path_.c_str();
    if(status == -1) {
        ORVANE_SKIP_UNLESS_CI("mount namespaces are not available");
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(),
              "ERROR!! mkstemp() failed on " + cfg_dir.string() + "/config_tmp_XXXXXX: Read-only file system.\n");
}

TEST_F(WriterMountTest, FullConfigurationDirectoryNeverReplacesTheFile)
{
    /* A catalogue larger than what is left on its file system for the temporary copy. */
    const std::string padding = "# " + std::string(4000, 'p') + "\n";
    // Each padding line has 4003 bytes, so twelve make 48036. Of the 65536 bytes on the tmpfs,
    // fewer than 17500 remain, too few for a second copy of the text. The write therefore runs out
    // of space partway.
    const std::string big = sample_text + repeat(padding, 12);
    edit("fio", "Size", LB_DEMO_MODIFIED_USE)->use = 1;
    const int status = in_configuration_file_system("size=64k", big, false);
    if(status == -1) {
        ORVANE_SKIP_UNLESS_CI("mount namespaces are not available");
    }
    EXPECT_EQ(status, 0);
    const std::string err = captured();
    // The six characters that end the temporary name vary from run to run, so the message is
    // compared in two parts around them.
    EXPECT_EQ(err.rfind("ERROR!! system() failed.\nERROR!! write() failed on " + mounted_dir_ + "/config_tmp_", 0), 0u)
        << err;
    EXPECT_NE(err.find(": No space left on device.\n"), std::string::npos) << err;
    EXPECT_EQ(mounted_text_, big);
}

TEST_F(WriterMountTest, AFileMountedOverAnotherIsRewrittenInPlace)
{
    /* rename cannot replace a mount point: the content goes into the mounted file itself. */
    lb_demo_option_info * size = edit("fio", "Size", LB_DEMO_MODIFIED_VALUE);
    std::strcpy(size->current_value, "2g");
    const std::string shown = work_.file("shown.toml");
    // A bind mount needs an existing file to cover. The parent goes on seeing this placeholder;
    // the child sees the file at path_ in its place.
    write_file(shown, "placeholder\n");
    config_.cfgfile_path = shown.c_str();
    const std::string err_path = dir_.file("stderr.txt");
    const int status = run_in_mount_namespace([&] {
        if(mount(path_.c_str(), shown.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return 3;
        }
        FILE * err = std::freopen(err_path.c_str(), "w", stderr);
        lb_demo_fileio_write_cfgfile(&config_);
        std::fflush(err);
        return leftover_temporaries(work_.path()).empty() ? 0 : 4;
    });
    config_.cfgfile_path = path_.c_str();
    if(status == -1) {
        ORVANE_SKIP_UNLESS_CI("mount namespaces are not available");
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(captured(), "");
    // During the mount both paths named the same file, so writing in place through shown must
    // appear at path_.
    EXPECT_EQ(read_file(path_), replaced(sample_text, "\"e\"  # e is", "\"2g\"  # e is"));
}

/* --- single lines --- */

TEST(WriterLines, NameLineMatchesTheWholeUnescapedValue)
{
    struct name_case {
        const char * line;
        const char * name;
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
    for(const name_case & c : cases) {
        EXPECT_EQ(lb_demo_fileio_name_line_holds(c.line, c.name), c.holds) << c.line;
    }
}

TEST(WriterLines, UseLineChangesOnlyItsValue)
{
    struct use_case {
        const char * line;
        bool use;
        const char * expected;
    };
    // Only a complete true or false counts as the value, so "yes" and "falsely" come back
    // unchanged. The same words inside a trailing comment are not touched.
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
    for(const use_case & c : cases) {
        const size_t length = lb_demo_fileio_rewrite_use(c.line, std::strlen(c.line), c.use, out);
        // The result is taken by the returned length, so the comparison does not rely on a closing
        // null in out.
        EXPECT_EQ(std::string(out, length), c.expected) << c.line;
    }
}

TEST(WriterLines, ValueLineReplacesTheQuotedStringOnly)
{
    struct value_case {
        const char * line;
        const char * value;
        const char * expected;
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
    for(const value_case & c : cases) {
        const size_t length = lb_demo_fileio_rewrite_value(c.line, std::strlen(c.line), c.value, out);
        EXPECT_EQ(std::string(out, length), c.expected) << c.line;
    }
}

TEST(WriterLines, TrimLeftDropsLeadingBlanksOnly)
{
    char out[32];
    lb_demo_fileio_trim_left(out, " \t name = 1 \n");
    // The blank before the line end stays, so the line can still be treated as a complete one.
    // Text made up of blanks alone becomes empty.
    EXPECT_STREQ(out, "name = 1 \n");
    lb_demo_fileio_trim_left(out, " \t ");
    EXPECT_STREQ(out, "");
    lb_demo_fileio_trim_left(out, "");
    EXPECT_STREQ(out, "");
}

} // namespace
