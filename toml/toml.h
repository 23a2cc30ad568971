#ifndef TOML_ADAPTER_H
#define TOML_ADAPTER_H

/*
 * The subset of the tomlc99 C API that the programs use, with its types and signatures.
 * Strings handed out are allocated with malloc and released by the caller with free.
 */

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct toml_table_t toml_table_t;
typedef struct toml_array_t toml_array_t;
typedef struct toml_timestamp_t toml_timestamp_t;

typedef struct toml_datum_t {
    int ok;
    union {
        toml_timestamp_t * ts;
        char * s;
        int b;
        int64_t i;
        double d;
    } u;
} toml_datum_t;

/* Parses a whole stream; NULL on failure with one line (line, column, fault) in errbuf. */
toml_table_t * toml_parse_file(FILE * fp, char * errbuf, int errbufsz);
/* Same for a NUL-terminated text. */
toml_table_t * toml_parse(char * conf, char * errbuf, int errbufsz);
/* Releases a tree returned by toml_parse_file or toml_parse, with every handle taken from it. */
void toml_free(toml_table_t * tab);

toml_datum_t toml_string_in(const toml_table_t * tab, const char * key);
toml_datum_t toml_bool_in(const toml_table_t * tab, const char * key);
toml_array_t * toml_array_in(const toml_table_t * tab, const char * key);
toml_table_t * toml_table_in(const toml_table_t * tab, const char * key);

int toml_array_nelem(const toml_array_t * arr);
toml_table_t * toml_table_at(const toml_array_t * arr, int idx);
toml_datum_t toml_string_at(const toml_array_t * arr, int idx);

#ifdef __cplusplus
}
#endif

#endif
