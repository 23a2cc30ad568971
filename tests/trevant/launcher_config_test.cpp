/*
 * Feeds the launcher's catalogue loader one JSON text after another and checks the stored entries,
 * the exact text on both output streams and the button fields. Each case runs in a forked child
 * that puts a scratch folder at the fixed path the loader reads. The child hands its results back
 * through files in a temporary folder, which the parent reads once the child has ended and then
 * deletes. Exit status 77 marks a child that could not set up its mounts; its case goes to the
 * skip macro before anything is compared.
 */
#include "launcher_config.h"
#include "private_mounts.h"

#include "orvane_test/skip.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string exe_cmd;
    std::string description;
    std::string icon_image;
    bool operator==(const Entry &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Entry;
// without it a failed comparison would print raw bytes.
void PrintTo(const Entry & e, std::ostream * os)
{
    *os << "{" << e.exe_cmd << " | " << e.description << " | " << e.icon_image << "}";
}

// When skipped is set, only skip_reason is filled in; the other fields keep their defaults and say
// nothing about the loader.
struct LoadResult {
    bool skipped = false;
    std::string skip_reason;
    std::vector<Entry> entries;
    bool buttons_untouched = true;
    std::string out;
    std::string err;
};

std::string read_file(const fs::path & path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path & path, const std::string & content)
{
    std::ofstream(path, std::ios::binary) << content;
}

void redirect(int fd, const fs::path & path)
{
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, fd);
    close(file);
}

/* Runs launcher_load_config in a child that sees `catalogue` (or no file at all) at the fixed
 * path, and brings back what it stored and printed. */
LoadResult load_catalogue(const std::optional<std::string> & catalogue)
{
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/trevant_catalogue_XXXXXX";
    fs::path base = mkdtemp(pattern);
    fs::path share = base / "share";
    fs::create_directories(share);
    fs::create_directories(base / "scratch");
    if(catalogue) write_file(share / "trevant.json", *catalogue);

    pid_t pid = fork();
    if(pid == 0) {
        std::string error;
        if(!e2e::enter_private_mounts({{share.string(), "/usr/share/trevant"}}, (base / "scratch").string(), error)) {
            write_file(base / "skip", error);
            _exit(77);
        }
        redirect(STDOUT_FILENO, base / "stdout");
        redirect(STDERR_FILENO, base / "stderr");

        launcher_entry entries[LAUNCHER_MAX_ENTRIES];
        // The array's own address serves as a recognisable non-null marker; it is compared and
        // never dereferenced here.
        auto * sentinel = reinterpret_cast<struct _lv_obj_t *>(entries);
        for(auto & e : entries) e.button = sentinel;
        int32_t count = -1;
        launcher_load_config(&count, entries);
        // _exit does not flush stdio buffers, so text still held there would be missing from the
        // captured files.
        fflush(stdout);
        fflush(stderr);

        std::ofstream result(base / "result");
        bool untouched = true;
        for(auto & e : entries) untouched = untouched && e.button == sentinel;
        result << untouched << "\n" << count << "\n";
        for(int32_t i = 0; i < count && i < LAUNCHER_MAX_ENTRIES; i++) {
            result << entries[i].exe_cmd << "\n" << entries[i].description << "\n" << entries[i].icon_image << "\n";
        }
        // _exit runs no destructors, so the stream has to be closed by hand for its buffer to
        // reach the file.
        result.close();
        _exit(0);
    }

    int status = 0;
    waitpid(pid, &status, 0);
    LoadResult r;
    if(WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        r.skipped = true;
        r.skip_reason = read_file(base / "skip");
    }
    else {
        // A non-fatal check, so a crashed child still falls through to the clean-up below. With no
        // result file, count stays 0 and the entry list is empty.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "loader child died, status " << status;
        std::ifstream result(base / "result");
        int untouched = 0;
        int count = 0;
        result >> untouched >> count;
        // Drops the newline left after the count; otherwise the first getline would return an
        // empty exe_cmd and shift every later field by one.
        result.ignore();
        r.buttons_untouched = untouched != 0;
        for(int i = 0; i < count; i++) {
            Entry e;
            std::getline(result, e.exe_cmd);
            std::getline(result, e.description);
            std::getline(result, e.icon_image);
            r.entries.push_back(e);
        }
        r.out = read_file(base / "stdout");
        r.err = read_file(base / "stderr");
    }
    fs::remove_all(base);
    return r;
}

