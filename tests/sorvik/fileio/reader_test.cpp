/*
 * Feeds configuration texts to the catalogue reader and checks the linked list of tools and
 * options it builds, its result code, and the messages it leaves on standard error and in the
 * fault text. The fixture writes each text to one temporary file, reads it into a shared config
 * and frees that config at the end. Because the config outlives a single read, tests that load
 * more than once free it between loads, and the fault tables clear the version by hand. Small
 * builders compose the texts, so that a case shows little more than the part it is about.
 */
#include "fileio_test_support.h"

#include "sorvik/fileio/lb_demo_fileio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

using namespace fileio_test;

namespace {

class ReaderTest : public testing::Test {
protected:
    // Replaces the file's content and reads it into the shared config. It does not free what an
    // earlier call loaded, so a caller must do that before reading again after a success.
    read_outcome read_text(const std::string & text)
    {
        write_file(path_, text);
        config_.cfgfile_path = path_.c_str();
        return read_catalogue(&config_);
    }

    // Also runs after failed reads and after tests that have freed the config themselves, so it
    // depends on a repeated free being harmless, which FreeIsSafeOnEmptyAndRepeatedCalls checks.
    void TearDown() override { lb_demo_fileio_free_cfgfile(&config_); }

    TempDir dir_;
    // Built from dir_, so it must stay declared after it. The config borrows this string's
    // characters as its file path.
    std::string path_ = dir_.file("config.toml");
    // Zeroed, so that the free in TearDown finds null pointers when a test never loaded anything.
    lb_demo_config config_{};
};

TEST_F(ReaderTest, LoadsEveryFieldInFileOrder)
{
    // Five options cover the five type names, the last tool has just the two keys it needs, and
    // unknown_key must be ignored without a message.
    const std::string text =
        header("V1.02.0000", "/var/log/bench") +
        "# comment\n"
        "[[benchmarks]]\n"
        "name = \"cpu-bench\"\nsummary = \"CPU throughput test\"\npath = \"/usr/bin/cpu-bench\"\n"
        "features = \"Long text\"\ntime = \"1 minute\"\n"
        "peripheral = [\"Ethernet\", \"sd card\", 3, \"SD card\", \"eMMC\", \"USB flash\"]\n"
        "filter = \"grep -i score tolv_bench_XXXXXX\"\n"
        "unknown_key = 5\n"
        "[[benchmarks.options]]\nname = \"Threads\"\noption_str = \"-t\"\nuse = true\n"
        "type = \"numerickey\"\noption_text = \"help\"\ncurrent_value = \"4\"\n"
        "[[benchmarks.options]]\nname = \"Mode\"\noption_str = \"--mode=\"\nuse = false\n"
        "type = \"dropdown\"\nvalues_list = [\"fast\", \"full\"]\ncurrent_value = \"full\"\n"
        "[[benchmarks.options]]\nname = \"Verbose\"\nuse = true\ntype = \"none\"\n"
        "[[benchmarks.options]]\nname = \"Fixed\"\nuse = true\ntype = \"label\"\ncurrent_value = \"x\"\n"
        "[[benchmarks.options]]\nname = \"Host\"\nuse = true\ntype = \"ipaddress\"\n"
        "current_value = \"10.0.0.1\"\n"
        "[[benchmarks]]\nname = \"bare\"\npath = \"b\"\n";
    const read_outcome outcome = read_text(text);
    ASSERT_EQ(outcome.result, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_STREQ(config_.version, "V1.02.0000");
    EXPECT_STREQ(config_.log_path, "/var/log/bench");

    const lb_demo_bench_info * cpu = config_.bench_list;
    ASSERT_NE(cpu, nullptr);
    EXPECT_STREQ(cpu->name, "cpu-bench");
    EXPECT_STREQ(cpu->summary, "CPU throughput test");
    EXPECT_STREQ(cpu->path, "/usr/bin/cpu-bench");
    EXPECT_STREQ(cpu->features, "Long text");
    EXPECT_STREQ(cpu->time, "1 minute");
    // Six list elements give four bits: "sd card" and "SD card" set the same one, as case does not
    // matter there, and the integer 3 is skipped without a fault.
    EXPECT_EQ(cpu->peripheral, LB_DEMO_PERIPHERAL_ETHERNET | LB_DEMO_PERIPHERAL_SD_CARD | LB_DEMO_PERIPHERAL_EMMC |
                                   LB_DEMO_PERIPHERAL_USB_FLASH);
    EXPECT_STREQ(cpu->filter, "grep -i score tolv_bench_XXXXXX");
    EXPECT_EQ(cpu->save_requested, 0);
    EXPECT_EQ(cpu->result_path, nullptr);

    const char * names[] = {"Threads", "Mode", "Verbose", "Fixed", "Host"};
    // Type codes in file order: numerickey 3, dropdown 2, none 0, label 1, ipaddress 4. "Verbose"
    // has no current_value, which a "none" option may omit, and reads as an empty string.
    const int32_t types[] = {3, 2, 0, 1, 4};
    const char * values[] = {"4", "full", "", "x", "10.0.0.1"};
    const lb_demo_option_info * option = cpu->options;
    for(int i = 0; i < 5; ++i, option = option->next) {
        ASSERT_NE(option, nullptr);
        EXPECT_STREQ(option->name, names[i]);
        EXPECT_EQ(option->type, types[i]);
        EXPECT_STREQ(option->current_value, values[i]);
        EXPECT_EQ(option->bench, cpu);
        EXPECT_EQ(option->modified, 0u);
    }
    // Five steps must end exactly at the list's null, so a surplus option would fail here.
    EXPECT_EQ(option, nullptr);
    const lb_demo_option_info * threads = cpu->options;
    EXPECT_STREQ(threads->option_str, "-t");
    EXPECT_EQ(threads->use, 1);
    EXPECT_STREQ(threads->option_text, "help");
    EXPECT_EQ(threads->values_list[0], nullptr); /* only dropdowns keep a list */
    const lb_demo_option_info * mode = threads->next;
    EXPECT_EQ(mode->use, 0);
    EXPECT_STREQ(mode->values_list[0], "fast");
    EXPECT_STREQ(mode->values_list[1], "full");
    EXPECT_EQ(mode->values_list[2], nullptr);
    EXPECT_STREQ(mode->next->option_str, "");

    const lb_demo_bench_info * bare = cpu->next;
    ASSERT_NE(bare, nullptr);
    // Absent keys show in two ways: summary and time become empty strings, while features and
    // filter stay null, so code that uses the latter two must test for null first.
    EXPECT_STREQ(bare->summary, "");
    EXPECT_STREQ(bare->time, "");
    EXPECT_EQ(bare->features, nullptr);
    EXPECT_EQ(bare->filter, nullptr);
    EXPECT_EQ(bare->peripheral, 0u);
    EXPECT_EQ(bare->options, nullptr);
    EXPECT_EQ(bare->next, nullptr);
}

TEST_F(ReaderTest, EmptyBenchmarkArrayGivesAnEmptyCatalogue)
{
    // An empty array is present and valid, unlike a missing benchmarks key, which the fault table
    // expects to fail.
    const read_outcome outcome = read_text(header() + "benchmarks = []\n");
    EXPECT_EQ(outcome.result, 0) << outcome.err;
    EXPECT_EQ(config_.bench_list, nullptr);
    EXPECT_STREQ(config_.log_path, "/tmp/logs");
}

TEST_F(ReaderTest, NonStringListElementLeavesAGapAndIsNotAChoice)
{
    const read_outcome outcome =
        read_text(header() + tool("t", "",
                                  "[[benchmarks.options]]\nname = \"o\"\nuse = true\ntype = \"dropdown\"\n"
                                  "values_list = [\"a\", 7, \"b\", \"\"]\ncurrent_value = \"a\"\n"));
    ASSERT_EQ(outcome.result, 0) << outcome.err;
    // Elements keep their positions: the 7 at index 1 becomes null and "b" stays at index 2. A
    // null slot therefore does not prove that the list has ended. An empty string is kept as an
    // element.
    const lb_demo_option_info * option = config_.bench_list->options;
    EXPECT_STREQ(option->values_list[0], "a");
    EXPECT_EQ(option->values_list[1], nullptr);
    EXPECT_STREQ(option->values_list[2], "b");
    EXPECT_STREQ(option->values_list[3], "");
}

TEST_F(ReaderTest, AcceptsVersionsThatContainTheProgramVersion)
{
    // The text "1.02" may stand anywhere after the leading letter and digit: in "V11.02.000" it
    // starts at the third character, in "V9-1.02-xy" at the fourth. The leading letter may be
    // lower case.
    for(const char * version : {"V11.02.000", "v1.02.0000", "V1.02.00000001", "V9-1.02-xy"}) {
        const read_outcome outcome = read_text(header(version) + "benchmarks = []\n");
        EXPECT_EQ(outcome.result, 0) << version << ": " << outcome.err;
        EXPECT_STREQ(config_.version, version);
        // Each round loads a log path, which must be released before the next read replaces it.
        lb_demo_fileio_free_cfgfile(&config_);
    }
}

TEST_F(ReaderTest, NullPathFailsSilently)
{
    config_.cfgfile_path = nullptr;
    const read_outcome outcome = read_catalogue(&config_);
    // A null path gives 1 and no message, while a file that cannot be opened gives -1 and one
    // message.
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.err, "");
}

TEST_F(ReaderTest, MissingFileFailsWithoutTouchingTheCatalogue)
{
    config_.cfgfile_path = path_.c_str();
    // A marker that any write to the version would destroy: it must survive, because opening fails
    // before anything is stored.
    std::strcpy(config_.version, "kept");
    const read_outcome outcome = read_catalogue(&config_);
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.err, "ERROR!! fopen() failed.\n");
    EXPECT_STREQ(config_.version, "kept");
}

