/*
 * Pins down the behaviour callers rely on from the TOML adapter: typed lookups, ownership of
 * returned strings, error positions, and limits on nesting and raw bytes. Most tests feed text
 * through parsed, which reads it as a stream, keeps the root or the error, and frees the tree at
 * scope end. Refusals are paired with close neighbours that must still parse, so a check that
 * becomes too strict fails as surely as one that becomes too loose. The last tests call the parse
 * functions directly to cover null arguments, failing reads and small error buffers.
 */
#include "toml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

/* A parsed document that releases itself; text is parsed as a stream like a file is. */
class parsed {
public:
    // The text goes in with its size, so a NUL byte inside it reaches the parser instead of ending
    // the input. The stream is closed right after parsing, so lookups on the tree must work
    // without it.
    explicit parsed(const std::string & text)
    {
        FILE * stream = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
        if(text.empty()) {
            stream = std::tmpfile();
        }
        root_ = toml_parse_file(stream, error_, sizeof error_);
        std::fclose(stream);
    }
    // Also runs after a refused document, when root_ is null; toml_free accepts that.
    ~parsed() { toml_free(root_); }
    parsed(const parsed &) = delete;
    parsed & operator=(const parsed &) = delete;

    toml_table_t * root() const { return root_; }
    std::string error() const { return error_; }

private:
    toml_table_t * root_ = nullptr;
    // Starts zeroed, so error() gives an empty string when the parser writes nothing.
    char error_[200] = {};
};

std::string take_string(toml_datum_t datum)
{
    if(!datum.ok) {
        return "<none>";
    }
    std::string text = datum.u.s;
    std::free(datum.u.s);
    return text;
}

TEST(TomlAdapter, ReadsStringsBooleansArraysAndTables)
{
    parsed doc("title = \"a \\\"q\\\" \\u00e9\"\nflag = false\nlit = 'C:\\path'\n"
               "[[items]]\nname = \"one\"\nlist = [\"x\", 2, \"z\"]\n"
               "[[items]]\nname = \"two\"\n[[items.sub]]\nk = true\n");
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "title")), "a \"q\" \xc3\xa9");
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "lit")), "C:\\path");
    toml_datum_t flag = toml_bool_in(doc.root(), "flag");
    EXPECT_EQ(flag.ok, 1);
    EXPECT_EQ(flag.u.b, 0);

    toml_array_t * items = toml_array_in(doc.root(), "items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(toml_array_nelem(items), 2);
    EXPECT_EQ(toml_array_in(doc.root(), "items"), items); // handles are stable
    toml_table_t * first = toml_table_at(items, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(take_string(toml_string_in(first, "name")), "one");
    toml_array_t * list = toml_array_in(first, "list");
    EXPECT_EQ(toml_array_nelem(list), 3);
    EXPECT_EQ(take_string(toml_string_at(list, 0)), "x");
    // Element 1 is the integer 2: it counts towards the length of 3 but is not handed out as a
    // string.
    EXPECT_EQ(take_string(toml_string_at(list, 1)), "<none>");
    EXPECT_EQ(take_string(toml_string_at(list, 2)), "z");
    toml_table_t * second = toml_table_at(items, 1);
    // [[items.sub]] belongs to the latest items element, so it is looked up under the second one.
    toml_table_t * sub = toml_table_at(toml_array_in(second, "sub"), 0);
    EXPECT_EQ(toml_bool_in(sub, "k").u.b, 1);
}

// A lookup that misses, by type, name, index or null handle, must answer with ok 0, a null pointer
// or a count of 0, so callers can chain lookups without checking each step.
TEST(TomlAdapter, WrongTypesAndMissingKeysAreNotOk)
{
    parsed doc("s = \"text\"\nb = true\nn = 4\narr = [1]\n[t]\nx = 1\n");
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    EXPECT_EQ(toml_string_in(doc.root(), "n").ok, 0);
    EXPECT_EQ(toml_string_in(doc.root(), "b").ok, 0);
    EXPECT_EQ(toml_string_in(doc.root(), "missing").ok, 0);
    EXPECT_EQ(toml_bool_in(doc.root(), "s").ok, 0);
    EXPECT_EQ(toml_array_in(doc.root(), "t"), nullptr);
    EXPECT_EQ(toml_array_in(doc.root(), "s"), nullptr);
    EXPECT_EQ(toml_table_in(doc.root(), "arr"), nullptr);
    toml_array_t * arr = toml_array_in(doc.root(), "arr");
    // Index 0 exists but holds an integer; 1 is just past the end and -1 before the start.
    EXPECT_EQ(toml_table_at(arr, 0), nullptr);
    EXPECT_EQ(toml_table_at(arr, 1), nullptr);
    EXPECT_EQ(toml_table_at(arr, -1), nullptr);
    EXPECT_EQ(toml_string_at(arr, 5).ok, 0);
    EXPECT_EQ(toml_array_nelem(nullptr), 0);
    EXPECT_EQ(toml_string_in(nullptr, "s").ok, 0);
    EXPECT_EQ(toml_table_at(nullptr, 0), nullptr);
    toml_free(nullptr);
    toml_free(toml_table_in(doc.root(), "t")); // not a root: ignored, the tree stays usable
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "s")), "text");
}

