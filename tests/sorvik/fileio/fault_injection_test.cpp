/* Failures of allocation and file calls that a healthy machine never shows, made on purpose:
 * the test executable is linked with --wrap for these calls, so the engine's own references
 * reach the switches below. */
#include "fileio_test_support.h"

#include "sorvik/fileio/lb_demo_fileio.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

/* After `skip` passing calls, fails the next `failures` calls with `error`. */
struct fault_switch {
    int skip = -1;
    int failures = 0;
    int error = 0;

    void arm(int passing_calls, int error_code, int failing_calls = 1)
    {
        skip = passing_calls;
        error = error_code;
        failures = failing_calls;
    }

    bool fire()
    {
        if(skip < 0 || failures == 0) {
            return false;
        }
        if(skip > 0) {
            --skip;
            return false;
        }
        --failures;
        errno = error;
        return true;
    }
};

fault_switch calloc_fault;
fault_switch malloc_fault;
fault_switch fopen_fault;
fault_switch fdopen_fault;
fault_switch rename_fault;
fault_switch remove_fault;
/* Only blocks at least this large count for the malloc switch: the writer's paths come through
 * here as well, and are shorter than its line buffers. */
size_t malloc_fault_min_size = 0;
/* Allocations failed since the test last cleared it: tells a sweep when no allocation is left. */
int malloc_faults_fired = 0;

void disarm_all()
{
    calloc_fault = {};
    malloc_fault = {};
    malloc_fault_min_size = 0;
    fopen_fault = {};
    fdopen_fault = {};
    rename_fault = {};
    remove_fault = {};
}

} // namespace

extern "C" {
void * __real_calloc(size_t count, size_t size);
void * __real_malloc(size_t size);
FILE * __real_fopen(const char * path, const char * mode);
FILE * __real_fdopen(int fd, const char * mode);
int __real_rename(const char * from, const char * to);
int __real_remove(const char * path);

void * __wrap_calloc(size_t count, size_t size)
{
    return calloc_fault.fire() ? nullptr : __real_calloc(count, size);
}

void * __wrap_malloc(size_t size)
{
    if(size >= malloc_fault_min_size && malloc_fault.fire()) {
        ++malloc_faults_fired;
        return nullptr;
    }
    return __real_malloc(size);
}

FILE * __wrap_fopen(const char * path, const char * mode)
{
    return fopen_fault.fire() ? nullptr : __real_fopen(path, mode);
}

FILE * __wrap_fdopen(int fd, const char * mode)
{
    return fdopen_fault.fire() ? nullptr : __real_fdopen(fd, mode);
}

int __wrap_rename(const char * from, const char * to)
{
    return rename_fault.fire() ? -1 : __real_rename(from, to);
}

int __wrap_remove(const char * path)
{
    return remove_fault.fire() ? -1 : __real_remove(path);
}
}

/* C++ allocations bypass the malloc fault: where the C++ runtime is linked statically (optimised
 * builds) its operator new calls malloc through the wrapper too, and a fault meant for the
 * writer's own buffers would hit a string instead. */