TEST_F(ReaderTest, SyntaxErrorNamesLineAndColumn)
{
    const read_outcome outcome = read_text(header() + "\nbroken = = 1\n");
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.err.rfind("ERROR!! toml_parse_file() failed.\n\tline 4, column ", 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.err.back(), '\n');
    // Two newlines mean the message and its position, with no further line of the kind that other
    // faults add.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 2);
    // The whole file is parsed before any field is stored, so the valid log_path above the error
    // must not be kept.
    EXPECT_EQ(config_.log_path, nullptr);
}

// One broken text with the result and the first line of standard error it must cause. The line
// that places the fault is checked apart from the table.
struct fault_case {
    const char * title;
    std::string text;
    int result;
    std::string message;
};

// The default current value "a" matches the default element of values_of, so a case that changes
// one of the two breaks just the rule it is about.
std::string dropdown(const std::string & values, const std::string & value_line = "current_value = \"a\"\n")
{
    return "[[benchmarks.options]]\nname = \"o\"\nuse = true\ntype = \"dropdown\"\n" + values + value_line;
}

// Supplies just the table header and the name; the caller adds use, type and whatever the case
// needs, or leaves one out to provoke its fault.
std::string option_with(const std::string & lines)
{
    return "[[benchmarks.options]]\nname = \"o\"\n" + lines;
}

