// run_with_trevant_share DIR PROGRAM [ARG...]: runs PROGRAM with DIR seen at /usr/share/trevant.
#include "private_share.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char ** argv)
{
    if(argc < 3) {
        fprintf(stderr, "usage: %s DIR PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    std::string error;
    if(!show_dir_at_trevant_share(argv[1], &error)) {
        fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 77;
    }
    execvp(argv[2], argv + 2);
    perror(argv[2]);
    return 127;
}
