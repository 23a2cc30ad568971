/*
 * Walks a TOML text once from front to back and stops at the first byte it refuses. run drives
 * step, which tracks whether the position is in code, a comment or one of four string kinds,
 * because a byte may be fine in one and refused in another. step and its helpers may move pos_
 * over further bytes they have dealt with, but must leave it on the last of them, since run then
 * adds one itself.
 */
#include "toml_byte_screen.h"

namespace toml_adapter {
namespace {

enum class region { code, comment, basic, literal, multi_basic, multi_literal };

bool is_control(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

// One object serves one run: run resets pos_ but not the region or the line count.
class byte_screen {
public:
    byte_screen(std::string_view text, std::vector<size_t> * continued) : text_(text), continued_(continued) {}

    const char * run(source_position * where)
    {
        for(pos_ = 0; pos_ < text_.size(); ++pos_) {
            const char * fault = step(static_cast<unsigned char>(text_[pos_]));
            if(fault != nullptr) {
                where->line = line_;
                where->column = static_cast<uint32_t>(pos_ - line_start_ + 1);
                return fault;
            }
            if(text_[pos_] == '\n') {
                ++line_;
                line_start_ = pos_ + 1;
            }
        }
        return nullptr;
    }

private:
    bool ahead(const char * s) const { return text_.substr(pos_, 3) == s; }

    const char * step(unsigned char c)
    {
        if(c == 0) {
            return "a NUL character is not allowed";
        }
        if(c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n')) {
            return "a carriage return must be followed by a line feed";
        }
        if(is_control(c)) {
            return "a control character other than tab is not allowed";
        }
        switch(region_) {
            case region::code:
                return step_code(c);
            case region::comment:
                if(c == '\n') {
                    region_ = region::code;
                }
                return nullptr;
            case region::basic:
            case region::literal:
                if(c == '\n') {
                    region_ = region::code; /* unterminated; the parser reports it */
                }
                else if(region_ == region::basic && c == '\\') {
                    return skip_escaped();
                }
                else if(c == (region_ == region::basic ? '"' : '\'')) {
                    region_ = region::code;
                }
                return nullptr;
            case region::multi_basic:
            case region::multi_literal:
                // Only the first character after the run counts. In three quotes, a, a backslash,
                // a line feed, two spaces and é, the backslash at offset 4 sets continuing_, the
                // blanks keep it set and offset 8 is recorded; the second byte of é finds it
                // cleared.
                if(continuing_ && !is_blank_or_line_end(c)) {
                    continuing_ = false;
                    if(c >= 0x80 && continued_ != nullptr) {
                        continued_->push_back(pos_);
                    }
                }
                if(region_ == region::multi_basic && c == '\\') {
                    continuing_ = pos_ + 1 < text_.size() && is_blank_or_line_end(text_[pos_ + 1]);
                    return skip_escaped();
                }
                else if(ahead(region_ == region::multi_basic ? "\"\"\"" : "'''")) {
                    /* Up to two quotes more before the closer still belong to the string. */
                    size_t quotes = 3;
                    // Of five quotes in a row the first two are content, and pos_ moves by 4 onto
                    // the last; a sixth would open a new string.
                    while(quotes < 5 && pos_ + quotes < text_.size() && text_[pos_ + quotes] == static_cast<char>(c)) {
                        ++quotes;
                    }
                    pos_ += quotes - 1;
                    region_ = region::code;
                }
                return nullptr;
        }
        return nullptr;
    }

    static bool is_blank_or_line_end(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    /* The byte after a backslash belongs to the escape; a line end there is a line-ending backslash. */
    const char * skip_escaped()
    {
        if(pos_ + 1 >= text_.size()) {
            return nullptr;
        }
        const unsigned char next = static_cast<unsigned char>(text_[pos_ + 1]);
        if(next >= 0x80) {
            ++pos_;
            return "a backslash must begin an escape sequence";
        }
        // A line end or NUL stays for the next step, which can still refuse a NUL or lone carriage
        // return and lets run count the line. An escaped quote or backslash is passed over, so it
        // can neither close the string nor begin another escape.
        if(next != '\n' && next != '\r' && next != '\0') {
            ++pos_;
        }
        return nullptr;
    }

    const char * step_code(unsigned char c)
    {
        if(c >= 0x80) {
            return "a non-ASCII character is only allowed in strings and comments";
        }
        if(c == '#') {
            region_ = region::comment;
        }
        else if(c == '"') {
            // Passing the whole opener keeps its quotes from being taken for a closer, as in an
            // empty multi-line string of six quotes. Two quotes alone open and close a basic
            // string.
            region_ = ahead("\"\"\"") ? region::multi_basic : region::basic;
            pos_ += region_ == region::multi_basic ? 2 : 0;
        }
        else if(c == '\'') {
            region_ = ahead("'''") ? region::multi_literal : region::literal;
            pos_ += region_ == region::multi_literal ? 2 : 0;
        }
        return nullptr;
    }

    std::string_view text_;
    std::vector<size_t> * continued_;
    bool continuing_ = false; /* after a backslash and blanks in a multi-line basic string */
    size_t pos_ = 0;
    size_t line_start_ = 0;
    uint32_t line_ = 1;
    region region_ = region::code;
};

} // namespace

const char * find_forbidden_byte(std::string_view text, source_position * where, std::vector<size_t> * continued)
{
    byte_screen screen(text, continued);
    return screen.run(where);
}

} // namespace toml_adapter
