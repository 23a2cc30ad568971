/* The sorvik entry: command line, the order of start-up and teardown, and the exit actions. */
#ifndef LB_DEMO_CLI_H
#define LB_DEMO_CLI_H

#include <stdint.h>

#define LB_DEMO_DEFAULT_CFGFILE_PATH "/usr/share/benchmark_demo/tolv_bench_config.toml"

/* What the exit dialog chose; read after the main loop. */
#define LB_DEMO_EXIT_ACTION_QUIT 0
#define LB_DEMO_EXIT_ACTION_POWER_OFF 1
#define LB_DEMO_EXIT_ACTION_REBOOT 2

/* Both point into argv (or at the default path); nothing is copied. */
typedef struct {
    const char * cfgfile_path;
    const char * input_device; /* NULL: the drivers' default device */
} lb_demo_cli_options;

/*
 * Reads the command line into options. Returns 1 when the program must end at once with
 * *exit_status (after -v, -h or a faulty option, whose texts are already printed), 0 to go on.
 */
int lb_demo_cli_parse_args(int argc, char * argv[], lb_demo_cli_options * options, int * exit_status);

void lb_demo_cli_print_usage(void);
void lb_demo_cli_print_version(void);

/*
 * Runs argv[0] found on PATH with the given arguments, with no shell in between, and waits for
 * it. Returns -1 when the command could not be started or waited for (after writing
 * "ERROR!! system() failed." to standard error), else its raw wait status.
 */
int lb_demo_cli_run_command(const char * const argv[]);

/* "shutdown -h now" for power off, "reboot" for reboot, nothing for any other action. */
void lb_demo_cli_exit_action(int32_t exit_action);

struct fbdev_window;

/* The pieces the entry is made of, so that tests can put stand-ins in their place. */
typedef struct {
    void (*init_graphics)(void);
    struct fbdev_window * (*create_window)(const char * input_device);
    void (*destroy_window)(struct fbdev_window * window);
    void (*main_loop)(struct fbdev_window * window);
    /* Clears the window's quit flag and builds the GUI; negative when that failed. */
    int32_t (*start_gui)(struct fbdev_window * window, const char * cfgfile_path);
    int32_t (*gui_exit_action)(void);
    /* GUI teardown; writes saved option changes back into the configuration file. */
    void (*gui_exit)(void);
    void (*exit_action)(int32_t exit_action);
} lb_demo_entry_steps;

/* Everything after the command line: window, GUI, main loop, teardown, exit action. Returns 0. */
int lb_demo_cli_run(const lb_demo_cli_options * options, const lb_demo_entry_steps * steps);

#endif
