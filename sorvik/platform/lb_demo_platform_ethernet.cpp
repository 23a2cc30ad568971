/*
 * Decides whether eth0 has a link by scanning the output of ethtool line by line.
 */
#include "sorvik/platform/lb_demo_platform.h"

#include "sorvik/platform/lb_demo_platform_proc.h"

#include <cstdio>

int lb_demo_platform_check_ethernet(void)
{
    FILE * pipe = popen("ethtool eth0", "re");
    if(pipe == nullptr) {
        std::fputs("ERROR!! popen() for checking ethernet failed.\n", stderr);
        return 0;
    }
    // Stays false when no line holds the "Link detected:" text, so output without it counts as no
    // link.
    bool detected = false;
    lb_demo_platform::output_lines lines(pipe);
    std::string line;
    while(lines.next(line)) {
        if(line.find("Link detected:") != std::string::npos) {
            detected = line.find("yes") != std::string::npos;
            break;
        }
    }
    pclose(pipe);
    return detected ? 1 : 0;
}
