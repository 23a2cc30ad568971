#ifndef LB_DEMO_FILEIO_READ_H
#define LB_DEMO_FILEIO_READ_H

/* Field readers of the configuration file reader, shared with its tests. */

#include <stdbool.h>

#include "toml.h"

/*
 * Reads a string key into a fixed text field of at least max + 1 bytes. Returns 0 when it was
 * stored, or when it is absent and not required (the field is then left as it was); 1 otherwise,
 * with a message on standard error.
 */
int lb_demo_fileio_read_fixed_string(const toml_table_t * table, const char * key, char * field, int min, int max,
                                     bool required);

/* The same for an owned string of 1 to max characters; the parser's string itself is stored. */
int lb_demo_fileio_read_heap_string(const toml_table_t * table, const char * key, char ** field, int max,
                                    bool required);

/*
 * The line of path on which key stands in the table of tool bench's option option (both counted
 * from 1; 0 for the tool's own table, or with bench 0 for the top level), or the line of that
 * table's header when the key is not there; 0 when neither is found. Tables are told apart by
 * their headers, as the file's line layout has them.
 */
int lb_demo_fileio_locate_key(const char * path, int bench, int option, const char * key);

#endif
