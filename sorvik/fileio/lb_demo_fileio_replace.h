#ifndef LB_DEMO_FILEIO_REPLACE_H
#define LB_DEMO_FILEIO_REPLACE_H

/* Replacing a file with new content so that it is wholly old or wholly new at every moment, and
 * keeps the owner, group, mode and extended attributes its owner gave it. */

#include "sorvik/fileio/lb_demo_fileio_buffer.h"

#include <cerrno>

namespace lb_demo_fileio {

/* What failed and why, for the line that follows the writer's generic failure message. */
struct step_failure {
    const char * step = ""; /* the call that failed, e.g. "rename()" */
    buffer path; /* its own copy: the failure is reported after the names it concerns are gone */
    int error = 0;
};

/* The step that ran out of memory on the way to its call. */
inline constexpr const char allocation_step[] = "malloc()";

step_failure failed(const char * step, const char * path, int error = errno);

/* "ERROR!! <step> failed on <path>: <reason>.\n" on standard error; without the path where there
 * was no memory left to keep it. */
void report_step_failure(const step_failure & failure);

/* The file a configuration path names: symbolic links resolved, so that a link is kept and its
 * target rewritten. False when the path cannot be resolved or the name not kept (the failure's
 * step says which). */
bool resolve_target(const char * path, buffer * target, step_failure * failure);

/* The folder part of path ("." for a bare name); false when there is no memory for it. */
bool directory_of(const char * path, buffer * directory);

/* Whether this process may write target itself. Replacing goes through a rename that only the
 * folder's permission governs; a file its owner made read-only (or a read-only file system) is
 * honoured all the same. */
bool may_write(const char * target, step_failure * failure);

/* Names of the temporary files: the configuration's copy, and a log on its way into place. */
inline constexpr const char config_temp_prefix[] = "config_tmp_";
inline constexpr const char log_temp_prefix[] = "log_tmp_";

/* A temporary file beside the target, locked for as long as this process writes it so that a
 * later write can tell a dead writer's leftover from a live one's file. */
class temporary_file {
public:
    temporary_file() = default;
    ~temporary_file();
    temporary_file(const temporary_file &) = delete;
    temporary_file & operator=(const temporary_file &) = delete;

    /* Creates <directory>/<prefix>XXXXXX. False (with failure filled) when it cannot. */
    bool create(const char * directory, step_failure * failure, const char * prefix = config_temp_prefix);
    int fd() const { return fd_; }
    const buffer & path() const { return path_; }
    /* Gives the descriptor to a caller that closes it (a stdio stream). */
    void release_fd() { fd_ = -1; }
    /* Removes the file unless it has been moved into place; prints "remove() failed" if that fails. */
    void discard();
    void moved() { path_.reset(); }

private:
    int fd_ = -1;
    buffer path_;
};

/* Removes this user's temporary files in directory that no live writer holds: what a killed
 * earlier write left behind. Nothing else is touched. */
void remove_stale_temporaries(const char * directory, const char * prefix = config_temp_prefix);

/* Makes a rename into directory durable: the entry itself reaches the disk. */
bool sync_directory(const char * directory);

/* Gives the temporary file the owner, group, mode and extended attributes of the target, as far
 * as this process may (an owner it cannot give away stays its own). */
bool copy_attributes(int temp_fd, const char * target, step_failure * failure);

/* Moves the complete, synced temporary file over the target and syncs the directory. Where the
 * target is a mount point of its own (a file mounted over another), rename cannot replace it: the
 * content is written into the target instead, and restored if that write fails.
 * temp_fd is the descriptor the content was written through (a stream may own it by then). */
bool move_into_place(temporary_file * temp, int temp_fd, const char * target, step_failure * failure);

} // namespace lb_demo_fileio

#endif
