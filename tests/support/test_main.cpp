/* Every test program's entry: the machine's installed runtime files are out of its sight (and of
 * every program it starts) before the first test runs. */
#include "orvane_test/runtime_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char ** argv)
{
    std::string why;
    if(!orvane_test::hide_runtime_folders(why) && orvane_test::runtime_folders_installed()) {
        /* The tests would read what is installed instead of their own files. */
        std::fprintf(stderr, "cannot hide the installed runtime files under %s from the tests: %s\n",
                     orvane_test::kRuntimeParent, why.c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
