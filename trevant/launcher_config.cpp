#include "launcher_config.h"

#include <json-glib/json-glib.h>

#include <cstdio>
#include <cstring>

namespace {

/* The entries point into this document, so it lives until a new load replaces it. */
JsonParser * catalogue_document = nullptr;

/* The parser descends once per level of nesting, so a few hundred kilobytes of brackets would
 * exhaust the stack; a catalogue needs three levels, and extra members get plenty of room. */
constexpr int max_nesting = 64;

/* True when arrays and objects nest deeper than max_nesting; an unreadable file is left to
 * the parser to report. */
bool nests_too_deep(const char * path)
{
    FILE * file = fopen(path, "rb");
    if(file == nullptr) return false;
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    bool too_deep = false;
    for(int c = getc(file); c != EOF && !too_deep; c = getc(file)) {
        if(in_string) {
            if(escaped) escaped = false;
            else if(c == '\\') escaped = true;
            else if(c == '"') in_string = false;
        }
        else if(c == '"') in_string = true;
        else if(c == '[' || c == '{') too_deep = ++depth > max_nesting;
        else if(c == ']' || c == '}') depth--;
    }
    fclose(file);
    return too_deep;
}

const char * string_member(JsonObject * object, const char * name)
{
    JsonNode * member = json_object_get_member(object, name);
    if(member == nullptr || !JSON_NODE_HOLDS_VALUE(member) || json_node_get_value_type(member) != G_TYPE_STRING) {
        return nullptr;
    }
    return json_object_get_string_member(object, name);
}

/* Longest prefix of at most `limit` bytes that ends on a character boundary. */
size_t utf8_prefix_length(const char * text, size_t limit)
{
    size_t length = strlen(text);
    if(length <= limit) return length;
    size_t cut = limit;
    while(cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) cut--;
    return cut;
}

bool read_entry(JsonNode * element, launcher_entry * entry)
{
    if(!JSON_NODE_HOLDS_OBJECT(element)) return false;
    JsonObject * object = json_node_get_object(element);
    const char * exe_cmd = string_member(object, "exe_cmd");
    const char * description = string_member(object, "description");
    const char * icon_image = string_member(object, "icon_image");
    if(exe_cmd == nullptr || description == nullptr || icon_image == nullptr) return false;

    entry->exe_cmd = exe_cmd;
    size_t kept = utf8_prefix_length(description, LAUNCHER_DESCRIPTION_MAX);
    memcpy(entry->description, description, kept);
    entry->description[kept] = '\0';
    entry->icon_image = icon_image;
    return true;
}

} // namespace

void launcher_load_config(int32_t * count, launcher_entry * entries)
{
    *count = 0;

    JsonParser * parser = json_parser_new();
    GError * error = nullptr;
    bool loaded =
        !nests_too_deep(LAUNCHER_CONFIG_PATH) && json_parser_load_from_file(parser, LAUNCHER_CONFIG_PATH, &error);
    if(error != nullptr) g_error_free(error);
    /* An empty file loads without error but is no JSON document either. */
    JsonNode * root = loaded ? json_parser_get_root(parser) : nullptr;
    if(root == nullptr) {
        g_print("can't load config_file");
        g_object_unref(parser);
        return;
    }
    /* A new load replaces the document an earlier one kept, and with it that load's entries. */
    if(catalogue_document != nullptr) g_object_unref(catalogue_document);
    catalogue_document = parser;

    if(!JSON_NODE_HOLDS_ARRAY(root)) return;
    JsonArray * array = json_node_get_array(root);
    guint length = json_array_get_length(array);
    guint considered = length < LAUNCHER_MAX_ENTRIES ? length : LAUNCHER_MAX_ENTRIES;

    int32_t filled = 0;
    for(guint i = 0; i < considered; i++) {
        if(read_entry(json_array_get_element(array, i), &entries[filled])) {
            filled++;
        }
        else {
            fprintf(stderr,
                    "ERROR!! config_file element %u skipped: it needs the string members "
                    "exe_cmd, description and icon_image\n",
                    i);
        }
    }
    *count = filled;
}
