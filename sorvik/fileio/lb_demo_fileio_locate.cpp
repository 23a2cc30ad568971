#include "sorvik/fileio/lb_demo_fileio_read.h"

#include "sorvik/fileio/lb_demo_fileio.h"
#include "sorvik/fileio/lb_demo_fileio_buffer.h"
#include "sorvik/fileio/lb_demo_fileio_lines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool starts_with(const char * text, const char * prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

int lb_demo_fileio_locate_key(const char * path, int bench, int option, const char * key)
{
    FILE * file = path != nullptr ? std::fopen(path, "r") : nullptr;
    if(file == nullptr) {
        return 0;
    }
    char * line = nullptr;
    size_t capacity = 0;
    lb_demo_fileio::buffer trimmed;
    lb_demo_fileio_open_string open = LB_DEMO_FILEIO_NO_STRING;
    /* Where the table being read stands: the tool and option it belongs to, or another table. */
    int at_bench = 0;
    int at_option = 0;
    bool other_table = false;
    int table_line = 0;
    int found = 0;
    ssize_t length;
    for(int number = 1; found == 0 && (length = getline(&line, &capacity, file)) >= 0; ++number) {
        const bool in_string = open != LB_DEMO_FILEIO_NO_STRING;
        open = lb_demo_fileio_track_strings(line, static_cast<size_t>(length), open);
        if(in_string) {
            continue; /* a line inside a multi-line string is no key and no header */
        }
        if(!trimmed.reserve(static_cast<size_t>(length))) {
            break;
        }
        lb_demo_fileio_trim_left(trimmed.data(), line);
        const char * text = trimmed.data();
        if(text[0] == '[') {
            if(starts_with(text, "[[benchmarks]]")) {
                ++at_bench;
                at_option = 0;
                other_table = false;
            }
            else if(starts_with(text, "[[benchmarks.options]]")) {
                ++at_option;
                other_table = false;
            }
            else {
                other_table = true;
            }
            if(!other_table && at_bench == bench && at_option == option) {
                table_line = number;
            }
            continue;
        }
        if(!other_table && at_bench == bench && at_option == option && key != nullptr &&
           lb_demo_fileio_line_has_key(text, key)) {
            found = number;
        }
    }
    std::free(line); /* getline's own block */
    std::fclose(file);
    return found != 0 ? found : table_line;
}
