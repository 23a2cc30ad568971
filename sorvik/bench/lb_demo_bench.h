#ifndef LB_DEMO_BENCH_H
#define LB_DEMO_BENCH_H

/* Running a benchmark tool as a child process, and turning its result file into text and logs. */

#include <stddef.h>
#include <stdint.h>

#include "sorvik/fileio/lb_demo_fileio.h"

/* Slots of an argument vector: the path, two words for each of 16 options, and the terminating NULL. */
#define LB_DEMO_BENCH_ARGV_SLOTS 34
/* Size of lb_demo_bench_info.argv_buf, which holds the strings of the vector. */
#define LB_DEMO_BENCH_ARGV_BUF_SIZE 6556
/* mkstemp template of the per-run result files; also the placeholder word of filter commands. */
#define LB_DEMO_BENCH_RESULT_TEMPLATE "/tmp/tolv_bench_XXXXXX"
#define LB_DEMO_BENCH_FILTER_PLACEHOLDER "tolv_bench_XXXXXX"

/*
 * Fills argv (LB_DEMO_BENCH_ARGV_SLOTS entries) with the tool's path and its enabled options, the
 * strings living in a fresh bench->argv_buf. A vector that would not fit is reported on standard
 * error and left empty (argv[0] == NULL), which lb_demo_bench_run refuses.
 */
void lb_demo_bench_make_argv(lb_demo_bench_info * bench, char ** argv);

/* Removes the previous result file, if any, and creates an empty new one. 0, or -1 on failure. */
int lb_demo_bench_new_result_file(lb_demo_bench_info * bench);

/* Removes the result file of the last run and forgets its path. 0, or -1 when it cannot be removed. */
int lb_demo_bench_discard_result(lb_demo_bench_info * bench);

/*
 * Starts the tool of argv as a child whose standard output and error go to a fresh result file.
 * 0 once the child exists, -1 when the run was not started (reported on standard error).
 */
int lb_demo_bench_run(lb_demo_bench_info * bench, char ** argv);

/* The message of the last failure of lb_demo_bench_run or lb_demo_bench_make_argv ("" after a start). */
const char * lb_demo_bench_last_error(void);

/*
 * 1 when no run is outstanding any more: the started child has ended and has been reaped, or no
 * child was running. 0 while the started child is still running.
 */
int lb_demo_bench_reap(void);

/*
 * 1 when the child that lb_demo_bench_reap last reaped never became the tool (its execvp failed);
 * lb_demo_bench_last_error() then holds the same line as its result file. 0 otherwise.
 */
int lb_demo_bench_not_executed(void);

/*
 * 1 when path names a tool that can be started: an executable file, or (without a slash) one
 * found in a folder of PATH as execvp looks for it. 0 otherwise.
 */
int lb_demo_bench_tool_installed(const char * path);

/* Sends SIGKILL to the running child. 0 when sent, -1 when no child of ours runs or sending failed. */
int lb_demo_bench_kill(void);

/* SIGCHLD handler installed by lb_demo_bench_run. */
void lb_demo_bench_sigchld(int signo);

/* The status line's words for a tool that is not running; the log repeats them under an unusual end. */
#define LB_DEMO_BENCH_STOPPED_TEXT "The tool is stopped."

/*
 * "<subject> exited with status 1." for a non-zero exit, "<subject> was ended by signal 9
 * (Killed)." for a signal, "" for an exit with status 0.
 */
void lb_demo_bench_describe_wait_status(int wait_status, const char * subject, char * text, size_t size);

/*
 * How the run behind bench's result file ended, when that was not an exit with status 0:
 * "It was cancelled." after Cancel, else as lb_demo_bench_describe_wait_status with "It".
 */
void lb_demo_bench_describe_end(const lb_demo_bench_info * bench, char * text, size_t size);

/* What lb_demo_bench_load_result found for the result view. */
typedef enum {
    LB_DEMO_BENCH_RESULT_NONE = 0, /* no result file: show " " */
    LB_DEMO_BENCH_RESULT_TEXT = 1, /* *text is an owned text to show; release it with free() */
    LB_DEMO_BENCH_RESULT_KEEP = 2, /* a failure was reported on standard error; keep what is shown */
    /* The filter failed: *text (owned, as above) says how, then holds its standard error and
     * output; it is shown as an error. */
    LB_DEMO_BENCH_RESULT_FILTER_FAILED = 3,
} lb_demo_bench_result_outcome;

/*
 * Reads the result file *result_path, through the filter command when filter names the file with
 * the placeholder word. Forgets *result_path (frees it, sets NULL) when the file has vanished.
 */
lb_demo_bench_result_outcome lb_demo_bench_load_result(const char * filter, char ** result_path, char ** text);

/*
 * What a running tool has written so far, for showing it as it arrives: when the result file's
 * size differs from *size, *size becomes the new size, *text an owned copy of the file's last
 * max_bytes at most (from a line start when one is among them), and the result is 1. 0 when
 * the size is unchanged, -1 when the file cannot be read. The whole file is never read.
 */
int lb_demo_bench_read_tail(const char * result_path, size_t max_bytes, uint64_t * size, char ** text);

/*
 * Saves bench's result file as a time-stamped log in config->log_path, headed by header. A run
 * that did not end with status 0 is told after the output in a line of its own. Returns 0 with
 * the log's path in report, or -1 with the reason in report (the folder or file concerned and
 * the system's words for what went wrong); report is cut to report_size.
 */
int lb_demo_bench_save_result(const lb_demo_config * config, const lb_demo_bench_info * bench, const char * header,
                              char * report, size_t report_size);

#endif
