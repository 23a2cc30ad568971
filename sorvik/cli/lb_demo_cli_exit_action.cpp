#include "sorvik/cli/lb_demo_cli.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int report_failure()
{
    fputs("ERROR!! system() failed.\n", stderr);
    return -1;
}

} // namespace

int lb_demo_cli_run_command(const char * const argv[])
{
    /* As system() does: hold SIGCHLD back while waiting, so that a SIGCHLD handler elsewhere in
     * the program cannot reap the child first and leave the wait below without a status. */
    sigset_t block, saved;
    sigemptyset(&block);
    sigaddset(&block, SIGCHLD);
    if(sigprocmask(SIG_BLOCK, &block, &saved) != 0) return report_failure();

    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if(pid < 0) {
        sigprocmask(SIG_SETMASK, &saved, nullptr);
        return report_failure();
    }
    if(pid == 0) {
        sigprocmask(SIG_SETMASK, &saved, nullptr);
        execvp(argv[0], const_cast<char * const *>(argv));
        _exit(127); /* the shell's "command not found" status */
    }

    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while(waited < 0 && errno == EINTR);
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    if(waited < 0) return report_failure();
    return status;
}

void lb_demo_cli_exit_action(int32_t exit_action)
{
    static const char * const power_off[] = {"shutdown", "-h", "now", nullptr};
    static const char * const reboot[] = {"reboot", nullptr};
    /* The command's own status is not looked at: once it runs, the board goes down or it does not. */
    if(exit_action == LB_DEMO_EXIT_ACTION_POWER_OFF) {
        lb_demo_cli_run_command(power_off);
    }
    else if(exit_action == LB_DEMO_EXIT_ACTION_REBOOT) {
        lb_demo_cli_run_command(reboot);
    }
}