// The datum carries no length, so a C string of this value would silently read as "ab". The
// document itself is accepted; only the lookup reports failure.
TEST(TomlAdapter, EscapedNulIsNotHandedOutAsACutString)
{
    parsed doc("s = \"ab\\u0000cd\"\n");
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    EXPECT_EQ(toml_string_in(doc.root(), "s").ok, 0);
}

// Wraps core in depth pairs: "[", "]", 3 and an empty core give [[[]]].
std::string nested(const std::string & open, const std::string & close, int depth, const std::string & core)
{
    std::string text;
    for(int i = 0; i < depth; ++i) {
        text += open;
    }
    text += core;
    for(int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// Makes a key of the given number of parts: 3 gives a.a.a.
std::string dotted(int parts)
{
    std::string key = "a";
    for(int i = 1; i < parts; ++i) {
        key += ".a";
    }
    return key;
}

struct broken_case {
    const char * title;
    // A std::string rather than a pointer, because one case holds a NUL byte and others are
    // generated.
    std::string text;
    const char * line_column; /* start of the error text */
};

TEST(TomlAdapter, BrokenInputGivesOneLineErrorWithPosition)
{
    // The deep cases must come back as ordinary errors, not exhaust the stack. The last two add up
    // levels that are acceptable apart: a header and a key of 200 parts each, and 200 inline
    // tables with 50-part keys. The NUL case gives its length explicitly because a plain literal
    // would end at that byte.
    const broken_case cases[] = {
        {"syntax", "a = 1\nb = \n", "line 2, column "},
        {"duplicate key", "a = 1\na = 2\n", "line 2, column "},
        {"invalid UTF-8", "a = \"\xff\xfe\"\n", "line 1, column "},
        {"NUL byte", std::string("a = 1\nb = \"x\0y\"\n", 14), "line 2, column "},
        {"unterminated string", "a = \"open\n", "line 1, column "},
        {"header key starting with a brace", "a = 1\n[[}x]]\n", "line 2, column "},
        {"table header starting with a brace", "[}x]\n", "line 1, column "},
        {"deep arrays", std::string("x = ") + nested("[", "]", 100000, ""), "line 1, column "},
        {"deep inline tables", std::string("x = ") + nested("{a=", "}", 100000, "1"), "line 1, column "},
        {"deep dotted key", dotted(200000) + " = 1\n", "line 1, column "},
        {"deep header", std::string("\n[") + dotted(200000) + "]\n", "line 2, column "},
        {"deep array-of-tables header", std::string("[[") + dotted(200000) + "]]\n", "line 1, column "},
        {"header plus key", std::string("[") + dotted(200) + std::string("]\n") + dotted(200) + " = 1\n",
         "line 2, column "},
        {"inline tables of dotted keys",
         std::string("x = ") + nested(std::string("{") + dotted(50) + "=", "}", 200, "1"), "line 1, column "},
    };
    for(const broken_case & c : cases) {
        SCOPED_TRACE(c.title);
        parsed doc(c.text);
        EXPECT_EQ(doc.root(), nullptr);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(doc.error().rfind(c.line_column, 0), 0u) << doc.error();
        EXPECT_EQ(doc.error().find('\n'), std::string::npos);
        // A one-digit column with its colon and space takes 3 characters, so anything longer
        // carries an actual message.
        EXPECT_GT(doc.error().size(), std::strlen(c.line_column) + 3);
    }
}

// Compares the whole error, so the column is pinned too. Columns count from 1 and point at the
// refused character: in the first case the six characters before it give column 7. After a stray
// backslash it is the following character that is reported, column 9 rather than 8.
TEST(TomlAdapter, BytesTheParserIsNotSafeOnAreRefusedBeforeParsing)
{
    struct screened_case {
        std::string text;
        std::string error;
    };
    const std::string outside = "a non-ASCII character is only allowed in strings and comments";
    // The closing cases check that the screening agrees with the parser on where strings end.
    // After '''x''''' the last two quotes still belong to the string, so the character at column
    // 14 is outside it and must be refused.
    const screened_case cases[] = {
        {"use = \xc3\xac\n", "line 1, column 7: " + outside},
        {std::string("[\0]\n", 4), "line 1, column 2: a NUL character is not allowed"},
        {"a = 1\n\xc3\xa9t\xc3\xa9 = 2\n", "line 2, column 1: " + outside},
        {"a = \"x\" \xe2\x80\x83# wide space\n", "line 1, column 9: " + outside},
        {"a = \"x\x01y\"\n", "line 1, column 7: a control character other than tab is not allowed"},
        {"# bell \x07\n", "line 1, column 8: a control character other than tab is not allowed"},
        {"a = 1\rb = 2\n", "line 1, column 6: a carriage return must be followed by a line feed"},
        {"s = '''\nok\n''' \xc2\xa0\n", "line 3, column 5: " + outside},
        {"s = \"\"\"\\\xc2\xa7\"\"\"\n", "line 1, column 9: a backslash must begin an escape sequence"},
        /* The parser reads a number on through a quote glued to it. */
        {"a = 1\"\xc2\xa7\"\n", "line 1, column 7: " + outside},
        {"a = [1979-05-27 07:32:00'\xd0\x96']\n", "line 1, column 26: " + outside},
        /* Quotes past a multi-line string's closer: the fourth and fifth are its own. */
        {"s = \"\"\"\\\"\n\"\"\"\"\xef\xbb\xbb = 1\n", "line 2, column 5: " + outside},
        {"s = '''x'''''\xc2\xa7\n", "line 1, column 14: " + outside},
    };
    for(const screened_case & c : cases) {
        parsed doc(c.text);
        EXPECT_EQ(doc.root(), nullptr);
        EXPECT_EQ(doc.error(), c.error);
    }
}

TEST(TomlAdapter, NonAsciiInStringsCommentsAndQuotedKeysStillParses)
{
    // The literal is split after \xbc because a hex escape takes in every hex digit that follows,
    // and the next letter is f.
    const std::string text = "# Pr\xc3\xbc"
                             "fungen \xe2\x82\xac\r\n"
                             "name = \"gr\xc3\xbc\\\"n\" # gr\xc3\xbcn\r\n"
                             "\"k\xc3\xa9y\" = 'caf\xc3\xa9'\r\n"
                             "m = \"\"\"\nl\xc3\xadne \\\n  two\"\"\"\n"
                             "tab =\t\"\ta\"\n";
    parsed doc(text);
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "name")), "gr\xc3\xbc\"n");
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "k\xc3\xa9y")), "caf\xc3\xa9");
    // The newline right after the opening quotes is dropped, and the backslash at the line end
    // removes the break and the indentation, leaving one space before "two".
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "m")), "l\xc3\xadne two");
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "tab")), "\ta");
}

