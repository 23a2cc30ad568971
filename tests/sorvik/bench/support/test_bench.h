/*
 * Builds an lb_demo_bench_info with a linked chain of options and cleans up after it. The options
 * live in one array owned by the object; info points into that array and each linked option points
 * back at info, so both must stay where they are.
 */
#ifndef SORVIK_TEST_BENCH_H
#define SORVIK_TEST_BENCH_H

/* A catalogue entry built by hand, as the configuration reader would leave it. */

#include "sorvik/fileio/lb_demo_fileio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct option_spec {
    std::string option_str;
    std::string current_value;
    bool use = true;
};

class test_bench {
public:
    explicit test_bench(const std::string & path, const std::vector<option_spec> & options = {},
                        const char * name = "cpu-bench")
        : options_(new lb_demo_option_info[options.size() + 1]())
    {
        std::snprintf(info.name, sizeof info.name, "%s", name);
        info.path = strdup(path.c_str());
        // link is the pointer to fill in next. With two options, info.options gets element 0 and
        // the next of element 0 gets element 1. The next of element 1 keeps its null from the
        // zeroed array, which ends the chain.
        lb_demo_option_info ** link = &info.options;
        for(size_t i = 0; i < options.size(); ++i) {
            lb_demo_option_info & option = options_[i];
            std::snprintf(option.option_str, sizeof option.option_str, "%s", options[i].option_str.c_str());
            std::snprintf(option.current_value, sizeof option.current_value, "%s", options[i].current_value.c_str());
            option.use = options[i].use ? 1 : 0;
            option.bench = &info;
            *link = &option;
            link = &option.next;
        }
    }

    ~test_bench()
    {
        // The file has to be removed while its path is still allocated.
        if(info.result_path != nullptr) {
            std::remove(info.result_path);
        }
        // Whatever a test or the engine stores in these fields must be null or come from malloc,
        // because it is freed here.
        std::free(info.result_path);
        std::free(info.argv_buf);
        std::free(info.path);
        std::free(info.filter);
    }

    test_bench(const test_bench &) = delete;
    test_bench & operator=(const test_bench &) = delete;

    lb_demo_bench_info info{};

private:
    std::unique_ptr<lb_demo_option_info[]> options_;
};

} // namespace test_support

#endif