std::string demo_json(const std::string & exe, const std::string & description, const std::string & icon)
{
    // Nothing is escaped, so a quote or backslash in an argument would go into the JSON as it is.
    return "{\"exe_cmd\": \"" + exe + "\", \"description\": \"" + description + "\", \"icon_image\": \"" + icon + "\"}";
}

Entry demo(int i)
{
    return {"demo" + std::to_string(i), "Demo number " + std::to_string(i), "L:/icons/" + std::to_string(i) + ".png"};
}

// Elements are pasted in as raw text, which lets a case mix malformed ones with good ones.
std::string array_of(const std::vector<std::string> & elements)
{
    std::string s = "[\n";
    for(size_t i = 0; i < elements.size(); i++) s += (i ? ",\n  " : "  ") + elements[i];
    return s + "\n]\n";
}

std::string json_of(const Entry & e)
{
    return demo_json(e.exe_cmd, e.description, e.icon_image);
}

std::string skip_line(int index)
{
    return "ERROR!! config_file element " + std::to_string(index) +
           " skipped: it needs the string members exe_cmd, description and icon_image\n";
}

struct CatalogueCase {
    const char * name;
    std::optional<std::string> file;
    std::vector<Entry> expected;
    std::string out;
    std::string err;
};

void PrintTo(const CatalogueCase & c, std::ostream * os)
{
    *os << c.name;
}

const std::string kLoadFailure = "can't load config_file";
const std::string k26 = "abcdefghijklmnopqrstuvwxyz";