// Counterparts to the refused cases above: here extra closing quotes are followed by a comment,
// and a number before a dot is part of a key, so the quoted text after it is a genuine string.
TEST(TomlAdapter, NonAsciiNextToNumbersKeysAndStringEndsStillParses)
{
    for(const char * text : {"s = \"\"\"a\"\"\"\" # \xc2\xa7\n", "s = '''a''''' # \xc2\xa7\n", "1.\"\xc2\xa7\" = 2\n",
                             "[1.\"\xc2\xa7\"]\n", "x = { 1.\"\xc2\xa7\" = 1, -2.'\xd0\x96' = 3 }\n",
                             "a = 1 # \xc2\xa7\n", "d = 1979-05-27 07:32:00 # \xc2\xa7\n", "a = [1, \"\xc2\xa7\"]\n"}) {
        parsed doc(text);
        EXPECT_NE(doc.root(), nullptr) << text << doc.error();
    }
}

TEST(TomlAdapter, ModerateNestingAndTrickyStringsStillParse)
{
    /* Dots, brackets and quotes inside strings and comments must not count as nesting. */
    const std::string dots(5000, '.');
    // The header and its first key really nest 200 deep; the rest only looks deep. m contains a
    // line shaped like a header, b has an escaped quote followed by two more, which must not close
    // it, and the quoted key is a single part despite its 5000 dots.
    const std::string text = std::string("[") + dotted(100) + std::string("]\n") + dotted(100) +
                             " = 1\n"
                             "[plain]\ns = \"" +
                             dots + "[{\"\nm = '''\n" + dots +
                             "\n[x.y]\n'''\n"
                             "# " +
                             dots + "[[[[\n" + "b = \"\"\"\n\\\"\"\" " + dots +
                             " \"\"\"\n"
                             "\"quoted." +
                             dots + "\" = 2\n" + std::string("arr = ") + nested("[", "]", 40, "") + "\n";
    parsed doc(text);
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    toml_table_t * plain = toml_table_in(doc.root(), "plain");
    // Getting s back whole, under the right table, shows that the text around it was split
    // correctly.
    EXPECT_EQ(take_string(toml_string_in(plain, "s")), dots + "[{");
}

