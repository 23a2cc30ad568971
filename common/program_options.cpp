#include "program_options.h"

#include <getopt.h>
#include <stdio.h>

namespace {

const struct option long_options[] = {
    {"version", no_argument, nullptr, 'v'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

void print_usage(const char * program)
{
    printf("Usage: %s [OPTION]\n\nOptions are:\n"
           "\t-v, --version\toutput version information and exit\n"
           "\t-h, --help\tdisplay this help message and exit\n",
           program);
    fflush(stdout);
}

} // namespace

int program_options_parse(int argc, char * argv[], const char * program, const char * version)
{
    /* 0 rather than 1 makes getopt start over completely, so a test may parse more than once. */
    optind = 0;
    int opt;
    while((opt = getopt_long(argc, argv, "vh", long_options, nullptr)) != -1) {
        switch(opt) {
            case 'v':
                printf("%s, Ver. %s\n", program, version);
                fflush(stdout);
                return 0;
            case 'h':
                print_usage(program);
                return 0;
            default:
                /* getopt_long has already named the offending option on standard error. */
                print_usage(program);
                return 1;
        }
    }
    return -1;
}
