#include "sorvik/fileio/lb_demo_fileio.h"

#include <cstdlib>

static void free_option(lb_demo_option_info * option)
{
    std::free(option->option_text);
    /* Every slot, not only those before the first NULL: a non-string list element leaves a gap
     * with strings after it, and those must not leak. */
    for(char * value : option->values_list) {
        std::free(value);
    }
    std::free(option);
}

static void free_bench(lb_demo_bench_info * bench)
{
    std::free(bench->path);
    std::free(bench->features);
    std::free(bench->filter);
    std::free(bench->result_path);
    std::free(bench->argv_buf);
    lb_demo_option_info * option = bench->options;
    while(option != nullptr) {
        lb_demo_option_info * next = option->next;
        free_option(option);
        option = next;
    }
    std::free(bench);
}

void lb_demo_fileio_free_cfgfile(lb_demo_config * config)
{
    if(config == nullptr) {
        return;
    }
    std::free(config->log_path);
    config->log_path = nullptr;
    lb_demo_bench_info * bench = config->bench_list;
    while(bench != nullptr) {
        lb_demo_bench_info * next = bench->next;
        free_bench(bench);
        bench = next;
    }
    config->bench_list = nullptr;
}
