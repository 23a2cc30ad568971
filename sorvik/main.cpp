/* sorvik: the benchmark front end's entry. */
#include <stdint.h>

#include "fbdev_window.h"
#include "lvgl.h"
#include "sorvik/cli/lb_demo_cli.h"
#include "sorvik/gui/lb_demo_gui.h"

namespace {

int32_t start_gui(fbdev_window * window, const char * cfgfile_path)
{
    // Cleared before lb_demo_gui runs, so a quit request raised while the GUI is starting is not
    // overwritten.
    window->quit = false;
    return lb_demo_gui(window->hor_res, window->ver_res, window, cfgfile_path);
}

} // namespace

int main(int argc, char * argv[])
{
    lb_demo_cli_options options;
    int exit_status = 0;
    // A nonzero result ends the program here with whatever status the parser left in exit_status.
    if(lb_demo_cli_parse_args(argc, argv, &options, &exit_status) != 0) return exit_status;

    // Both options and steps live on this stack frame, so the pointers handed to lb_demo_cli_run
    // hold until that call returns.
    const lb_demo_entry_steps steps = {
        .init_graphics = lv_init,
        .create_window = create_fbdev_window_with_input,
        .destroy_window = destroy_fbdev_window,
        .main_loop = fbdev_window_main_loop,
        .start_gui = start_gui,
        .gui_exit_action = lb_demo_gui_exit_action,
        .gui_exit = lb_demo_gui_exit,
        .exit_action = lb_demo_cli_exit_action,
    };
    return lb_demo_cli_run(&options, &steps);
}
