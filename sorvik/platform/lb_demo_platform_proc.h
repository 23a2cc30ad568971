#ifndef LB_DEMO_PLATFORM_PROC_H
#define LB_DEMO_PLATFORM_PROC_H

/* The outside commands the probes run, and reading their output. */

#include <cstdio>
#include <string>

namespace lb_demo_platform {

/* Hands out the lines of a command's output, whole however long they are, without their line end.
 * Reads survive SIGCHLD, which the runner's handler lets interrupt any read. */
class output_lines {
public:
    explicit output_lines(FILE * pipe) : pipe_(pipe) {}
    bool next(std::string & line);

private:
    FILE * pipe_;
    std::string pending_;
    bool at_end_ = false;
};

/* Runs argv[0] (looked up along PATH) with argv, no shell in between, and waits for it.
 * The exit status, or -1 when it could not be started or did not exit normally. */
int run_command(const char * const argv[]);

} // namespace lb_demo_platform

#endif