std::vector<CatalogueCase> catalogue_cases()
{
    std::vector<CatalogueCase> cases;

    std::vector<std::string> ten;
    std::vector<Entry> first_eight;
    for(int i = 0; i < 10; i++) ten.push_back(json_of(demo(i)));
    for(int i = 0; i < 8; i++) first_eight.push_back(demo(i));
    cases.push_back({"ten_entries_give_the_first_eight_in_order", array_of(ten), first_eight, "", ""});

    // Lengths are 27, 28 and 52 bytes: the first fits, the second loses its 2 and the third keeps
    // just the a that follows the alphabet.
    cases.push_back({"descriptions_cut_at_27_bytes",
                     array_of({demo_json("a", k26 + "1", "L:/a.png"), demo_json("b", k26 + "12", "L:/b.png"),
                               demo_json("c", k26 + k26, "L:/c.png")}),
                     {{"a", k26 + "1", "L:/a.png"}, {"b", k26 + "1", "L:/b.png"}, {"c", k26 + "a", "L:/c.png"}},
                     "",
                     ""});

    /* A two-byte character on bytes 26-27 and a three-byte one on bytes 25-27 would be split by
     * the cut, so they go; one that ends on byte 27 stays. */
    cases.push_back(
        {"cut_never_splits_a_character",
         array_of({demo_json("a", k26 + "\u00e9", "L:/a.png"), demo_json("b", k26.substr(1) + "\u00e9x", "L:/b.png"),
                   demo_json("c", k26.substr(1) + "\u20ac", "L:/c.png"),
                   demo_json("d", k26.substr(2) + "\u20acx", "L:/d.png")}),
         {{"a", k26, "L:/a.png"},
          {"b", k26.substr(1) + "\u00e9", "L:/b.png"},
          {"c", k26.substr(1), "L:/c.png"},
          {"d", k26.substr(2) + "\u20ac", "L:/d.png"}},
         "",
         ""});

    std::string long_exe = "/opt/" + std::string(300, 'x') + "/demo with blanks";
    std::string long_icon = "L:/" + std::string(500, 'i') + ".png";
    cases.push_back({"program_and_icon_kept_whole",
                     array_of({demo_json(long_exe, "Long", long_icon)}),
                     {{long_exe, "Long", long_icon}},
                     "",
                     ""});

    cases.push_back({"empty_array", "[]", {}, "", ""});
    // The object is a valid entry by itself, yet entries are expected only from an array at the
    // root; other valid roots give none and no message.
    cases.push_back({"root_object", json_of(demo(1)), {}, "", ""});
    cases.push_back({"root_string", "\"demo\"", {}, "", ""});
    cases.push_back({"missing_file", std::nullopt, {}, kLoadFailure, ""});
    // The first element is complete, but the array never closes, so nothing of it is kept.
    cases.push_back({"syntax_error", "[" + json_of(demo(1)) + ",", {}, kLoadFailure, ""});
    cases.push_back({"empty_file", "", {}, kLoadFailure, ""});
    /* Deep enough to run the parser out of stack if it ever saw the file. */
    cases.push_back({"nesting_too_deep", std::string(200000, '[') + std::string(200000, ']'), {}, kLoadFailure, ""});
    /* Brackets inside strings, escaped quotes among them, do not count as nesting, and ignored
     * members may nest a little. */
    std::string brackets(100, '[');
    // substr(1) drops the opening brace of the demo object so that its members continue the object
    // begun by hand. The escaped quote before the 100 brackets catches a scan that takes it for
    // the end of the string.
    cases.push_back({"brackets_in_strings_and_nested_extras",
                     array_of({"{\"notes\": \"\\\"" + brackets + "\", \"extra\": " + std::string(20, '[') +
                               std::string(20, ']') + ", " + json_of(demo(1)).substr(1)}),
                     {demo(1)},
                     "",
                     ""});

    // Skipped elements use up places in the limit of eight: demo(7) at index 7 is the last one
    // taken, and demo(8) at index 8 is left out although only two entries were stored.
    cases.push_back(
        {"malformed_elements_skipped_in_place",
         array_of({json_of(demo(0)), "42", "null", "[\"demo\"]", "{\"exe_cmd\": \"x\", \"description\": \"no icon\"}",
                   "{\"exe_cmd\": \"x\", \"description\": 5, \"icon_image\": \"L:/x.png\"}",
                   "{\"exe_cmd\": null, \"description\": \"d\", \"icon_image\": \"L:/x.png\"}", json_of(demo(7)),
                   json_of(demo(8))}),
         {demo(0), demo(7)},
         "",
         skip_line(1) + skip_line(2) + skip_line(3) + skip_line(4) + skip_line(5) + skip_line(6)});

    cases.push_back({"member_as_object_skipped",
                     array_of({"{\"exe_cmd\": {\"path\": \"x\"}, \"description\": \"d\", \"icon_image\": \"L:/x.png\"}",
                               json_of(demo(1))}),
                     {demo(1)},
                     "",
                     skip_line(0)});
    return cases;
}

class CatalogueFile : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueFile, LoadsEntriesAndReports)
{
    const CatalogueCase & c = GetParam();
    LoadResult r = load_catalogue(c.file);
    if(r.skipped) ORVANE_SKIP_UNLESS_CI("no private mount namespace here: " + r.skip_reason);

    EXPECT_EQ(r.entries, c.expected);
    EXPECT_EQ(r.out, c.out);
    /* Nothing else reaches standard error: no GLib warning or critical either. */
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.buttons_untouched);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// in the suite.
INSTANTIATE_TEST_SUITE_P(Trevant, CatalogueFile, ::testing::ValuesIn(catalogue_cases()),
                         [](const auto & info) { return std::string(info.param.name); });

} // namespace
