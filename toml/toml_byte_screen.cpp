/*
 * Walks TOML text from front to back, tracking whether it stands in code, a comment or one of four
 * kinds of string, and stops at the first byte its rules refuse there. find_forbidden_byte builds
 * a screen for one text and calls run, which hands the byte at pos_ to step. step applies the
 * rules common to all regions, then those of the current one, and may move pos_ over a delimiter
 * or an escaped character. run counts lines from where step left pos_, so step must not jump past
 * a line feed.
 */
#include "toml_byte_screen.h"

namespace toml_adapter {
namespace {

enum class region { code, comment, basic, literal, multi_basic, multi_literal };

bool is_control(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

// Good for one run: run resets pos_ but not the line count or the region. The text is held as a
// view and must outlive the object.
class byte_screen {
public:
    explicit byte_screen(std::string_view text) : text_(text) {}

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
    // Near the end of the text substr returns fewer than three bytes, which compare unequal, so no
    // bounds check is needed.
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
                    skip_escaped();
                }
                else if(c == (region_ == region::basic ? '"' : '\'')) {
                    region_ = region::code;
                }
                return nullptr;
            case region::multi_basic:
            case region::multi_literal:
                if(region_ == region::multi_basic && c == '\\') {
                    skip_escaped();
                }
                else if(ahead(region_ == region::multi_basic ? "\"\"\"" : "'''")) {
                    pos_ += 2;
                    region_ = region::code;
                }
                return nullptr;
        }
        return nullptr;
    }

    /* The byte after a backslash belongs to the escape; a line end there is a line-ending backslash. */
    void skip_escaped()
    {
        // A line end is left in place so that run counts it and the carriage return rule still
        // sees it.
        if(pos_ + 1 < text_.size() && text_[pos_ + 1] != '\n' && text_[pos_ + 1] != '\r' &&
           static_cast<unsigned char>(text_[pos_ + 1]) < 0x80 && text_[pos_ + 1] != '\0') {
            ++pos_;
        }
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
            // pos_ moves to the third quote so that none of the three is taken for a closer. An
            // empty "" fails the test, opens a single-line string and closes it at the next quote.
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
    size_t pos_ = 0;
    size_t line_start_ = 0;
    uint32_t line_ = 1;
    region region_ = region::code;
};

} // namespace

const char * find_forbidden_byte(std::string_view text, source_position * where)
{
    byte_screen screen(text);
    return screen.run(where);
}

} // namespace toml_adapter
