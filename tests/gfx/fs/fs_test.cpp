/*
 * Runs the file-system layer against real files in a temporary directory and against small
 * hand-made drivers. The fixture registers the stdio driver, reached under the letter L, and makes
 * a new directory, so a test can write through the library and read back, or use C++ streams for
 * one of the two sides. The registry tests work on the same global driver list without the
 * fixture, so they register the drivers they need themselves. The path tests need no driver: they
 * only pass strings to the helpers that find the extension, parent and last element.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fs/lv_fs.h"
#include "fs/lv_fs_stdio.h"

namespace {

namespace fs = std::filesystem;

class StdioDriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the stdio driver is registered: this call empties the driver list, so
        // the other order would leave no L drive.
        _lv_fs_init();
        lv_fs_stdio_init();
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/gfx_fs_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The part after the colon is an absolute path, so the result looks like
    // "L:/tmp/gfx_fs_test_.../data.bin".
    std::string drive_path(const std::string & name) const { return "L:" + (dir / name).string(); }

    void write_file(const std::string & name, const std::string & content) const
    {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before the library opens it.
        std::ofstream(dir / name, std::ios::binary) << content;
    }

    fs::path dir;
};

TEST_F(StdioDriveTest, WriteThenReadSeekAndTell)
{
    lv_fs_file_t f;
    ASSERT_EQ(lv_fs_open(&f, drive_path("data.bin").c_str(), LV_FS_MODE_WR), LV_FS_RES_OK);
    uint32_t bw = 0;
    EXPECT_EQ(lv_fs_write(&f, "0123456789", 10, &bw), LV_FS_RES_OK);
    EXPECT_EQ(bw, 10u);
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_OK);

    ASSERT_EQ(lv_fs_open(&f, drive_path("data.bin").c_str(), LV_FS_MODE_RD), LV_FS_RES_OK);
    char buf[16] = {};
    uint32_t br = 0;
    // Reading 4 bytes from offset 3 gives "3456" and leaves the position at 7. Skipping one more
    // byte moves it to 8, where 2 of the 10 bytes are left.
    EXPECT_EQ(lv_fs_seek(&f, 3, LV_FS_SEEK_SET), LV_FS_RES_OK);
    EXPECT_EQ(lv_fs_read(&f, buf, 4, &br), LV_FS_RES_OK);
    EXPECT_EQ(std::string(buf, br), "3456");
    uint32_t pos = 0;
    EXPECT_EQ(lv_fs_tell(&f, &pos), LV_FS_RES_OK);
    EXPECT_EQ(pos, 7u);
    EXPECT_EQ(lv_fs_seek(&f, 1, LV_FS_SEEK_CUR), LV_FS_RES_OK);
    // Asks for 16 bytes with 2 left: a short read still returns OK, and br alone tells how much of
    // buf is valid.
    EXPECT_EQ(lv_fs_read(&f, buf, sizeof(buf), &br), LV_FS_RES_OK);
    EXPECT_EQ(std::string(buf, br), "89");
    EXPECT_EQ(lv_fs_seek(&f, 0, LV_FS_SEEK_END), LV_FS_RES_OK);
    EXPECT_EQ(lv_fs_tell(&f, &pos), LV_FS_RES_OK);
    EXPECT_EQ(pos, 10u);
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_OK);
}

TEST_F(StdioDriveTest, ReadWriteModeUpdatesInPlace)
{
    write_file("rw.txt", "abcdef");
    lv_fs_file_t f;
    // With both flags set the old content must survive the open; truncation would lose the "ab"
    // and "ef" around the two new bytes. The cast is needed because OR-ing enum values gives an
    // int.
    ASSERT_EQ(lv_fs_open(&f, drive_path("rw.txt").c_str(), static_cast<lv_fs_mode_t>(LV_FS_MODE_RD | LV_FS_MODE_WR)),
              LV_FS_RES_OK);
    EXPECT_EQ(lv_fs_seek(&f, 2, LV_FS_SEEK_SET), LV_FS_RES_OK);
    // The byte count is optional, so null is accepted here.
    EXPECT_EQ(lv_fs_write(&f, "XY", 2, nullptr), LV_FS_RES_OK);
    // Close before reading back: stdio may still hold the written bytes in its buffer, and the
    // separate ifstream would not see them.
    lv_fs_close(&f);
    std::ifstream in(dir / "rw.txt");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "abXYef");
}

TEST_F(StdioDriveTest, FilesAreCloseOnExec)
{
    write_file("x.txt", "x");
    lv_fs_file_t f;
    ASSERT_EQ(lv_fs_open(&f, drive_path("x.txt").c_str(), LV_FS_MODE_RD), LV_FS_RES_OK);
    // For the stdio driver file_d is the FILE pointer itself, which gives access to the
    // descriptor's flags.
    const int fd = fileno(static_cast<FILE *>(f.file_d));
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    lv_fs_close(&f);
}

TEST_F(StdioDriveTest, OpenFailuresAreReportedNotCrashed)
{
    lv_fs_file_t f;
    EXPECT_NE(lv_fs_open(&f, drive_path("missing.txt").c_str(), LV_FS_MODE_RD), LV_FS_RES_OK);
    // The null driver marks the handle as not open; the read and close further down are refused
    // because of it.
    EXPECT_EQ(f.drv, nullptr);
    EXPECT_EQ(lv_fs_open(&f, "Q:/tmp/whatever", LV_FS_MODE_RD), LV_FS_RES_NOT_EX);
    EXPECT_EQ(lv_fs_open(&f, "/tmp/no-drive-letter", LV_FS_MODE_RD), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(lv_fs_open(&f, "", LV_FS_MODE_RD), LV_FS_RES_INV_PARAM);
    EXPECT_EQ(lv_fs_open(&f, nullptr, LV_FS_MODE_RD), LV_FS_RES_INV_PARAM);

    /* a handle that never opened must not reach the driver */
    uint32_t br = 99;
    char c;
    EXPECT_EQ(lv_fs_read(&f, &c, 1, &br), LV_FS_RES_INV_PARAM);
    // br started at 99, so a zero shows that the refused read reset the count and did not leave
    // the caller's old value.
    EXPECT_EQ(br, 0u);
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_INV_PARAM);
}