// Repeats one value: values_of(2) gives values_list = ["a", "a"], with the comma put before each
// element but the first.
std::string values_of(int count, const std::string & value = "a")
{
    std::string list = "values_list = [";
    for(int i = 0; i < count; ++i) {
        list += (i != 0 ? ", \"" : "\"") + value + "\"";
    }
    return list + "]\n";
}

std::vector<fault_case> fault_cases()
{
    const std::string ok_tool = tool("t");
    // Counts and lengths here lie one step outside the accepted range: 257 tools, 17 options or
    // values, names of 80 characters, versions of 8 and 16. Where a text breaks two rules, the
    // earlier check decides: "version not a string" also lacks benchmarks, yet the version is
    // reported. The dropdown with an empty current value lists "" as a choice, so its length is
    // refused, not its absence from the list. Result -1 belongs to a version that was read but not
    // accepted; the other faults give 1.
    return {
        {"version missing", "log_path = \"/l\"\nbenchmarks = []\n", 1, "ERROR!! failed to read version.\n"},
        {"version not a string", "version = 1.02\nlog_path = \"/l\"\n", 1, "ERROR!! failed to read version.\n"},
        {"version of 8", header("V1.02.00") + ok_tool, 1, "ERROR!! detected illegal length in version.\n"},
        {"version of 16", header("V1.02.0000000000") + ok_tool, 1, "ERROR!! detected illegal length in version.\n"},
        {"version without V", header("1.02.00000") + ok_tool, -1, "ERROR!! detected illegal version number.\n"},
        {"version without digit", header("Vx1.02.0000") + ok_tool, -1, "ERROR!! detected illegal version number.\n"},
        {"other version", header("V1.03.0000") + ok_tool, -1,
         "ERROR!! version number in the configuration file is different from the demo version.\n"},
        {"log_path missing", "version = \"V1.02.0000\"\n" + ok_tool, 1, "ERROR!! failed to read log_path.\n"},
        {"log_path empty", header("V1.02.0000", "") + ok_tool, 1, "ERROR!! detected illegal length in log_path.\n"},
        {"no benchmarks", header(), 1, "ERROR!! [[benchmarks]] was not detected.\n"},
        {"benchmarks as one table", header() + "[benchmarks]\nname = \"t\"\n", 1,
         "ERROR!! [[benchmarks]] was not detected.\n"},
        {"257 tools", header() + repeat(ok_tool, 257), 1, "ERROR!! detected illegal number of tools were detected.\n"},
        {"tool not a table", header() + "benchmarks = [\"t\"]\n", 1, "ERROR!! toml_table_at() failed.\n"},
        {"tool name missing", header() + "[[benchmarks]]\npath = \"p\"\n", 1, "ERROR!! failed to read name.\n"},
        {"tool name of 80", header() + tool(std::string(80, 'n')), 1, "ERROR!! detected illegal length in name.\n"},
        {"empty summary", header() + tool("t", "summary = \"\"\n"), 1, "ERROR!! detected illegal length in summary.\n"},
        {"path missing", header() + "[[benchmarks]]\nname = \"t\"\n", 1, "ERROR!! failed to read path.\n"},
        {"empty time", header() + tool("t", "time = \"\"\n"), 1, "ERROR!! detected illegal length in time.\n"},
        {"empty features", header() + tool("t", "features = \"\"\n"), 1,
         "ERROR!! detected illegal length in features.\n"},
        {"empty filter", header() + tool("t", "filter = \"\"\n"), 1, "ERROR!! detected illegal length in filter.\n"},
        {"17 options", header() + tool("t", "", repeat(numeric_option("o"), 17)), 1,
         "ERROR!! detected illegal number of options were detected.\n"},
        {"option not a table", header() + tool("t", "options = [1]\n"), 1, "ERROR!! toml_table_at() failed.\n"},
        {"option name missing", header() + tool("t", "", "[[benchmarks.options]]\nuse = true\ntype = \"none\"\n"), 1,
         "ERROR!! failed to read name.\n"},
        {"empty option_str", header() + tool("t", "", option_with("option_str = \"\"\nuse = true\ntype = \"none\"\n")),
         1, "ERROR!! detected illegal length in option_str.\n"},
        {"use missing", header() + tool("t", "", option_with("type = \"none\"\n")), 1, "ERROR!! failed to read use.\n"},
        {"use as a string", header() + tool("t", "", option_with("use = \"true\"\ntype = \"none\"\n")), 1,
         "ERROR!! failed to read use.\n"},
        {"type missing", header() + tool("t", "", option_with("use = true\n")), 1, "ERROR!! failed to read type.\n"},
        {"type capitalised", header() + tool("t", "", option_with("use = true\ntype = \"Dropdown\"\n")), 1,
         "ERROR!! unexpected value 'Dropdown' was detected.\n"},
        {"option_text of 320",
         header() + tool("t", "",
                         option_with("use = true\ntype = \"none\"\noption_text = \"" + std::string(320, 'x') + "\"\n")),
         1, "ERROR!! detected illegal length in option_text.\n"},
        {"dropdown without list", header() + tool("t", "", dropdown("")), 1,
         "ERROR!! a list of values was not detected.\n"},
        {"dropdown list not an array", header() + tool("t", "", dropdown("values_list = \"a\"\n")), 1,
         "ERROR!! a list of values was not detected.\n"},
        {"17 values", header() + tool("t", "", dropdown(values_of(17))), 1,
         "ERROR!! detected illegal number of values were detected.\n"},
        {"value of 80", header() + tool("t", "", dropdown(values_of(1, std::string(80, 'v')))), 1,
         "ERROR!! detected illegal length at " + std::string(80, 'v') + ".\n"},
        {"value not in list", header() + tool("t", "", dropdown(values_of(2, "b"))), 1,
         "ERROR!! the current value does not exist in the list.\n"},
        {"empty current value of a dropdown",
         header() + tool("t", "", dropdown("values_list = [\"\"]\n", "current_value = \"\"\n")), 1,
         "ERROR!! detected illegal length in current_value.\n"},
        {"label without value", header() + tool("t", "", option_with("use = true\ntype = \"label\"\n")), 1,
         "ERROR!! failed to read current_value.\n"},
        {"numeric value as integer",
         header() + tool("t", "", option_with("use = true\ntype = \"numerickey\"\ncurrent_value = 4\n")), 1,
         "ERROR!! failed to read current_value.\n"},
        {"fault in a later tool", header() + tool("good", "", numeric_option("x")) + tool("bad", "time = \"\"\n"), 1,
         "ERROR!! detected illegal length in time.\n"},
    };
}

