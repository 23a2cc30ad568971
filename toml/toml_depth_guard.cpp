#include "toml_depth_guard.h"

#include <vector>

namespace toml_adapter {
namespace {

enum class scan_mode {
    line_start, /* top level, at the start of a line: a header, a key or nothing */
    key, /* inside a key, counting its dotted parts */
    header, /* inside [a.b] or [[a.b]] */
    value, /* after '=' or inside an array */
    line_rest, /* after a complete header or value: skip to the line end */
};

struct level {
    bool is_inline_table;
    int key_parts; /* dotted parts of the key this level's current value sits under */
};

class nesting_scanner {
public:
    nesting_scanner(std::string_view text, int max_depth) : text_(text), max_depth_(max_depth) {}

    structure_fault run(source_position * where)
    {
        while(pos_ < text_.size()) {
            if(step()) {
                where->line = fault_line_;
                where->column = fault_column_;
                return fault_;
            }
        }
        return structure_fault::none;
    }

private:
    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    void advance()
    {
        if(text_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        }
        else {
            ++column_;
        }
        ++pos_;
    }

    void skip_comment()
    {
        while(pos_ < text_.size() && text_[pos_] != '\n') {
            advance();
        }
    }

    /* Skips a basic or literal string, single- or multi-line, starting at its opening quote. */
    void skip_string()
    {
        const char quote = peek();
        const bool multi_line = peek(1) == quote && peek(2) == quote;
        const bool escapes = quote == '"';
        for(int i = 0; i < (multi_line ? 3 : 1); ++i) {
            advance();
        }
        while(pos_ < text_.size()) {
            const char c = peek();
            if(escapes && c == '\\') {
                advance();
                if(pos_ < text_.size()) {
                    advance();
                }
                continue;
            }
            if(!multi_line && c == '\n') {
                return; /* unterminated; the parser reports it */
            }
            if(c == quote && (!multi_line || (peek(1) == quote && peek(2) == quote))) {
                /* A multi-line string may end in up to two extra quotes before its closer. */
                if(multi_line) {
                    while(peek(3) == quote) {
                        advance();
                    }
                    advance();
                    advance();
                }
                advance();
                return;
            }
            advance();
        }
    }

    int depth_with(int key_parts) const
    {
        int depth = header_parts_ + top_key_parts_ + key_parts;
        /* Each key part is one table level; an array is one more. An inline table is the
         * table its key part already counted. */
        for(const level & l : stack_) {
            depth += (l.is_inline_table ? 0 : 1) + l.key_parts;
        }
        return depth;
    }

    bool too_deep(int depth)
    {
        if(depth <= max_depth_) {
            return false;
        }
        fault_ = structure_fault::too_deep;
        fault_line_ = line_;
        fault_column_ = column_;
        return true;
    }

    static bool is_bare_value_char(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '+' ||
               c == '-' || c == '.' || c == ':';
    }

    /* The parser's reach from a number or date's first character: up to its history length of
     * characters (counted here in bytes, which reaches at least as far) until a value terminator.
     * A date followed by a blank and a digit is read on as a date-time. */
    bool bare_value_reaches_non_ascii()
    {
        constexpr size_t reach = 128;
        const size_t end = pos_ + reach < text_.size() ? pos_ + reach : text_.size();
        for(size_t at = pos_; at < end; ++at) {
            const unsigned char c = static_cast<unsigned char>(text_[at]);
            if(c >= 0x80) {
                fault_ = structure_fault::non_ascii_in_bare_value;
                fault_line_ = line_;
                fault_column_ = column_ + static_cast<uint32_t>(at - pos_);
                return true;
            }
            const bool date_time_blank = c == ' ' && at + 1 < end && text_[at + 1] >= '0' && text_[at + 1] <= '9';
            if((c == ' ' && !date_time_blank) || c == '\t' || c == '\n' || c == '\r' || c == ']' || c == '}' ||
               c == ',' || c == '#') {
                return false;
            }
        }
        return false;
    }

    void finish_key()
    {
        if(stack_.empty()) {
            top_key_parts_ = key_parts_;
        }
        else {
            stack_.back().key_parts = key_parts_;
        }
        mode_ = scan_mode::value;
    }