TEST_F(StdioDriveTest, DirectoryListingMarksFoldersAndSkipsDots)
{
    write_file("a.png", "");
    write_file("b.jpg", "");
    fs::create_directory(dir / "sub");
    /* The longest name a folder can have does not fit behind its '/': it is cut, not overrun. */
    const std::string longest(255, 'n');
    fs::create_directory(dir / longest);

    lv_fs_dir_t d;
    ASSERT_EQ(lv_fs_dir_open(&d, ("L:" + dir.string()).c_str()), LV_FS_RES_OK);
    std::vector<std::string> names;
    char fn[LV_FS_MAX_PATH_LENGTH];
    for(;;) {
        ASSERT_EQ(lv_fs_dir_read(&d, fn), LV_FS_RES_OK);
        // An empty name with an OK result is the end of the listing, not an error.
        if(fn[0] == '\0') break;
        names.emplace_back(fn);
    }
    EXPECT_EQ(lv_fs_dir_close(&d), LV_FS_RES_OK);
    // A directory is read in no fixed order. After sorting, folders come first because '/' is less
    // than any letter.
    std::sort(names.begin(), names.end());
    // Of the buffer's LV_FS_MAX_PATH_LENGTH characters one goes to the leading '/' and one to the
    // terminator, hence the 2 taken off the long name.
    EXPECT_EQ(names,
              (std::vector<std::string>{"/" + longest.substr(0, LV_FS_MAX_PATH_LENGTH - 2), "/sub", "a.png", "b.jpg"}));

    EXPECT_NE(lv_fs_dir_open(&d, drive_path("nope").c_str()), LV_FS_RES_OK);
}

