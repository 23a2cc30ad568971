/* The help text sorvik prints, word for word; the parser's test and the entry's test both hold to it. */
#ifndef SORVIK_TEST_EXPECTED_USAGE_H
#define SORVIK_TEST_EXPECTED_USAGE_H

#include <string>

inline const std::string expected_usage =
    "Usage: sorvik [OPTION]\n\nOptions are:\n\t-c, --config\tspecify configuration file\n"
    "\t\t\tUnless specified, /usr/share/benchmark_demo/tolv_bench_config.toml is used\n"
    "\t-i, --input\tset input evdev device\n"
    "\t\t\tUnless specified, device set to EVDEV_NAME in lv_drv_conf is used.\n"
    "\t\t\tThis option is ineffective when sorvik runs on weston.\n"
    "\t-v, --version\toutput version information and exit\n"
    "\t-h, --help\tdisplay this help message and exit\n";

#endif
