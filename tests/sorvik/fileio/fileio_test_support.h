/*
 * Builds configuration text from small pieces, stores it on disk, runs the reader or the writer
 * with stderr captured, and finds the loaded records by name. The text builders are meant to be
 * joined in file order: header() first, then tool() with its options inside, because a TOML key
 * belongs to the last table opened above it. The writer helper changes the working directory and
 * the capture redirects stderr, both of which affect the whole process, so these helpers must not
 * run in parallel threads.
 */
#ifndef FILEIO_TEST_SUPPORT_H
#define FILEIO_TEST_SUPPORT_H

/* Fixtures for the configuration reader and writer tests: private temporary folders, whole-file
 * helpers and a generator of catalogue files. */

#include "orvane_test/mount_namespace.h"
#include "orvane_test/temp_dir.h"
#include "sorvik/fileio/lb_demo_fileio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fileio_test {

using orvane_test::TempDir;

// Binary mode and the string's own length keep NUL and invalid UTF-8 bytes exactly as given, which
// tests with damaged text need.
inline void write_file(const std::string & path, const std::string & content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string read_file(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

/* Names in dir that the writer's temporary files would have. */
inline std::vector<std::string> leftover_temporaries(const std::filesystem::path & dir)
{
    std::vector<std::string> found;
    std::error_code ignored;
    // The error code makes a folder that cannot be opened look like an empty one. The rfind from
    // position 0 is a prefix test: it matches names that start with the prefix, not names that
    // contain it further on.
    for(const auto & entry : std::filesystem::directory_iterator(dir, ignored)) {
        if(entry.path().filename().string().rfind("config_tmp_", 0) == 0) {
            found.push_back(entry.path().filename().string());
        }
    }
    return found;
}

/* Runs the writer from inside dir as the working directory, returning what it wrote to stderr. */
inline std::string write_from(const std::filesystem::path & dir, lb_demo_config * config)
{
    // The earlier working directory is put back before returning, otherwise relative paths used
    // later would resolve inside dir.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    testing::internal::CaptureStderr();
    lb_demo_fileio_write_cfgfile(config);
    std::string err = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(previous);
    return err;
}

struct read_outcome {
    int result;
    std::string err;
};

inline read_outcome read_catalogue(lb_demo_config * config)
{
    // The capture has to be closed again on each call, since gtest allows one stderr capture at a
    // time.
    testing::internal::CaptureStderr();
    const int result = lb_demo_fileio_read_cfgfile(config);
    return {result, testing::internal::GetCapturedStderr()};
}

// Returns the first record with this name, or null when there is none; later duplicates are not
// reached.
inline lb_demo_bench_info * find_bench(lb_demo_config * config, const std::string & name)
{
    for(lb_demo_bench_info * bench = config->bench_list; bench != nullptr; bench = bench->next) {
        if(name == bench->name) {
            return bench;
        }
    }
    return nullptr;
}

// A null bench gives null, so the result of find_bench can be passed straight in.
inline lb_demo_option_info * find_option(lb_demo_bench_info * bench, const std::string & name)
{
    for(lb_demo_option_info * option = bench != nullptr ? bench->options : nullptr; option != nullptr;
        option = option->next) {
        if(name == option->name) {
            return option;
        }
    }
    return nullptr;
}

// Must come before any table, or the two keys would become part of that table.
inline std::string header(const std::string & version = "V1.02.0000", const std::string & log_path = "/tmp/logs")
{
    return "version = \"" + version + "\"\nlog_path = \"" + log_path + "\"\n";
}

// The option attaches to the last [[benchmarks]] entry above it. The value is written in quotes,
// as a string, even though the type is numeric.
inline std::string numeric_option(const std::string & name, const std::string & value = "4")
{
    return "[[benchmarks.options]]\nname = \"" + name +
           "\"\noption_str = \"-n\"\nuse = true\ntype = \"numerickey\"\n"
           "current_value = \"" +
           value + "\"\n";
}

// The body goes before the options because keys placed after an options table would belong to that
// option and not to the tool.
inline std::string tool(const std::string & name, const std::string & body = "", const std::string & options = "")
{
    return "[[benchmarks]]\nname = \"" + name + "\"\npath = \"/usr/bin/" + name + "\"\n" + body + options;
}

inline std::string repeat(const std::string & text, int count)
{
    std::string out;
    for(int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

/* A catalogue of tool_count tools, each with option_count dropdown options of value_count values. */
inline std::string catalogue_at_limits(int tool_count, int option_count, int value_count)
{
    std::string values = "[";
    for(int v = 0; v < value_count; ++v) {
        // The separator goes in front of each value but the first: two values give ["value-0",
        // "value-1"].
        values += (v != 0 ? ", \"" : "\"") + std::string("value-") + std::to_string(v) + "\"";
    }
    values += "]";
    std::string text = "# generated catalogue\n" + header();
    for(int t = 0; t < tool_count; ++t) {
        text += "\n[[benchmarks]]\nname = \"tool-" + std::to_string(t) +
                "\"\nsummary = \"summary\"\npath = \"/usr/bin/t\"\n";
        for(int o = 0; o < option_count; ++o) {
            text += "  [[benchmarks.options]]\n  name = \"option-" + std::to_string(o) +
                    "\"\n  option_str = \"--o=\"\n  use = true\n  type = \"dropdown\"\n  values_list = " + values +
                    "\n  current_value = \"value-0\"\n";
        }
    }
    return text;
}

/* Runs body in a child process with a private mount namespace, so it can mount file systems that
 * nobody else sees. Returns the child's exit status, or -1 when namespaces are unavailable. */
inline int run_in_mount_namespace(const std::function<int()> & body)
{
    const pid_t child = fork();
    if(child == 0) {
        std::string why;
        if(!orvane_test::enter_own_mount_namespace(why)) {
            // 77 is the marker for missing namespaces, so body must not return it; a body result
            // also has to fit the eight bits of an exit status. _exit skips the exit handlers and
            // stdio buffers inherited from the test process.
            _exit(77);
        }
        _exit(body());
    }
    int status = 0;
    // The failed fork is tested first, because waitpid with -1 would wait for any other child.
    if(child < 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    if(!WIFEXITED(status)) {
        return 200; /* the child crashed */
    }
    return WEXITSTATUS(status) == 77 ? -1 : WEXITSTATUS(status);
}

} // namespace fileio_test

#endif