/* The fault's own line, then one line that says where it is. */
void expect_fault_then_place(const std::string & err, const std::string & message)
{
    EXPECT_EQ(err.substr(0, message.size()), message);
    // The length is tested first because substr throws when its start lies beyond the end. A
    // message that is too short then fails as an empty place instead.
    const std::string place = err.size() > message.size() ? err.substr(message.size()) : "";
    EXPECT_EQ(place.rfind("ERROR!! The fault is ", 0), 0u) << err;
    EXPECT_EQ(std::count(place.begin(), place.end(), '\n'), 1) << err;
}

TEST_F(ReaderTest, EachFaultHasItsMessageAndResultAndEmptiesTheCatalogue)
{
    for(const fault_case & fault : fault_cases()) {
        SCOPED_TRACE(fault.title);
        const read_outcome outcome = read_text(fault.text);
        EXPECT_EQ(outcome.result, fault.result);
        expect_fault_then_place(outcome.err, fault.message);
        // Holds for a fault in a later tool as well: the valid tool before it must be released
        // too, not left as a partial catalogue. Nothing remains to be freed between rounds.
        EXPECT_EQ(config_.log_path, nullptr);
        EXPECT_EQ(config_.bench_list, nullptr);
        // Cleared by hand so that a version stored in this round cannot carry over into the next.
        std::memset(config_.version, 0, sizeof config_.version);
    }
}