// Accepted sizes, to be read against the refused ones: 256 key parts pass in one key or as 128 in
// the header plus 128 in the key, and 255 arrays pass under one key.
TEST(TomlAdapter, NestingUpToTheLimitParses)
{
    for(const std::string & text :
        {dotted(256) + " = 1\n", std::string("[") + dotted(128) + std::string("]\n") + dotted(128) + " = 1\n",
         std::string("x = ") + nested("[", "]", 255, "") + "\n",
         std::string("x = ") + nested("{a=", "}", 200, "1") + "\n"}) {
        parsed doc(text);
        EXPECT_NE(doc.root(), nullptr) << doc.error();
    }
}

// A backslash at a line end swallows the break and the blanks after it, so the next character read
// may be several bytes long. Those bytes must arrive unchanged, whereas the same character
// directly after a backslash is refused.
TEST(TomlAdapter, ContinuedLineOpeningWithMultiByteCharacterReadsItUnchanged)
{
    struct continued_case {
        const char * title;
        std::string text;
        std::string value;
    };
    // In the carriage-return case the first break is swallowed by the backslash and the second is
    // kept, but comes back as a bare line feed.
    const continued_case cases[] = {
        {"right after the line end", "s = \"\"\"\\\n\xc2\xa7\"\"\"\n", "\xc2\xa7"},
        {"after blanks and empty lines", "s = \"\"\"a \\\n\n \t\xe3\x80\x81 b\"\"\"\n", "a \xe3\x80\x81 b"},
        {"carriage-return line ends", "s = \"\"\"\\\r\n\xef\xb8\x90\r\nx\"\"\"\r\n", "\xef\xb8\x90\nx"},
        {"outside the basic plane", "s = \"\"\"\\\n\xf0\x9f\x98\x80\"\"\"\n", "\xf0\x9f\x98\x80"},
        /* Only space and tab are whitespace to the format: a no-break space is kept. */
        {"no-break space", "s = \"\"\"\\\n\xc2\xa0x\"\"\"\n", "\xc2\xa0x"},
        {"one of several continued lines", "s = \"\"\"\\\n  one \\\n\xc2\xa7two\"\"\"\n", "one \xc2\xa7two"},
    };
    for(const continued_case & c : cases) {
        SCOPED_TRACE(c.title);
        parsed doc(c.text);
        ASSERT_NE(doc.root(), nullptr) << doc.error();
        EXPECT_EQ(take_string(toml_string_in(doc.root(), "s")), c.value);
    }
    /* A fault after the rewritten character is still reported on its own line. */
    parsed broken("s = \"\"\"\\\n\xc2\xa7\"\"\"\nt = \n");
    EXPECT_EQ(broken.error().rfind("line 3, column ", 0), 0u) << broken.error();
}

