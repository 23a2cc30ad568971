/* The programs of this build that the entry tests start, and how each is started. */
#pragma once

#include "e2e_harness.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct EntryProgram {
    std::string name;
    std::string binary;
};

/* Test names and messages show the program's name. */
inline void PrintTo(const EntryProgram & p, std::ostream * os)
{
    *os << p.name;
}

inline std::vector<EntryProgram> entry_programs()
{
    std::vector<EntryProgram> all;
#ifdef E2E_HAVE_DOMIRA
    all.push_back({"domira", e2e::built_program("domira/domira")});
#endif
#ifdef E2E_HAVE_TREVANT
    all.push_back({"trevant", e2e::built_program("trevant/trevant")});
#endif
#ifdef E2E_HAVE_SORVIK
    all.push_back({"sorvik", e2e::built_program("sorvik/sorvik")});
#endif
    return all;
}

/* Options that keep each program off the machine's own data: sorvik gets a copy of the sample
 * configuration, trevant the sample catalogue at its fixed path. */
inline e2e::LaunchOptions entry_options(const EntryProgram & p, const e2e::TempDir & files)
{
    e2e::LaunchOptions o;
    o.program = p.binary;
    if(p.name == "sorvik") {
        const std::string cfg = files.file("sorvik.toml");
        std::filesystem::copy_file(e2e::source_path("data/sorvik/tolv_bench_config.toml"), cfg);
        o.args = {"-c", cfg};
    }
    if(p.name == "trevant") o.binds = {{e2e::source_path("data/trevant"), "/usr/share/trevant"}};
    return o;
}

/* The catalogue's grey-scale demo, with a stand-in `trevant` first on PATH that notes the process
 * it runs in (in `files`' "became_trevant") and stays. */
inline e2e::LaunchOptions screen_test_options(const e2e::TempDir & files)
{
    e2e::LaunchOptions o;
    o.program = e2e::built_program("trevant/trevant-screen-test");
    files.write("bin/trevant",
                "#!/bin/sh\necho $$ > \"" + files.file("became_trevant.part") + "\"\nmv \"" +
                    files.file("became_trevant.part") + "\" \"" + files.file("became_trevant") + "\"\nexec sleep 600\n",
                true);
    const char * path = std::getenv("PATH");
    o.env = {{"PATH", files.file("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin")}};
    return o;
}

/* The grey levels the demo shows, in their order. */
inline constexpr uint8_t kScreenTestGreys[] = {0x40, 0x80, 0xC0, 0xFF};
