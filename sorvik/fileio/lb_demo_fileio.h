#ifndef LB_DEMO_FILEIO_H
#define LB_DEMO_FILEIO_H

/* The benchmark catalogue: the in-memory form of the configuration file, and its reader and writer. */

#include <stdint.h>

#define LB_DEMO_TEXT_SIZE 80 /* fixed text fields: 79 characters and the terminator */
#define LB_DEMO_VERSION_SIZE 16 /* version text: up to 15 characters and the terminator */
#define LB_DEMO_MAX_BENCHES 256
#define LB_DEMO_MAX_OPTIONS 16
#define LB_DEMO_MAX_VALUES 16
#define LB_DEMO_PATH_MAX_LEN 4095
#define LB_DEMO_FEATURES_MAX_LEN 1600
#define LB_DEMO_FILTER_MAX_LEN 1600
#define LB_DEMO_OPTION_TEXT_MAX_LEN 319
#define LB_DEMO_LOG_PATH_MAX_LEN 3968
#define LB_DEMO_VERSION_MIN_LEN 9
#define LB_DEMO_VERSION_MAX_LEN 15

/* Peripheral bits of lb_demo_bench_info.peripheral. */
#define LB_DEMO_PERIPHERAL_SD_CARD ((uint64_t)1)
#define LB_DEMO_PERIPHERAL_USB_FLASH ((uint64_t)2)
#define LB_DEMO_PERIPHERAL_EMMC ((uint64_t)4)
#define LB_DEMO_PERIPHERAL_ETHERNET ((uint64_t)8)

/* Editor kinds of lb_demo_option_info.type; the GUI's editor table is indexed by them. */
enum {
    LB_DEMO_OPTION_TYPE_NONE = 0,
    LB_DEMO_OPTION_TYPE_LABEL = 1,
    LB_DEMO_OPTION_TYPE_DROPDOWN = 2,
    LB_DEMO_OPTION_TYPE_NUMERICKEY = 3,
    LB_DEMO_OPTION_TYPE_IPADDRESS = 4,
};

/* Bits of lb_demo_option_info.modified. */
#define LB_DEMO_MODIFIED_USE 1u
#define LB_DEMO_MODIFIED_VALUE 2u

typedef struct lb_demo_bench_info lb_demo_bench_info;
typedef struct lb_demo_option_info lb_demo_option_info;

struct lb_demo_option_info {
    char name[LB_DEMO_TEXT_SIZE];
    char option_str[LB_DEMO_TEXT_SIZE];
    uint8_t use;
    int32_t type;
    char * option_text; /* owned, or NULL */
    char * values_list[LB_DEMO_MAX_VALUES]; /* owned; users stop at the first NULL */
    char current_value[LB_DEMO_TEXT_SIZE];
    uint32_t modified;
    lb_demo_bench_info * bench;
    lb_demo_option_info * next;
};

struct lb_demo_bench_info {
    char name[LB_DEMO_TEXT_SIZE];
    char summary[LB_DEMO_TEXT_SIZE];
    char * path; /* owned */
    char * features; /* owned, or NULL */
    char time[LB_DEMO_TEXT_SIZE];
    uint64_t peripheral;
    char * filter; /* owned, or NULL */
    lb_demo_option_info * options;
    char * result_path; /* owned, or NULL */
    char * argv_buf; /* owned, or NULL */
    uint8_t save_requested;
    lb_demo_bench_info * next;
    /* How the run behind result_path ended, for the screen and the log: its wait status (0 for
     * none, or for an exit with status 0), and whether Cancel ended it. */
    int32_t end_status;
    uint8_t end_cancelled;
};

typedef struct lb_demo_config {
    const char * cfgfile_path; /* borrowed */
    char version[LB_DEMO_VERSION_SIZE];
    char * log_path; /* owned, or NULL */
    lb_demo_bench_info * bench_list;
} lb_demo_config;

/* Fills an empty catalogue from config->cfgfile_path. 0 on success, 1 for a content or parse fault, -1 otherwise. */
int lb_demo_fileio_read_cfgfile(lb_demo_config * config);

/*
 * Where the last failed read found its fault, as one line for the screen: the tool, option, key
 * and line, or the parser's line and column, or why the file could not be opened. "" after a
 * read that succeeded.
 */
const char * lb_demo_fileio_read_fault(void);
/* Room for that line, its terminator included. */
#define LB_DEMO_FILEIO_READ_FAULT_SIZE (LB_DEMO_PATH_MAX_LEN + 4 * LB_DEMO_TEXT_SIZE + 128)

/* Releases everything the catalogue owns; safe on partly built, empty and already freed catalogues. */
void lb_demo_fileio_free_cfgfile(lb_demo_config * config);

/* Writes the saved option changes back into config->cfgfile_path, keeping every other byte. */
void lb_demo_fileio_write_cfgfile(lb_demo_config * config);

/* 0 when the configuration file can be written back as things stand: this process may write it and
 * its folder takes a temporary file. -1 otherwise, with the reason on standard error. Lets the
 * screen say at once what the writer would otherwise report only at exit. */
int lb_demo_fileio_check_writable(const lb_demo_config * config);

/* Copies line into dst without its leading spaces and tabs. */
void lb_demo_fileio_trim_left(char * dst, const char * line);

#endif