/* Documents kept as files: every one under valid/ reads, every one under invalid/ is refused. */
TEST(TomlAdapter, FixtureDocumentsAreAcceptedOrRefused)
{
    const std::filesystem::path root = ORVANE_SOURCE_DIR "/tests/toml/fixtures";
    for(const bool valid : {true, false}) {
        int seen = 0;
        for(const auto & entry : std::filesystem::directory_iterator(root / (valid ? "valid" : "invalid"))) {
            SCOPED_TRACE(entry.path().string());
            // Binary mode keeps line ends and odd bytes exactly as stored, since some documents
            // may depend on them.
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            parsed doc(text.str());
            EXPECT_EQ(doc.root() != nullptr, valid) << doc.error();
            ++seen;
        }
        // An empty folder would otherwise pass without checking anything; a missing one already
        // throws in directory_iterator.
        EXPECT_GT(seen, 0);
    }
}

TEST(TomlAdapter, LeadingByteOrderMarkIsSkipped)
{
    parsed doc("\xef\xbb\xbf"
               "name = \"cpu\"\n");
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    EXPECT_EQ(take_string(toml_string_in(doc.root(), "name")), "cpu");
    parsed broken("\xef\xbb\xbf"
                  "a = \n");
    EXPECT_EQ(broken.error().rfind("line 1, column ", 0), 0u) << broken.error();
}

TEST(TomlAdapter, HugeStringIsReturnedWhole)
{
    /* Past 24-bit lengths and across many of the reader's 64 KiB chunks, ending inside one; every
     * byte differs from its neighbours, so a piece lost, doubled or moved anywhere shows. */
    const size_t size = (size_t{1} << 24) + 7;
    std::string value(size, '\0');
    // Letters move on by 7, or by 8 where a block of 26 ends: a, h, o, and b at index 26. The
    // pattern repeats after 676 characters, which does not divide 65536, so a neighbouring chunk
    // in the wrong place reads differently.
    for(size_t i = 0; i < size; ++i) value[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    parsed doc("big = \"" + value + "\"\n");
    ASSERT_NE(doc.root(), nullptr) << doc.error();
    toml_datum_t big = toml_string_in(doc.root(), "big");
    ASSERT_EQ(big.ok, 1);
    EXPECT_EQ(std::strlen(big.u.s), size);
    // A plain comparison, so that a failure does not print two strings of 16 MiB.
    EXPECT_TRUE(value == big.u.s);
    std::free(big.u.s);
}

TEST(TomlAdapter, UnreadableStreamAndNullInputsAreErrors)
{
    char error[200] = {};
    EXPECT_EQ(toml_parse_file(nullptr, error, sizeof error), nullptr);
    EXPECT_EQ(std::string(error).rfind("line 0, column 0: ", 0), 0u);
    // On Linux a directory opens for reading but its first read fails, which gives a stream with a
    // genuine read error.
    FILE * directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(toml_parse_file(directory, error, sizeof error), nullptr);
    std::fclose(directory);
    EXPECT_EQ(toml_parse(nullptr, error, sizeof error), nullptr);
    char tiny[8];
    EXPECT_EQ(toml_parse_file(nullptr, tiny, sizeof tiny), nullptr);
    EXPECT_EQ(std::strlen(tiny), sizeof tiny - 1); /* cut to the buffer, still terminated */
    // With no buffer at all the call must still fail quietly rather than write a message.
    EXPECT_EQ(toml_parse_file(nullptr, nullptr, 0), nullptr);
}

TEST(TomlAdapter, ParsesTextDirectly)
{
    // A writable array, because toml_parse takes a non-const pointer to the text.
    char text[] = "k = \"v\"\n";
    char error[200];
    toml_table_t * root = toml_parse(text, error, sizeof error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(take_string(toml_string_in(root, "k")), "v");
    toml_free(root);
}

} // namespace
