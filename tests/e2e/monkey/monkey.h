/* Random touch for a real program: taps, drags and long presses through its input FIFO, watched
 * for sanitizer reports, crashes, a screen that stops answering and memory that keeps growing. */
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace monkey {

struct Figures {
    long taps = 0;
    long drags = 0;
    long long_presses = 0;
    long restarts = 0; /* the program ended on its own (an exit, a launched demo) and was started again */
    double minutes = 0;
    /* Of the longest-lived process, sampled every sample_period: its resident size, and the bytes
     * it holds on the heap where the sanitized build can tell (else empty), in KiB. */
    std::vector<long> rss_kib;
    std::vector<long> heap_kib;
    long events() const { return taps + drags + long_presses; }
    std::string summary() const;
};

struct Settings {
    uint32_t seed = 1;
    std::chrono::seconds duration{8};
    std::chrono::seconds sample_period{10};
    /* Growth is judged only after this much of one process's life. */
    std::chrono::seconds settle{60};
    int width = 800;
    int height = 480;
    /* Where the heap probe (sanitized build) tells the program's heap; empty: none. */
    std::string heap_file;
};

/* Starts the program afresh; returns null (with why filled) when it cannot. */
using Starter = std::function<std::unique_ptr<e2e::Program>(std::string & why)>;

/* A starter of the program these options describe, run with sanitizer_options() and the
 * monkey's display size. */
Starter starter_for(e2e::LaunchOptions options, const Settings & settings);

/* What a sanitizer writes when it finds something; empty when the text holds no report. */
std::string sanitizer_report(const std::string & stderr_text);

/* True when the samples of a process, after settle, keep climbing: each third of them stands
 * above the one before by more than `slack` of it (and at least `floor_kib`). */
bool grows_after_settling(const std::vector<long> & kib, const Settings & settings, double slack, long floor_kib);

/* Runs random touch for settings.duration and fails on the first fault (a sanitizer report, an
 * ending other than status 0, a screen that does not answer, memory that keeps growing); figures
 * say what was done. */
::testing::AssertionResult run(const Starter & start, const Settings & settings, Figures & figures);

/* The seconds and seed of a run (ORVANE_MONKEY_SECONDS and ORVANE_MONKEY_SEED, else the
 * defaults), and a heap figure in `folder` where the build has the probe. */
Settings from_environment(Settings defaults, const std::string & folder);

/* The ASAN_OPTIONS a monkey's program runs with: the caller's, with a small quarantine so that
 * freed memory held back for checking does not pass for growth. */
std::string sanitizer_options();

} // namespace monkey