TEST_F(ReaderTest, FaultIsPlacedByToolOptionKeyAndLine)
{
    struct place_case {
        const char * title;
        std::string text;
        std::string place; /* "@" stands for the file's path */
    };
    const std::string two_tools = header() + tool("first") +
                                  "[[benchmarks]]\nname = \"sysbench-cpu\"\npath = \"sysbench\"\n"
                                  "  [[benchmarks.options]]\n  name = \"Threads\"\n  use = true\n  type = \"none\"\n"
                                  "  [[benchmarks.options]]\n  name = \"Prime limit\"\n  use = true\n"
                                  "  type = \"numerickey\"\n";
    const std::vector<place_case> cases = {
        {"value written as a number", two_tools + "  current_value = 4\n",
         "at line 17 of @: tool 2 (sysbench-cpu), option 2 (Prime limit), key current_value."},
        {"missing key: its table's header", two_tools,
         "at line 13 of @: tool 2 (sysbench-cpu), option 2 (Prime limit), key current_value."},
        {"tool without a name", header() + "[[benchmarks]]\npath = \"p\"\n", "at line 3 of @: tool 1, key name."},
        {"top-level key", header("V1.03.0000") + tool("t"), "at line 1 of @: key version."},
        {"absent top-level key", "log_path = \"/l\"\nbenchmarks = []\n", "in @: key version."},
        {"a value too long", header() + tool("t", "", dropdown("values_list = [\"" + std::string(80, 'v') + "\"]\n")),
         "at line 10 of @: tool 1 (t), option 1 (o), key values_list."},
        {"a header inside a multi-line string is text",
         header() + tool("t", "features = \"\"\"\n[[benchmarks]]\nname = \"x\"\n\"\"\"\ntime = \"\"\n"),
         "at line 10 of @: tool 1 (t), key time."},
        {"a later tool", header() + tool("good") + tool("bad", "time = \"\"\n"),
         "at line 9 of @: tool 2 (bad), key time."},
    };
    for(const place_case & c : cases) {
        SCOPED_TRACE(c.title);
        const read_outcome outcome = read_text(c.text);
        EXPECT_NE(outcome.result, 0);
        std::string place = c.place;
        // The temporary folder's name is known only at run time, so the path is filled in here.
        place.replace(place.find('@'), 1, path_);
        EXPECT_EQ(outcome.err.substr(outcome.err.find("ERROR!! The fault is ")), "ERROR!! The fault is " + place + "\n")
            << outcome.err;
        // The stored fault text is the same sentence without the "ERROR!! " prefix and the
        // newline.
        EXPECT_EQ(std::string(lb_demo_fileio_read_fault()), "The fault is " + place);
        std::memset(config_.version, 0, sizeof config_.version);
    }
    /* A syntax error has its line and column from the parser; a file that cannot be opened, the
     * system's reason; neither adds a line to standard error. */
    EXPECT_EQ(std::string(lb_demo_fileio_read_fault()).empty(), false);
    read_text(header() + "\nbroken = = 1\n");
    EXPECT_EQ(std::string(lb_demo_fileio_read_fault()).rfind(path_ + ": line 4, column ", 0), 0u)
        << lb_demo_fileio_read_fault();
    // Only the file goes; the config still points to its path. The next read calls read_catalogue
    // directly, since read_text would create the file again.
    std::remove(path_.c_str());
    const read_outcome missing = read_catalogue(&config_);
    EXPECT_EQ(missing.err, "ERROR!! fopen() failed.\n");
    EXPECT_EQ(std::string(lb_demo_fileio_read_fault()), path_ + ": No such file or directory.");
    EXPECT_EQ(read_text(header() + tool("t")).result, 0);
    // A successful read must empty the fault text, or a caller would see the reason of an earlier
    // failure.
    EXPECT_STREQ(lb_demo_fileio_read_fault(), "");
}

