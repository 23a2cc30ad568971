/* One-line diagnostics of the drivers on standard error, each said at most once per key. */
#pragma once

#include <string>

namespace lvdrv {

void report_once(const std::string & key, const std::string & line);

/* Lets a test see a repeated fault reported again. */
void forget_reports();

} // namespace lvdrv
