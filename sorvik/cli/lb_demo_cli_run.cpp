#include "sorvik/cli/lb_demo_cli.h"

#include <stdio.h>

int lb_demo_cli_run(const lb_demo_cli_options * options, const lb_demo_entry_steps * steps)
{
    steps->init_graphics();

    struct fbdev_window * window = steps->create_window(options->input_device);
    if(window == nullptr) {
        puts("ERROR!! create_fbdev_window");
        steps->destroy_window(nullptr); /* reports that there is nothing to free */
        return 0;
    }

    int32_t exit_action = LB_DEMO_EXIT_ACTION_QUIT;
    if(steps->start_gui(window, options->cfgfile_path) < 0) {
        /* The half-built GUI is neither run nor torn down, so nothing is written back. */
        puts("ERROR!! lb_demo_gui() failed.");
    }
    else {
        steps->main_loop(window);
        /* Read before the teardown frees the GUI context that holds it. */
        exit_action = steps->gui_exit_action();
        steps->gui_exit();
    }

    steps->destroy_window(window);
    /* Only now, with the configuration written and the drivers closed, may the board go down. */
    fflush(stdout);
    steps->exit_action(exit_action);
    return 0;
}
