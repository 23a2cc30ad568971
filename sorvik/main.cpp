// sorvik: the benchmark front end's entry.
#include <stdint.h>

#include "fbdev_window.h"
#include "lvgl.h"
#include "sorvik/cli/lb_demo_cli.h"

namespace {

// The GUI's three calls sit in the entry table below. Until the GUI is part of the program they
// build nothing: the display keeps its default screen with the cursor on it.
int32_t start_gui(fbdev_window * window, const char * cfgfile_path) {
    window->quit = false;
    (void)cfgfile_path;
    return 0;
}

int32_t gui_exit_action() {
    return LB_DEMO_EXIT_ACTION_QUIT;
}

void gui_exit() {
}

}  // namespace

int main(int argc, char * argv[]) {
    lb_demo_cli_options options;
    int exit_status = 0;
    if(lb_demo_cli_parse_args(argc, argv, &options, &exit_status) != 0) return exit_status;

    const lb_demo_entry_steps steps = {
        .init_graphics = lv_init,
        .create_window = create_fbdev_window_with_input,
        .destroy_window = destroy_fbdev_window,
        .main_loop = fbdev_window_main_loop,
        .start_gui = start_gui,
        .gui_exit_action = gui_exit_action,
        .gui_exit = gui_exit,
        .exit_action = lb_demo_cli_exit_action,
    };
    return lb_demo_cli_run(&options, &steps);
}