TEST(FsRegistry, FsInitForgetsDriversAndStdioInitRegistersOneDrive)
{
    char letters[32];
    // Registers a driver first, so that the init below has something to forget.
    lv_fs_stdio_init();
    _lv_fs_init();
    EXPECT_STREQ(lv_fs_get_letters(letters), "");
    EXPECT_FALSE(lv_fs_is_ready('L'));

    /* The programs' start-up order: file system, stdio driver (twice does no harm). */
    lv_fs_stdio_init();
    lv_fs_stdio_init();
    const std::string all = lv_fs_get_letters(letters);
    EXPECT_EQ(std::count(all.begin(), all.end(), 'L'), 1) << all;
    EXPECT_TRUE(lv_fs_is_ready('L'));
    EXPECT_FALSE(lv_fs_is_ready('Z'));
}

bool never_ready(lv_fs_drv_t *)
{
    return false;
}

// Returns the driver's user_data as the file handle, so file_d tells which of the two drivers
// served the open.
void * open_marker(lv_fs_drv_t * drv, const char *, lv_fs_mode_t)
{
    return drv->user_data;
}

TEST(FsRegistry, SameLetterReplacesAndReadyCallbackGates)
{
    static int first_marker;
    static int second_marker;
    // Static because the registry keeps the address of the driver, not a copy, and the entry stays
    // in the list after this test ends.
    static lv_fs_drv_t first;
    static lv_fs_drv_t second;
    lv_fs_drv_init(&first);
    first.letter = 'T';
    first.open_cb = open_marker;
    first.user_data = &first_marker;
    lv_fs_drv_register(&first);
    lv_fs_drv_init(&second);
    second.letter = 'T';
    second.open_cb = open_marker;
    second.user_data = &second_marker;
    lv_fs_drv_register(&second);

    EXPECT_EQ(lv_fs_get_drv('T'), &second);
    lv_fs_file_t f;
    ASSERT_EQ(lv_fs_open(&f, "T:anything", LV_FS_MODE_RD), LV_FS_RES_OK);
    EXPECT_EQ(f.file_d, &second_marker);
    // Neither driver sets a close callback, and a missing callback is reported as not implemented.
    EXPECT_EQ(lv_fs_close(&f), LV_FS_RES_NOT_IMP);

    // Changing the registered struct takes effect at once, since the registry points to it.
    second.ready_cb = never_ready;
    EXPECT_FALSE(lv_fs_is_ready('T'));
    EXPECT_EQ(lv_fs_open(&f, "T:anything", LV_FS_MODE_RD), LV_FS_RES_HW_ERR);
}

TEST(FsPaths, ExtensionParentAndLastElement)
{
    struct ExtCase {
        const char * path;
        const char * ext;
    };
    // In "L:/a.d/file" the dot belongs to a folder, so the search must stop at the slash. A name
    // that ends in a dot has an empty extension.
    for(const ExtCase & c : {ExtCase{"L:/a/b.png", "png"}, ExtCase{"photo.tar.jpg", "jpg"}, ExtCase{"L:/a.d/file", ""},
                             ExtCase{"noext", ""}, ExtCase{"L:/a/b.", ""}}) {
        EXPECT_STREQ(lv_fs_get_ext(c.path), c.ext) << c.path;
    }

    struct UpCase {
        const char * path;
        const char * up;
    };
    for(const UpCase & c : {UpCase{"L:/usr/share/x.png", "L:/usr/share"}, UpCase{"L:/usr/share/", "L:/usr"},
                            UpCase{"L:/x", "L:"}, UpCase{"file", "file"}, UpCase{"", ""}}) {
        // lv_fs_up shortens the string in place, so it gets a writable copy. A trailing slash does
        // not count as a level: "L:/usr/share/" becomes "L:/usr".
        std::string buf = c.path;
        EXPECT_STREQ(lv_fs_up(buf.data()), c.up) << c.path;
    }

    struct LastCase {
        const char * path;
        const char * last;
    };
    for(const LastCase & c : {LastCase{"L:/usr/share/x.png", "x.png"}, LastCase{"L:/usr/share/", "share/"},
                              LastCase{"file", "file"}, LastCase{"", ""}}) {
        EXPECT_STREQ(lv_fs_get_last(c.path), c.last) << c.path;
    }
}

} // namespace