    void end_of_value_at_top()
    {
        if(stack_.empty()) {
            mode_ = scan_mode::line_rest;
            top_key_parts_ = 0;
        }
    }

    /* Handles one character (or one string); returns true when the limit is exceeded. */
    bool step()
    {
        const char c = peek();
        switch(mode_) {
            case scan_mode::line_start:
                if(c == '[') {
                    mode_ = scan_mode::header;
                    key_parts_ = 1;
                    advance();
                    if(peek() == '[') {
                        advance();
                    }
                    return false;
                }
                if(c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                    advance();
                    return false;
                }
                if(c == '#') {
                    skip_comment();
                    return false;
                }
                mode_ = scan_mode::key;
                key_parts_ = 1;
                return false;
            case scan_mode::key:
            case scan_mode::header:
                return step_key(c);
            case scan_mode::value:
                return step_value(c);
            case scan_mode::line_rest:
                if(c == '\n') {
                    mode_ = scan_mode::line_start;
                }
                else if(c == '#') {
                    skip_comment();
                    return false;
                }
                else if(c == '"' || c == '\'') {
                    skip_string();
                    return false;
                }
                advance();
                return false;
        }
        return false;
    }

    bool step_key(char c)
    {
        if(c == '"' || c == '\'') {
            skip_string();
            return false;
        }
        if(c == '.') {
            ++key_parts_;
            if(mode_ == scan_mode::header ? too_deep(key_parts_) : too_deep(depth_with(key_parts_))) {
                return true;
            }
            advance();
            return false;
        }
        if(mode_ == scan_mode::header) {
            if(c == ']' || c == '\n') {
                header_parts_ = key_parts_;
                top_key_parts_ = 0;
                mode_ = c == '\n' ? scan_mode::line_start : scan_mode::line_rest;
            }
            advance();
            return false;
        }
        if(c == '=') {
            finish_key();
            advance();
            return false;
        }
        if(c == '}' && !stack_.empty() && stack_.back().is_inline_table) {
            stack_.pop_back(); /* empty inline table or trailing comma */
            mode_ = scan_mode::value;
            end_of_value_at_top();
            advance();
            return false;
        }
        if(c == '\n' && stack_.empty()) {
            mode_ = scan_mode::line_start; /* broken key line; the parser reports it */
        }
        advance();
        return false;
    }

    bool step_value(char c)
    {
        const bool starts_token = pos_ == 0 || !is_bare_value_char(text_[pos_ - 1]);
        if(((c >= '0' && c <= '9') || c == '+' || c == '-') && starts_token && bare_value_reaches_non_ascii()) {
            return true;
        }
        if(c == '"' || c == '\'') {
            skip_string();
            return false;
        }
        if(c == '#') {
            skip_comment();
            return false;
        }
        if(c == '[' || c == '{') {
            stack_.push_back(level{c == '{', 0});
            if(too_deep(depth_with(0))) {
                return true;
            }
            advance();
            if(c == '{') {
                mode_ = scan_mode::key;
                key_parts_ = 1;
            }
            return false;
        }
        if((c == ']' || c == '}') && !stack_.empty()) {
            stack_.pop_back();
            advance();
            end_of_value_at_top();
            return false;
        }
        if(c == ',' && !stack_.empty() && stack_.back().is_inline_table) {
            stack_.back().key_parts = 0; /* the next key starts afresh at this level */
            mode_ = scan_mode::key;
            key_parts_ = 1;
            advance();
            return false;
        }
        if(c == '\n' && stack_.empty()) {
            mode_ = scan_mode::line_start;
            top_key_parts_ = 0;
        }
        advance();
        return false;
    }

    std::string_view text_;
    int max_depth_;
    size_t pos_ = 0;
    uint32_t line_ = 1;
    uint32_t column_ = 1;
    uint32_t fault_line_ = 0;
    uint32_t fault_column_ = 0;
    structure_fault fault_ = structure_fault::none;
    scan_mode mode_ = scan_mode::line_start;
    int header_parts_ = 0;
    int top_key_parts_ = 0;
    int key_parts_ = 0;
    std::vector<level> stack_;
};

} // namespace

structure_fault find_structure_fault(std::string_view text, int max_depth, source_position * where)
{
    nesting_scanner scanner(text, max_depth);
    return scanner.run(where);
}

} // namespace toml_adapter
