/*
 * Copies a configuration file line by line from one stream to another and rewrites the use and
 * current_value lines of modified options on the way. The pass moves forward without going back:
 * for each marked tool it finds the table by its name line, then does the same for each modified
 * option inside it. A line is read into pass->line, while pass->work holds its trimmed form or its
 * replacement. The string state carried from line to line keeps text inside a multi-line string
 * from being taken for a key or header.
 */
#include "sorvik/fileio/lb_demo_fileio_lines.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

bool starts_with(const char * text, const char * prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

const char * skip_blanks(const char * p, const char * end)
{
    while(p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    return p;
}

int hex_digit(char c)
{
    if(c >= '0' && c <= '9') {
        return c - '0';
    }
    if(c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if(c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Collects a decoded key or name in a fixed array, terminated after each push. A push that returns
// false ends the comparison, because the decoders then give up on the line.
class bounded_text {
public:
    bool push(char c)
    {
        // One byte stays free for the terminator: with 79 characters stored, 80 >= 80 refuses the
        // next.
        if(length_ + 1 >= sizeof text_) {
            return false;
        }
        text_[length_++] = c;
        text_[length_] = '\0';
        return true;
    }

    // Stores the code point as one to four UTF-8 bytes, each checked for room: 0xE9 becomes 0xC3
    // 0xA9. Surrogates and codes above 0x10FFFF have no such form and are refused.
    bool push_code_point(uint32_t code)
    {
        if(code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        if(code < 0x80) {
            return push(static_cast<char>(code));
        }
        if(code < 0x800) {
            return push(static_cast<char>(0xC0 | (code >> 6))) && push(static_cast<char>(0x80 | (code & 0x3F)));
        }
        if(code < 0x10000) {
            return push(static_cast<char>(0xE0 | (code >> 12))) &&
                   push(static_cast<char>(0x80 | ((code >> 6) & 0x3F))) &&
                   push(static_cast<char>(0x80 | (code & 0x3F)));
        }
        return push(static_cast<char>(0xF0 | (code >> 18))) && push(static_cast<char>(0x80 | ((code >> 12) & 0x3F))) &&
               push(static_cast<char>(0x80 | ((code >> 6) & 0x3F))) && push(static_cast<char>(0x80 | (code & 0x3F)));
    }

    const char * c_str() const { return text_; }

private:
    /* A name is at most 79 characters; a longer value cannot equal one. */
    char text_[LB_DEMO_TEXT_SIZE] = {};
    size_t length_ = 0;
};

/* Decodes the single-line TOML string at p into out; returns the position after its closing
 * quote, or nullptr when there is none or it is longer than a name can be. */
const char * decode_string(const char * p, bounded_text * out)
{
    const char quote = *p;
    // Three quotes in a row open a multi-line string, which is not handled here; an empty string
    // has two.
    if((quote != '"' && quote != '\'') || (p[1] == quote && p[2] == quote)) {
        return nullptr;
    }
    ++p;
    while(*p != quote) {
        if(*p == '\0' || *p == '\n' || *p == '\r') {
            return nullptr;
        }
        if(quote == '"' && *p == '\\') {
            ++p;
            // If the text ends after the backslash, escape is the terminator and the default case
            // returns before p is read again.
            const char escape = *p++;
            bool pushed;
            switch(escape) {
                case 'b':
                    pushed = out->push('\b');
                    break;
                case 't':
                    pushed = out->push('\t');
                    break;
                case 'n':
                    pushed = out->push('\n');
                    break;
                case 'f':
                    pushed = out->push('\f');
                    break;
                case 'r':
                    pushed = out->push('\r');
                    break;
                case '"':
                    pushed = out->push('"');
                    break;
                case '\\':
                    pushed = out->push('\\');
                    break;
                case 'u':
                case 'U': {
                    const int digits = escape == 'u' ? 4 : 8;
                    uint32_t code = 0;
                    for(int i = 0; i < digits; ++i) {
                        const int digit = hex_digit(p[i]);
                        if(digit < 0) {
                            return nullptr;
                        }
                        code = code * 16 + static_cast<uint32_t>(digit);
                    }
                    p += digits;
                    pushed = out->push_code_point(code);
                    break;
                }
                default:
                    return nullptr;
            }
            if(!pushed) {
                return nullptr;
            }
            continue;
        }
        if(!out->push(*p++)) {
            return nullptr;
        }
    }
    return p + 1;
}

bool is_bare_key_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

/* Reads the simple key at the start of a trimmed line, in any form the format allows for it
 * (bare, basic-quoted, literal-quoted), and returns the position after its '=' with the blanks
 * behind it skipped, or nullptr when the line is no `key = ...` line. A dotted key is no simple
 * key and never matches. */
const char * key_value_start(const char * trimmed, bounded_text * key)
{
    const char * p = trimmed;
    if(*p == '"' || *p == '\'') {
        p = decode_string(p, key);
    }
    else {
        while(is_bare_key_char(*p)) {
            if(!key->push(*p++)) {
                return nullptr;
            }
        }
        if(p == trimmed) {
            return nullptr;
        }
    }
    if(p == nullptr) {
        return nullptr;
    }
    while(*p == ' ' || *p == '\t') {
        ++p;
    }
    if(*p != '=') {
        return nullptr;
    }
    ++p;
    while(*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

/* Position of the value of a key line (leading blanks allowed), or nullptr. */
const char * value_start(const char * line)
{
    bounded_text key;
    return key_value_start(skip_blanks(line, line + std::strlen(line)), &key);
}

/* End (one past the closing quote) of the single-line string starting at open, or nullptr. */
const char * string_end(const char * open, const char * end)
{
    const char quote = *open;
    if((quote != '"' && quote != '\'') || (open + 2 < end && open[1] == quote && open[2] == quote)) {
        return nullptr;
    }
    for(const char * p = open + 1; p < end; ++p) {
        if(*p == '\n' || *p == '\r') {
            return nullptr;
        }
        // The escaped character is stepped over with its backslash, so an escaped quote does not
        // end the string. A literal string has no escapes.
        if(quote == '"' && *p == '\\') {
            ++p;
            continue;
        }
        if(*p == quote) {
            return p + 1;
        }
    }
    return nullptr;
}

// Writes value in escaped form, without quotes or terminator, and returns the byte count. One byte
// can grow to six, so a value of 79 characters may need 474 bytes in dst.
size_t escape_basic(const char * value, char * dst)
{
    static const char hex[] = "0123456789abcdef";
    size_t n = 0;
    for(const char * p = value; *p != '\0'; ++p) {
        // Unsigned, because a UTF-8 byte of 0x80 or more in a signed char would be negative and
        // pass the test for control characters below.
        const unsigned char c = static_cast<unsigned char>(*p);
        const char * short_form = nullptr;
        switch(c) {
            case '"':
                short_form = "\\\"";
                break;
            case '\\':
                short_form = "\\\\";
                break;
            case '\b':
                short_form = "\\b";
                break;
            case '\t':
                short_form = "\\t";
                break;
            case '\n':
                short_form = "\\n";
                break;
            case '\f':
                short_form = "\\f";
                break;
            case '\r':
                short_form = "\\r";
                break;
            default:
                break;
        }
        if(short_form != nullptr) {
            dst[n++] = short_form[0];
            dst[n++] = short_form[1];
        }
        else if(c < 0x20 || c == 0x7F) {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            std::memcpy(dst + n, escaped, sizeof escaped);
            n += sizeof escaped;
        }
        else {
            dst[n++] = static_cast<char>(c);
        }
    }
    return n;
}

// Replaces the bytes of line between from and to by insert and returns the new length. dst must
// not overlap line or insert and needs one byte more than that length. For the 11 bytes of use =
// true and its newline, with from 6, to 10 and false as insert, the result has 6 + 5 + 11 - 10 =
// 12 bytes.
size_t splice(const char * line, size_t length, size_t from, size_t to, const char * insert, size_t insert_length,
              char * dst)
{
    std::memcpy(dst, line, from);
    std::memcpy(dst + from, insert, insert_length);
    std::memcpy(dst + from + insert_length, line + to, length - to);
    dst[from + insert_length + length - to] = '\0';
    return from + insert_length + length - to;
}

size_t copy_unchanged(const char * line, size_t length, char * dst)
{
    std::memcpy(dst, line, length);
    dst[length] = '\0';
    return length;
}

bool token_at(const char * p, const char * end, const char * word)
{
    const size_t n = std::strlen(word);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, word, n) == 0 &&
           (p + n == end || !is_bare_key_char(p[n]));
}

/* --- the copy pass --- */

/* Follows one line through the format's strings: where a multi-line string is still open at
 * its end, the lines after it up to its close are string content, never keys or headers. */
lb_demo_fileio_open_string track_strings(const char * line, size_t length, lb_demo_fileio_open_string open)
{
    const char * p = line;
    const char * end = line + length;
    const auto closes_here = [&](char quote) {
        return end - p >= 3 && p[0] == quote && p[1] == quote && p[2] == quote;
    };
    while(p < end) {
        if(open != LB_DEMO_FILEIO_NO_STRING) {
            const char quote = open == LB_DEMO_FILEIO_MULTI_BASIC ? '"' : '\'';
            // In a basic string, skipping the character after a backslash keeps an escaped quote
            // from counting towards the closer. p may pass end here, which ends the loop.
            if(open == LB_DEMO_FILEIO_MULTI_BASIC && *p == '\\') {
                p += 2;
            }
            else if(closes_here(quote)) {
                p += 3;
                while(p < end && *p == quote) {
                    ++p; /* up to two quotes of the content may stand before the closer */
                }
                open = LB_DEMO_FILEIO_NO_STRING;
            }
            else {
                ++p;
            }
            continue;
        }
        // Quotes inside a comment must not open a string.
        if(*p == '#') {
            break;
        }
        if(*p == '"' || *p == '\'') {
            const char quote = *p;
            if(closes_here(quote)) {
                open = quote == '"' ? LB_DEMO_FILEIO_MULTI_BASIC : LB_DEMO_FILEIO_MULTI_LITERAL;
                p += 3;
                continue;
            }
            // Steps over a single-line string, so that a # or three quotes inside it are not acted
            // on. It leaves open untouched, so such a string does not carry over to the next line.
            for(++p; p < end && *p != quote && *p != '\n'; ++p) {
                if(quote == '"' && *p == '\\') {
                    ++p;
                }
            }
        }
        ++p;
    }
    return open;
}

// Loads the next line, newline included, into pass->line and updates the string state. Returns
// false at the end of the input or when the line does not fit; pass->overflow tells the two apart.
// A last line without a newline still counts.
bool read_line(lb_demo_fileio_copy_pass * pass)
{
    pass->length = 0;
    int c;
    while((c = getc_unlocked(pass->in)) != EOF) {
        if(pass->length + 1 >= pass->line_size) {
            pass->overflow = true; /* the file grew since it was measured */
            return false;
        }
        pass->line[pass->length++] = static_cast<char>(c);
        if(c == '\n') {
            break;
        }
    }
    pass->line[pass->length] = '\0';
    // Taken before the state moves on: a line that opens a multi-line string is still a key line,
    // while the one that closes it counts as content.
    pass->line_in_string = pass->open_string != LB_DEMO_FILEIO_NO_STRING;
    pass->open_string = track_strings(pass->line, pass->length, pass->open_string);
    return pass->length > 0;
}

void emit(lb_demo_fileio_copy_pass * pass, const char * data, size_t length)
{
    // The first error is kept, as later calls may overwrite errno. Copying goes on and
    // lb_demo_fileio_run_copy_pass reports the failure at the end.
    if(std::fwrite(data, 1, length, pass->out) != length && !pass->write_failed) {
        pass->write_failed = true;
        pass->write_error = errno;
    }
}

/* The line without its leading blanks; empty for a line inside a multi-line string, which
 * therefore matches no key and no header. */
const char * trimmed_line(lb_demo_fileio_copy_pass * pass)
{
    if(pass->line_in_string) {
        pass->work[0] = '\0';
    }
    else {
        lb_demo_fileio_trim_left(pass->work, pass->line);
    }
    return pass->work;
}

enum class search { found, stopped, missing };

/* Copies lines until one whose trimmed text begins with prefix (copied too). Meeting stop_prefix
 * first ends the search without a find. */
search copy_until(lb_demo_fileio_copy_pass * pass, const char * prefix, const char * stop_prefix = nullptr)
{
    while(read_line(pass)) {
        emit(pass, pass->line, pass->length);
        const char * trimmed = trimmed_line(pass);
        // The closing brackets in the prefix tell the tables apart: [[benchmarks]] does not match
        // [[benchmarks.options]].
        if(starts_with(trimmed, prefix)) {
            return search::found;
        }
        if(stop_prefix != nullptr && starts_with(trimmed, stop_prefix)) {
            return search::stopped;
        }
    }
    return search::missing;
}

/* Copies lines until the first `name = ...` line (copied too). */
bool copy_until_name_line(lb_demo_fileio_copy_pass * pass)
{
    while(read_line(pass)) {
        emit(pass, pass->line, pass->length);
        if(lb_demo_fileio_line_has_key(trimmed_line(pass), "name")) {
            return true;
        }
    }
    return false;
}

/* Positions the pass just after the name line of the next table (after header) named name. */
bool find_named_table(lb_demo_fileio_copy_pass * pass, const char * header, const char * name, const char * stop_header)
{
    // Tables with another name are copied and passed over. The pass cannot go back to them, so
    // names must be asked for in file order.
    for(;;) {
        if(copy_until(pass, header, stop_header) != search::found || !copy_until_name_line(pass)) {
            return false;
        }
        if(lb_demo_fileio_name_line_holds(pass->work, name)) {
            return true;
        }
    }
}

// Finds the option's table, then copies lines until each marked field has been rewritten. use and
// current_value may come in either order, but after the name line, since reading resumes behind
// it. The rest of the table is left to the next search or the final copy.
bool rewrite_option(lb_demo_fileio_copy_pass * pass, const lb_demo_option_info * option)
{
    /* Options live inside their tool's table: reaching the next tool means this one is missing. */
    if(!find_named_table(pass, "[[benchmarks.options]]", option->name, "[[benchmarks]]")) {
        // Also reached when read_line gave up on a file that grew, which is why
        // lb_demo_fileio_run_copy_pass looks at overflow first.
        pass->missing = "its table";
        return false;
    }
    const bool rewrite_use = (option->modified & LB_DEMO_MODIFIED_USE) != 0;
    const bool rewrite_value = (option->modified & LB_DEMO_MODIFIED_VALUE) != 0;
    bool use_pending = rewrite_use;
    bool value_pending = rewrite_value;
    char value[LB_DEMO_TEXT_SIZE];
    std::memcpy(value, option->current_value, sizeof value - 1);
    value[sizeof value - 1] = '\0';
    while(use_pending || value_pending) {
        const char * trimmed = read_line(pass) ? trimmed_line(pass) : nullptr;
        /* A table header means the option's own lines are missing; rewriting past it would
         * change another table. */
        if(trimmed == nullptr || trimmed[0] == '[') {
            pass->missing = use_pending ? "its \"use\" line" : "its \"current_value\" line";
            return false;
        }
        size_t length = pass->length;
        const char * out = pass->line;
        if(use_pending && lb_demo_fileio_line_has_key(trimmed, "use")) {
            use_pending = false;
            // trimmed points into pass->work, which this call overwrites, so the key has to be
            // tested before it and trimmed not used after it.
            length = lb_demo_fileio_rewrite_use(pass->line, pass->length, option->use != 0, pass->work);
            out = pass->work;
        }
        else if(value_pending && lb_demo_fileio_line_has_key(trimmed, "current_value")) {
            value_pending = false;
            length = lb_demo_fileio_rewrite_value(pass->line, pass->length, value, pass->work);
            out = pass->work;
        }
        emit(pass, out, length);
    }
    return true;
}

bool rewrite_bench(lb_demo_fileio_copy_pass * pass, const lb_demo_bench_info * bench)
{
    // Noted before the search, so that a false return leaves behind the tool, and further down the
    // option, that failed.
    pass->failed_bench = bench;
    if(!find_named_table(pass, "[[benchmarks]]", bench->name, nullptr)) {
        pass->missing = "its table";
        return false;
    }
    // The list has to follow the order of the file. Options with no modified bit are not searched
    // for; their lines are copied on the way.
    for(const lb_demo_option_info * option = bench->options; option != nullptr; option = option->next) {
        pass->failed_option = option;
        if(option->modified != 0 && !rewrite_option(pass, option)) {
            return false;
        }
    }
    // Otherwise a missing table of the next tool would be blamed on this tool's last option.
    pass->failed_option = nullptr;
    return true;
}

} // namespace

lb_demo_fileio_open_string lb_demo_fileio_track_strings(const char * line, size_t length,
                                                        lb_demo_fileio_open_string open)
{
    return track_strings(line, length, open);
}

// trimmed must start at the key, as leading blanks are not skipped. The whole key is compared, so
// use does not match used.
bool lb_demo_fileio_line_has_key(const char * trimmed, const char * key)
{
    bounded_text found;
    return key_value_start(trimmed, &found) != nullptr && std::strcmp(found.c_str(), key) == 0;
}

bool lb_demo_fileio_name_line_holds(const char * trimmed, const char * name)
{
    bounded_text key;
    const char * p = key_value_start(trimmed, &key);
    if(p == nullptr || std::strcmp(key.c_str(), "name") != 0) {
        return false;
    }
    const char * end = trimmed + std::strlen(trimmed);
    bounded_text value;
    p = decode_string(p, &value);
    if(p == nullptr) {
        return false;
    }
    p = skip_blanks(p, end);
    if(*p != '\0' && *p != '\n' && *p != '\r' && *p != '#') {
        return false;
    }
    return std::strcmp(value.c_str(), name) == 0;
}

// Swaps true and false in place and keeps what surrounds them, such as a comment behind. dst must
// not overlap line and needs room for length + 2 bytes: one for the longer word and one for the
// terminator.
size_t lb_demo_fileio_rewrite_use(const char * line, size_t length, bool use, char * dst)
{
    const char * end = line + length;
    const char * p = value_start(line);
    if(p == nullptr) {
        return copy_unchanged(line, length, dst);
    }
    const char * wanted = use ? "true" : "false";
    const char * other = use ? "false" : "true";
    if(!token_at(p, end, other)) {
        return copy_unchanged(line, length, dst); /* already the wanted word, or neither */
    }
    const size_t from = static_cast<size_t>(p - line);
    return splice(line, length, from, from + std::strlen(other), wanted, std::strlen(wanted), dst);
}

// Replaces the string and its quotes by value in double quotes, whichever quotes stood there. For
// the 21 bytes of current_value = "10" and its newline, from is 16 and to is 20; the value 2048
// takes 6 bytes with its quotes, so the result has 16 + 6 + 21 - 20 = 23.
size_t lb_demo_fileio_rewrite_value(const char * line, size_t length, const char * value, char * dst)
{
    const char * end = line + length;
    const char * open = value_start(line);
    // A number, a multi-line string or a string without an end gives no close, and the line is
    // copied as it stands.
    const char * close = open != nullptr && open < end ? string_end(open, end) : nullptr;
    if(close == nullptr) {
        return copy_unchanged(line, length, dst);
    }
    const size_t from = static_cast<size_t>(open - line);
    const size_t to = static_cast<size_t>(close - line);
    /* Escaped text goes after the head of the line, then the tail follows it. */
    char * escaped = dst + from;
    escaped[0] = '"';
    const size_t escaped_length = escape_basic(value, escaped + 1) + 2;
    escaped[escaped_length - 1] = '"';
    std::memmove(dst + from + escaped_length, line + to, length - to);
    std::memcpy(dst, line, from);
    dst[from + escaped_length + length - to] = '\0';
    return from + escaped_length + length - to;
}

// Runs the pass once over the input. marked must list the tools in file order; with marked_count 0
// this is a plain copy. After a result other than LB_DEMO_FILEIO_PASS_DONE the output may be cut
// short.
lb_demo_fileio_pass_result lb_demo_fileio_run_copy_pass(lb_demo_fileio_copy_pass * pass,
                                                        const lb_demo_bench_info * const * marked, size_t marked_count)
{
    for(size_t i = 0; i < marked_count; ++i) {
        if(!rewrite_bench(pass, marked[i])) {
            return pass->overflow ? LB_DEMO_FILEIO_PASS_FILE_CHANGED : LB_DEMO_FILEIO_PASS_NOT_FOUND;
        }
    }
    while(read_line(pass)) {
        emit(pass, pass->line, pass->length);
    }
    if(pass->overflow) {
        return LB_DEMO_FILEIO_PASS_FILE_CHANGED;
    }
    // The stream may still hold bytes in its buffer, so a failing flush or close shows up only
    // after this result.
    return pass->write_failed ? LB_DEMO_FILEIO_PASS_WRITE_FAILED : LB_DEMO_FILEIO_PASS_DONE;
}