void * operator new(size_t size)
{
    if(void * p = __real_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void * p) noexcept
{
    std::free(p);
}

void operator delete(void * p, size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace fileio_test;

const std::string catalogue_text = header() + "# kept comment\n" +
                                   tool("first", "", numeric_option("Threads", "4") + numeric_option("Size", "1")) +
                                   tool("second", "", numeric_option("Threads", "8"));

class FaultTest : public testing::Test {
protected:
    void SetUp() override
    {
        write_file(path_, catalogue_text);
        config_.cfgfile_path = path_.c_str();
    }

    void TearDown() override
    {
        disarm_all();
        lb_demo_fileio_free_cfgfile(&config_);
    }

    /* Reads the catalogue and marks one change to be written. */
    void load_with_change()
    {
        ASSERT_EQ(lb_demo_fileio_read_cfgfile(&config_), 0);
        lb_demo_bench_info * second = config_.bench_list->next;
        second->save_requested = 1;
        second->options->modified = LB_DEMO_MODIFIED_VALUE;
        std::strcpy(second->options->current_value, "16");
    }

    /* Runs the writer with the faults armed by arm(), from the work folder. */
    std::string write_with(const std::function<void()> & arm)
    {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(work_.path());
        testing::internal::CaptureStderr();
        arm();
        lb_demo_fileio_write_cfgfile(&config_);
        disarm_all();
        std::string err = testing::internal::GetCapturedStderr();
        std::filesystem::current_path(previous);
        return err;
    }

    TempDir dir_;
    TempDir work_;
    std::string path_ = dir_.file("config.toml");
    lb_demo_config config_{};
};

TEST_F(FaultTest, ReaderReportsRecordAllocationFailure)
{
    /* The first zero-filled block is the first tool, the second its first option. */
    for(int passing : {0, 1, 3}) {
        SCOPED_TRACE(passing);
        testing::internal::CaptureStderr();
        calloc_fault.arm(passing, ENOMEM);
        const int result = lb_demo_fileio_read_cfgfile(&config_);
        disarm_all();
        /* Memory, not the file, is at fault: no place in the file is named. */
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR!! malloc() failed.\nERROR!! malloc() failed.\n");
        EXPECT_STREQ(lb_demo_fileio_read_fault(), "Cannot allocate memory.");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(config_.bench_list, nullptr);
        EXPECT_EQ(config_.log_path, nullptr);
    }
}

TEST_F(FaultTest, WriterFailuresBeforeTheMoveKeepTheFile)
{
    struct fault_case {
        const char * title;
        std::function<void()> arm;
        std::string message;
    };
    const fault_case cases[] = {
        /* Opened in order: the configuration to measure it, the configuration to copy it, the temporary. */
        {"configuration not reopened", [] { fopen_fault.arm(1, EMFILE); }, "ERROR!! fopen() failed.\n"},
        {"temporary not opened", [] { fdopen_fault.arm(0, ENOMEM); }, "ERROR!! fopen() failed.\n"},
        /* The line buffers are the writer's only blocks of a line and more (80 bytes of room each). */
        {"line buffer",
         [] {
             malloc_fault_min_size = 80;
             malloc_fault.arm(0, ENOMEM);
         },
         "ERROR!! malloc() failed.\n"},
        {"work buffer",
         [] {
             malloc_fault_min_size = 80;
             malloc_fault.arm(1, ENOMEM);
         },
         "ERROR!! malloc() failed.\n"},
        {"rename refused", [] { rename_fault.arm(0, EIO); },
         "ERROR!! system() failed.\nERROR!! rename() failed on " + path_ + ": Input/output error.\n"},
    };
    load_with_change();
    for(const fault_case & c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(write_with(c.arm), c.message);
        EXPECT_EQ(read_file(path_), catalogue_text);
        EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
    }
    /* With nothing in the way the same change is written. */
    EXPECT_EQ(write_with([] {}), "");
    EXPECT_NE(read_file(path_).find("current_value = \"16\""), std::string::npos);
}

TEST_F(FaultTest, EveryFailedAllocationOfAWriteKeepsTheFileAndIsReported)
{
    /* Each allocation fails in turn, until a write runs with none left to fail: through a plain
     * rename, and through the in-place copy that a file mounted over another takes. */
    load_with_change();
    const std::string changed = [&] {
        write_with([] {});
        const std::string text = read_file(path_);
        write_file(path_, catalogue_text);
        return text;
    }();
    ASSERT_NE(changed, catalogue_text);
    for(const bool in_place : {false, true}) {
        int passing = 0;
        for(malloc_faults_fired = 1; malloc_faults_fired != 0 && passing < 64; ++passing) {
            SCOPED_TRACE(testing::Message() << (in_place ? "in place, " : "renamed, ") << passing << " passing");
            write_file(path_, catalogue_text);
            malloc_faults_fired = 0;
            const std::string err = write_with([&] {
                malloc_fault.arm(passing, ENOMEM);
                if(in_place) {
                    rename_fault.arm(0, EXDEV);
                }
            });
            EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
            if(malloc_faults_fired == 0) {
                EXPECT_EQ(err, "");
                EXPECT_EQ(read_file(path_), changed);
                break;
            }
            EXPECT_EQ(read_file(path_), catalogue_text);
            EXPECT_EQ(err.rfind("ERROR!! ", 0), 0u) << err;
        }
        /* Both ways allocate more than the line buffers. */
        EXPECT_GT(passing, 3);
        EXPECT_LT(passing, 64);
    }

    /* The check before a save takes the same steps: a failed one may not pass it. */
    for(int passing = 0; passing < 3; ++passing) {
        SCOPED_TRACE(passing);
        malloc_faults_fired = 0;
        testing::internal::CaptureStderr();
        malloc_fault.arm(passing, ENOMEM);
        const int checked = lb_demo_fileio_check_writable(&config_);
        disarm_all();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(malloc_faults_fired, 1);
        EXPECT_EQ(checked, -1);
        EXPECT_EQ(err.rfind("ERROR!! malloc() failed", 0), 0u) << err;
        EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
    }
}

TEST_F(FaultTest, CrossDeviceRenameFallsBackToASyncedCopy)
{
    load_with_change();
    EXPECT_EQ(write_with([] { rename_fault.arm(0, EXDEV); }), "");
    EXPECT_NE(read_file(path_).find("current_value = \"16\""), std::string::npos);
    EXPECT_TRUE(leftover_temporaries(work_.path()).empty());
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
}

TEST_F(FaultTest, FailedInPlaceRewriteKeepsTheFile)
{
    /* The file cannot be renamed over, and then cannot be opened to take the content in place. */
    load_with_change();
    EXPECT_EQ(write_with([] {
                  rename_fault.arm(0, EXDEV);
                  fopen_fault.arm(2, EACCES);
              }),
              "ERROR!! system() failed.\nERROR!! fopen() failed on " + path_ + ": Permission denied.\n");
    EXPECT_EQ(read_file(path_), catalogue_text);
    EXPECT_TRUE(leftover_temporaries(dir_.path()).empty());
}

TEST_F(FaultTest, UnremovableTemporaryIsReported)
{
    load_with_change();
    config_.bench_list->next->save_requested = 0; /* nothing to write: the temporary is removed at once */
    EXPECT_EQ(write_with([] { remove_fault.arm(0, EBUSY); }), "ERROR!! remove() failed.\n");
    EXPECT_EQ(leftover_temporaries(dir_.path()).size(), 1u);
    EXPECT_EQ(read_file(path_), catalogue_text);

    config_.bench_list->next->save_requested = 1;
    EXPECT_EQ(write_with([] {
                  rename_fault.arm(0, EIO);
                  remove_fault.arm(0, EBUSY);
              }),
              "ERROR!! system() failed.\nERROR!! rename() failed on " + path_ +
                  ": Input/output error.\nERROR!! remove() failed.\n");
    EXPECT_EQ(read_file(path_), catalogue_text);
    /* The earlier leftover went at the start of that write; only its own stayed. */
    EXPECT_EQ(leftover_temporaries(dir_.path()).size(), 1u);
}

} // namespace