// One string whose length is limited: the function builds a complete file around a string of the
// wanted length, and max is the longest length accepted.
struct limit_case {
    const char * title;
    std::function<std::string(int)> text_with_length; /* a file whose checked string has this length */
    int max;
    const char * key;
};

TEST_F(ReaderTest, LengthLimitsAreInclusive)
{
    // The version builder starts from the five characters "V1.02", so it needs a length of at
    // least 5; 15 gives ten zeros after it. The numeric option shows that such a value is limited
    // as text: 79 nines are accepted, 80 are not.
    const std::vector<limit_case> limits = {
        {"version", [](int n) { return header("V1.02" + std::string(n - 5, '0')) + tool("t"); }, 15, "version"},
        {"log_path", [](int n) { return header("V1.02.0000", std::string(n, 'l')) + tool("t"); }, 3968, "log_path"},
        {"name", [](int n) { return header() + tool(std::string(n, 'n')); }, 79, "name"},
        {"path",
         [](int n) { return header() + "[[benchmarks]]\nname = \"t\"\npath = \"" + std::string(n, 'p') + "\"\n"; },
         4095, "path"},
        {"features", [](int n) { return header() + tool("t", "features = \"" + std::string(n, 'f') + "\"\n"); }, 1600,
         "features"},
        {"filter", [](int n) { return header() + tool("t", "filter = \"" + std::string(n, 'f') + "\"\n"); }, 1600,
         "filter"},
        {"option_text",
         [](int n) {
             return header() +
                    tool("t", "",
                         option_with("use = true\ntype = \"none\"\noption_text = \"" + std::string(n, 'x') + "\"\n"));
         },
         319, "option_text"},
        {"current_value", [](int n) { return header() + tool("t", "", numeric_option("o", std::string(n, '9'))); }, 79,
         "current_value"},
    };
    for(const limit_case & limit : limits) {
        SCOPED_TRACE(limit.title);
        read_outcome outcome = read_text(limit.text_with_length(limit.max));
        EXPECT_EQ(outcome.result, 0) << outcome.err;
        // The accepted file left a catalogue behind, which must go before the read that is one
        // character longer. That read fails and leaves nothing to free.
        lb_demo_fileio_free_cfgfile(&config_);
        outcome = read_text(limit.text_with_length(limit.max + 1));
        EXPECT_EQ(outcome.result, 1);
        expect_fault_then_place(outcome.err, std::string("ERROR!! detected illegal length in ") + limit.key + ".\n");
    }
    /* The shortest accepted version has nine characters. */
    EXPECT_EQ(read_text(header("V1.02.000") + tool("t")).result, 0);
}

