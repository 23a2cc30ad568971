/*
 * A process-wide set of keys, built on first use, lets a line through to standard error only when
 * its key inserts as new.
 */
#include "report.h"

#include <cstdio>
#include <set>

namespace lvdrv {
namespace {

std::set<std::string> & said()
{
    static std::set<std::string> keys;
    return keys;
}

} // namespace

void report_once(const std::string & key, const std::string & line)
{
    if(!said().insert(key).second) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void forget_reports()
{
    said().clear();
}

} // namespace lvdrv
