#ifndef LB_DEMO_FILEIO_LINES_H
#define LB_DEMO_FILEIO_LINES_H

/* Line-level work of the configuration writer: recognising a table's name line and rewriting a
 * "use" or "current_value" line, and the forward-only copy pass built on them. */

#include "sorvik/fileio/lb_demo_fileio.h"

#include <cstddef>
#include <cstdio>

enum lb_demo_fileio_open_string {
    LB_DEMO_FILEIO_NO_STRING,
    LB_DEMO_FILEIO_MULTI_BASIC, /* inside """ ... """ */
    LB_DEMO_FILEIO_MULTI_LITERAL, /* inside ''' ... ''' */
};

struct lb_demo_fileio_copy_pass {
    FILE * in;
    FILE * out;
    char * line; /* holds the longest line of the file whole, with its terminator */
    size_t line_size;
    char * work; /* trimmed and rewritten lines */
    size_t work_size;
    size_t length = 0;
    bool overflow = false;
    lb_demo_fileio_open_string open_string = LB_DEMO_FILEIO_NO_STRING; /* after the current line */
    bool line_in_string = false; /* the current line began inside a multi-line string */
    bool write_failed = false;
    int write_error = 0;
    /* Where a search failed: the tool, the option (none: the tool's own table) and what is missing. */
    const lb_demo_bench_info * failed_bench = nullptr;
    const lb_demo_option_info * failed_option = nullptr;
    const char * missing = nullptr;
};

enum lb_demo_fileio_pass_result {
    LB_DEMO_FILEIO_PASS_DONE,
    LB_DEMO_FILEIO_PASS_NOT_FOUND, /* a searched table or line is missing */
    LB_DEMO_FILEIO_PASS_FILE_CHANGED, /* a line is longer than measured: the file changed meanwhile */
    LB_DEMO_FILEIO_PASS_WRITE_FAILED, /* the temporary file did not take every byte */
};

/* Copies in to out, rewriting the saved options of the marked tools (in catalogue order). */
lb_demo_fileio_pass_result lb_demo_fileio_run_copy_pass(lb_demo_fileio_copy_pass * pass,
                                                        const lb_demo_bench_info * const * marked, size_t marked_count);

/* The multi-line string still open after line (length bytes), given the one open before it. */
lb_demo_fileio_open_string lb_demo_fileio_track_strings(const char * line, size_t length,
                                                        lb_demo_fileio_open_string open);

/* True when trimmed is a `key = ...` line for exactly this key, written bare or quoted. */
bool lb_demo_fileio_line_has_key(const char * trimmed, const char * key);

/* True when trimmed is a `name = <string>` line whose unescaped string value equals name exactly. */
bool lb_demo_fileio_name_line_holds(const char * trimmed, const char * name);

/* Writes line (length bytes) into dst with the value of its "use" key set to true or false;
 * returns the new length. A line whose value is neither word is copied unchanged. */
size_t lb_demo_fileio_rewrite_use(const char * line, size_t length, bool use, char * dst);

/* Writes line into dst with its string value replaced by value as an escaped basic string;
 * returns the new length. dst needs length + 6 * strlen(value) + 2 bytes. A line without a
 * complete single-line string value is copied unchanged. */
size_t lb_demo_fileio_rewrite_value(const char * line, size_t length, const char * value, char * dst);

#endif