TEST_F(ReaderTest, LoadsTheLargestCatalogue)
{
    // 256 tools with 16 options of 16 values each, the highest counts accepted; the fault table
    // holds the cases with one more.
    const read_outcome outcome = read_text(catalogue_at_limits(256, 16, 16));
    ASSERT_EQ(outcome.result, 0) << outcome.err;
    int tools = 0;
    // The counter rises together with the list pointer, so the names must run from tool-0 to
    // tool-255, which proves the order as well as the count.
    for(const lb_demo_bench_info * bench = config_.bench_list; bench != nullptr; bench = bench->next, ++tools) {
        EXPECT_EQ(bench->name, "tool-" + std::to_string(tools));
        int options = 0;
        for(const lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
            ++options;
            // Index 15 is the sixteenth value, so a list cut short by one would show here.
            EXPECT_STREQ(option->values_list[15], "value-15");
        }
        EXPECT_EQ(options, 16);
    }
    EXPECT_EQ(tools, 256);
}

TEST_F(ReaderTest, FreeIsSafeOnEmptyAndRepeatedCalls)
{
    // Here the config has never been filled. The calls after it cover a loaded one, one that was
    // just freed, and no config at all.
    lb_demo_fileio_free_cfgfile(&config_);
    ASSERT_EQ(read_text(catalogue_at_limits(3, 2, 2)).result, 0);
    lb_demo_fileio_free_cfgfile(&config_);
    EXPECT_EQ(config_.bench_list, nullptr);
    EXPECT_EQ(config_.log_path, nullptr);
    lb_demo_fileio_free_cfgfile(&config_); /* a second release must find nothing to free */
    lb_demo_fileio_free_cfgfile(nullptr);
}

TEST_F(ReaderTest, FreeReleasesRuntimeStrings)
{
    ASSERT_EQ(read_text(catalogue_at_limits(1, 1, 1)).result, 0);
    /* The runner attaches these later; the leak checker fails the test if free forgets them. */
    config_.bench_list->result_path = strdup("/tmp/tolv_bench_abcdef");
    config_.bench_list->argv_buf = static_cast<char *>(calloc(1, 6556));
    lb_demo_fileio_free_cfgfile(&config_);
    EXPECT_EQ(config_.bench_list, nullptr);
}

