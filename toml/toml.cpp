/* The C parsing interface over toml++. Nothing thrown inside may reach the C callers, so every
 * entry point catches everything and answers with a failure value instead. */
#include "toml.h"

#include "toml_byte_screen.h"
#include "toml_code_point_escape.h"
#include "toml_depth_guard.h"

/* toml++ checks its own invariants with assertions and, in optimised builds, lets the compiler
 * assume them. A damaged header such as "[[}x]]" breaks one of them before the parser reaches its
 * own error path, so both are switched off here: the parser then reports the error, as Debian's
 * library build of it does. */
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct toml_document;

struct toml_table_t {
    const toml::table * node;
    toml_document * document;
};

struct toml_array_t {
    const toml::array * node;
    toml_document * document;
};

/* Owns the parsed tree and every handle given out for it, so that one toml_free releases all. */
struct toml_document {
    toml::table tree;
    toml_table_t root_handle{nullptr, nullptr};
    std::unordered_map<const toml::table *, std::unique_ptr<toml_table_t>> table_handles;
    std::unordered_map<const toml::array *, std::unique_ptr<toml_array_t>> array_handles;
};

namespace {

void write_error(char * errbuf, int errbufsz, const char * format, ...)
{
    if(errbuf == nullptr || errbufsz <= 0) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(errbuf, static_cast<size_t>(errbufsz), format, args);
    va_end(args);
    /* The caller prints the text as one line. */
    for(char * c = errbuf; *c != '\0'; ++c) {
        if(*c == '\n' || *c == '\r') {
            *c = ' ';
        }
    }
}

toml_table_t * table_handle(toml_document * document, const toml::table * node)
{
    auto & slot = document->table_handles[node];
    if(!slot) {
        slot = std::make_unique<toml_table_t>(toml_table_t{node, document});
    }
    return slot.get();
}

toml_array_t * array_handle(toml_document * document, const toml::array * node)
{
    auto & slot = document->array_handles[node];
    if(!slot) {
        slot = std::make_unique<toml_array_t>(toml_array_t{node, document});
    }
    return slot.get();
}

toml_datum_t failed_datum()
{
    toml_datum_t datum;
    std::memset(&datum, 0, sizeof datum);
    return datum;
}

toml_datum_t string_datum(const toml::node * node)
{
    toml_datum_t datum = failed_datum();
    if(node == nullptr) {
        return datum;
    }
    const toml::value<std::string> * value = node->as_string();
    if(value == nullptr) {
        return datum;
    }
    const std::string & text = value->get();
    /* A string with an escaped NUL cannot be handed out whole as a C string; cutting it short
     * would silently change its meaning. */
    if(text.find('\0') != std::string::npos) {
        return datum;
    }
    char * copy = static_cast<char *>(std::malloc(text.size() + 1));
    if(copy == nullptr) {
        return datum;
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    datum.ok = 1;
    datum.u.s = copy;
    return datum;
}

const toml::node * member(const toml_table_t * tab, const char * key)
{
    if(tab == nullptr || tab->node == nullptr || key == nullptr) {
        return nullptr;
    }
    return tab->node->get(std::string_view(key));
}

const toml::node * element(const toml_array_t * arr, int idx)
{
    if(arr == nullptr || arr->node == nullptr || idx < 0) {
        return nullptr;
    }
    return arr->node->get(static_cast<size_t>(idx));
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

toml_table_t * parse_text(std::string_view text, char * errbuf, int errbufsz)
{
    /* Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the
     * document, and columns on the first line are counted without it. */
    if(text.substr(0, byte_order_mark.size()) == byte_order_mark) {
        text.remove_prefix(byte_order_mark.size());
    }
    toml_adapter::source_position where{};
    std::vector<size_t> continued;
    /* Bytes the parser is not safe on are refused before it sees them. */
    if(const char * fault = toml_adapter::find_forbidden_byte(text, &where, &continued)) {
        write_error(errbuf, errbufsz, "line %u, column %u: %s", where.line, where.column, fault);
        return nullptr;
    }
    switch(toml_adapter::find_structure_fault(text, toml_adapter::max_nesting_depth, &where)) {
        case toml_adapter::structure_fault::none:
            break;
        case toml_adapter::structure_fault::too_deep:
            write_error(errbuf, errbufsz, "line %u, column %u: nesting deeper than %d levels", where.line, where.column,
                        toml_adapter::max_nesting_depth);
            return nullptr;
        case toml_adapter::structure_fault::non_ascii_in_bare_value:
            write_error(errbuf, errbufsz,
                        "line %u, column %u: a non-ASCII character is only allowed in strings and comments", where.line,
                        where.column);
            return nullptr;
    }
    try {
        /* Characters the parser would test as whitespace unsafely reach it escaped instead. */
        const std::string escaped =
            continued.empty() ? std::string() : toml_adapter::escape_code_points(text, continued);
        auto document = std::make_unique<toml_document>();
        document->tree = toml::parse(continued.empty() ? text : std::string_view(escaped));
        document->root_handle = toml_table_t{&document->tree, document.get()};
        return &document.release()->root_handle;
    }
    catch(const toml::parse_error & error) {
        const toml::source_position & begin = error.source().begin;
        write_error(errbuf, errbufsz, "line %u, column %u: %.*s", static_cast<unsigned>(begin.line),
                    static_cast<unsigned>(begin.column), static_cast<int>(error.description().size()),
                    error.description().data());
    }
    catch(const std::bad_alloc &) {
        write_error(errbuf, errbufsz, "line 0, column 0: out of memory");
    }
    catch(...) {
        write_error(errbuf, errbufsz, "line 0, column 0: unexpected parser failure");
    }
    return nullptr;
}

} // namespace

extern "C" {

toml_table_t * toml_parse_file(FILE * fp, char * errbuf, int errbufsz)
{
    if(fp == nullptr) {
        write_error(errbuf, errbufsz, "line 0, column 0: no file to read");
        return nullptr;
    }
    try {
        std::string text;
        char chunk[65536];
        size_t got;
        while((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0) {
            text.append(chunk, got);
        }
        if(std::ferror(fp)) {
            write_error(errbuf, errbufsz, "line 0, column 0: file cannot be read");
            return nullptr;
        }
        return parse_text(text, errbuf, errbufsz);
    }
    catch(...) {
        write_error(errbuf, errbufsz, "line 0, column 0: out of memory");
        return nullptr;
    }
}

toml_table_t * toml_parse(char * conf, char * errbuf, int errbufsz)
{
    if(conf == nullptr) {
        write_error(errbuf, errbufsz, "line 0, column 0: no text to parse");
        return nullptr;
    }
    return parse_text(std::string_view(conf), errbuf, errbufsz);
}

void toml_free(toml_table_t * tab)
{
    /* Only a root handle owns its tree; handles of inner tables die with it. */
    if(tab == nullptr || tab->document == nullptr || tab != &tab->document->root_handle) {
        return;
    }
    delete tab->document;
}

toml_datum_t toml_string_in(const toml_table_t * tab, const char * key)
{
    try {
        return string_datum(member(tab, key));
    }
    catch(...) {
        return failed_datum();
    }
}

toml_datum_t toml_bool_in(const toml_table_t * tab, const char * key)
{
    toml_datum_t datum = failed_datum();
    try {
        const toml::node * node = member(tab, key);
        const toml::value<bool> * value = node != nullptr ? node->as_boolean() : nullptr;
        if(value != nullptr) {
            datum.ok = 1;
            datum.u.b = value->get() ? 1 : 0;
        }
    }
    catch(...) {
        return failed_datum();
    }
    return datum;
}

toml_array_t * toml_array_in(const toml_table_t * tab, const char * key)
{
    try {
        const toml::node * node = member(tab, key);
        const toml::array * array = node != nullptr ? node->as_array() : nullptr;
        return array != nullptr ? array_handle(tab->document, array) : nullptr;
    }
    catch(...) {
        return nullptr;
    }
}

toml_table_t * toml_table_in(const toml_table_t * tab, const char * key)
{
    try {
        const toml::node * node = member(tab, key);
        const toml::table * table = node != nullptr ? node->as_table() : nullptr;
        return table != nullptr ? table_handle(tab->document, table) : nullptr;
    }
    catch(...) {
        return nullptr;
    }
}

int toml_array_nelem(const toml_array_t * arr)
{
    if(arr == nullptr || arr->node == nullptr) {
        return 0;
    }
    return static_cast<int>(arr->node->size());
}

toml_table_t * toml_table_at(const toml_array_t * arr, int idx)
{
    try {
        const toml::node * node = element(arr, idx);
        const toml::table * table = node != nullptr ? node->as_table() : nullptr;
        return table != nullptr ? table_handle(arr->document, table) : nullptr;
    }
    catch(...) {
        return nullptr;
    }
}

toml_datum_t toml_string_at(const toml_array_t * arr, int idx)
{
    try {
        return string_datum(element(arr, idx));
    }
    catch(...) {
        return failed_datum();
    }
}

} // extern "C"
