/*
 * Prints the usage and version texts and turns the command line into the start options. The parser
 * stores the defaults first and lets each switch overwrite its own field, so a field without a
 * switch keeps its default. A return of 0 means carry on; 1 means a text has been printed and the
 * run is over, with its status in *exit_status.
 */
#include "sorvik/cli/lb_demo_cli.h"

#include <getopt.h>
#include <stdio.h>

#include "sorvik/lb_demo_common.h"

namespace {

/* The usage text has always listed "--input", so it is accepted as -i's long form. */
const struct option long_options[] = {
    {"config", required_argument, nullptr, 'c'},
    {"input", required_argument, nullptr, 'i'},
    {"version", no_argument, nullptr, 'v'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

} // namespace

void lb_demo_cli_print_usage(void)
{
    printf("Usage: sorvik [OPTION]\n\nOptions are:\n"
           "\t-c, --config\tspecify configuration file\n"
           "\t\t\tUnless specified, %s is used\n"
           "\t-i, --input\tset input evdev device\n"
           "\t\t\tUnless specified, device set to EVDEV_NAME in lv_drv_conf is used.\n"
           "\t\t\tThis option is ineffective when sorvik runs on weston.\n"
           "\t-v, --version\toutput version information and exit\n"
           "\t-h, --help\tdisplay this help message and exit\n",
           LB_DEMO_DEFAULT_CFGFILE_PATH);
    fflush(stdout);
}

void lb_demo_cli_print_version(void)
{
    // The minor number is padded to two digits: 1 and 5 print as 1.05.
    printf("Tolv Linux Benchmark Demo, Ver. %d.%02d\n", LB_DEMO_VERSION_MAJOR, LB_DEMO_VERSION_MINOR);
    fflush(stdout);
}

// Switches are handled in order and a repeated one wins over the earlier: -c a -c b leaves b. The
// stored pointers lead into argv, which must outlive options.
int lb_demo_cli_parse_args(int argc, char * argv[], lb_demo_cli_options * options, int * exit_status)
{
    options->cfgfile_path = LB_DEMO_DEFAULT_CFGFILE_PATH;
    options->input_device = nullptr;
    *exit_status = 0;

    /* 0 rather than 1 makes getopt start over completely, so the parser can run more than once. */
    optind = 0;
    int opt;
    while((opt = getopt_long(argc, argv, "c:i:vh", long_options, nullptr)) != -1) {
        switch(opt) {
            case 'c':
                options->cfgfile_path = optarg;
                break;
            case 'i':
                options->input_device = optarg;
                break;
            // -v and -h end the parse at once, so switches after them are not checked.
            case 'v':
                lb_demo_cli_print_version();
                return 1;
            case 'h':
                lb_demo_cli_print_usage();
                return 1;
            default:
                /* getopt_long has already named the offending option on standard error. */
                lb_demo_cli_print_usage();
                *exit_status = 1;
                return 1;
        }
    }
    return 0;
}