TEST_F(ReaderTest, ReadsTheShippedSampleCatalogue)
{
    // Reads the sample in the source tree itself, not a copy, so a change to that file or to the
    // reader that makes them disagree fails here.
    config_.cfgfile_path = ORVANE_SOURCE_DIR "/data/sorvik/tolv_bench_config.toml";
    const read_outcome outcome = read_catalogue(&config_);
    ASSERT_EQ(outcome.result, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    uint64_t peripherals = 0;
    // One flag for each type code from 0 to 4, used as an index below. The flags gather over the
    // whole catalogue, so no single tool has to show every type.
    bool types_seen[5] = {};
    bool has_filter = false;
    for(const lb_demo_bench_info * bench = config_.bench_list; bench != nullptr; bench = bench->next) {
        peripherals |= bench->peripheral;
        // The filter is null for a tool without one, so it is tested before strstr. Once true, the
        // flag stays true for the tools that follow.
        has_filter = has_filter || (bench->filter != nullptr && std::strstr(bench->filter, "tolv_bench_XXXXXX"));
        for(const lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
            types_seen[option->type] = true;
        }
    }
    EXPECT_NE(peripherals, 0u);
    EXPECT_TRUE(has_filter);
    for(bool seen : types_seen) {
        EXPECT_TRUE(seen);
    }
}

TEST_F(ReaderTest, DamagedFilesFailCleanlyOrLoad)
{
    /* Byte-level damage to a realistic file: every outcome is a load or a reported failure that
     * leaves nothing behind (the sanitizers catch the rest). */
    const std::string sample = catalogue_at_limits(3, 3, 3) + tool("x", "peripheral = [\"eMMC\"]\n");
    // Mostly characters with a meaning in TOML, plus a zero byte and two bytes that are not valid
    // UTF-8 on their own. The list has no terminating zero, so sizeof gives exactly its 16
    // elements.
    const char noise[] = {'[', ']', '{', '}', '"', '\'', '=', '.', '\n', '\0', '\\', '#', ',', 'a', '\xff', '\xc3'};
    // A fixed seed gives the same 300 damaged texts on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, the lowest one simply alternating, and
        // the small remainders taken below would follow that pattern. Dropping eight bits avoids
        // it.
        return seed >> 8;
    };
    for(int round = 0; round < 300; ++round) {
        std::string damaged = sample;
        // One to four edits, each applied to the result of the one before. At most 32 bytes can be
        // erased, so the text never becomes empty and the remainder by its size stays defined.
        const int edits = 1 + static_cast<int>(next() % 4);
        for(int e = 0; e < edits; ++e) {
            const size_t at = next() % damaged.size();
            switch(next() % 3) {
                case 0:
                    damaged[at] = noise[next() % sizeof noise];
                    break;
                case 1:
                    // Removes one to eight bytes; erase stops at the end of the text when fewer
                    // are left.
                    damaged.erase(at, 1 + next() % 8);
                    break;
                default:
                    damaged.insert(at, 1, noise[next() % sizeof noise]);
                    break;
            }
        }
        const read_outcome outcome = read_text(damaged);
        // A load is accepted without looking at its content, since an edit inside a quoted string,
        // for example, can leave a valid file. A failure must be reported and must leave no
        // partial catalogue.
        if(outcome.result != 0) {
            EXPECT_EQ(outcome.err.rfind("ERROR!! ", 0), 0u) << outcome.err;
            EXPECT_EQ(config_.bench_list, nullptr);
            EXPECT_EQ(config_.log_path, nullptr);
        }
        // Releases a catalogue that did load; after a failure there is nothing to release and the
        // call does no harm.
        lb_demo_fileio_free_cfgfile(&config_);
    }
}

} // namespace
