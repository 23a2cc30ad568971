/*
 * Routes file and directory calls to the driver registered under the path's drive letter. An open
 * splits the path, finds the driver, asks whether it is ready, and stores the driver together with
 * its handle in the caller's struct. Later calls use that stored driver without another lookup, so
 * a file stays with the driver that opened it even if the letter is registered again. A null drv
 * marks a struct as not open. The path helpers at the end work on strings alone and involve no
 * driver.
 */
#include "lv_fs.h"
#include "misc/lv_mem_allocator.h"

#include <algorithm>
#include <cstring>

namespace {

lv_mem_vector<lv_fs_drv_t *> & drivers()
{
    /* never destroyed: drivers may be used from static destructors */
    return lv_mem_immortal<lv_mem_vector<lv_fs_drv_t *>>();
}

/* Some drivers signal a failed open with (void *)-1 rather than NULL. */
bool is_bad_handle(void * h)
{
    return h == nullptr || h == reinterpret_cast<void *>(-1);
}

/* "L:/a/b" -> 'L' and "/a/b"; false when the path has no "<letter>:" prefix. */
bool split_drive(const char * path, char * letter, const char ** rest)
{
    // The empty string is ruled out before path[1] is read, as that byte would lie past the
    // terminator. "L:" alone is accepted and leaves rest at an empty string.
    if(path == nullptr || path[0] == '\0' || path[1] != ':') return false;
    *letter = path[0];
    *rest = path + 2;
    return true;
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// On a null return *res says why, NOT_EX for an unknown letter or HW_ERR for a driver that is not
// ready, and the opens pass it on unchanged.
lv_fs_drv_t * ready_driver(char letter, lv_fs_res_t * res)
{
    lv_fs_drv_t * drv = lv_fs_get_drv(letter);
    if(drv == nullptr) {
        *res = LV_FS_RES_NOT_EX;
        return nullptr;
    }
    // A driver without ready_cb counts as ready.
    if(drv->ready_cb != nullptr && !drv->ready_cb(drv)) {
        *res = LV_FS_RES_HW_ERR;
        return nullptr;
    }
    *res = LV_FS_RES_OK;
    return drv;
}

} // namespace

extern "C" {

void _lv_fs_init(void)
{
    drivers().clear();
}

void lv_fs_drv_init(lv_fs_drv_t * drv)
{
    // Wipes the whole struct, so call it before filling in fields. Callbacks left null make their
    // operations report LV_FS_RES_NOT_IMP.
    std::memset(drv, 0, sizeof(lv_fs_drv_t));
}

void lv_fs_drv_register(lv_fs_drv_t * drv)
{
    if(drv == nullptr) return;
    auto & list = drivers();
    auto same_letter = [drv](lv_fs_drv_t * d) { return d->letter == drv->letter; };
    // Replacing in place keeps at most one entry per letter, so the lookup can stop at its first
    // match.
    auto it = std::find_if(list.begin(), list.end(), same_letter);
    if(it != list.end()) *it = drv;
    else lv_mem_try([&] { list.push_back(drv); }); /* refused: the letter stays unknown */
}

lv_fs_drv_t * lv_fs_get_drv(char letter)
{
    for(lv_fs_drv_t * d : drivers()) {
        // The match is exact: 'a' and 'A' are different drives.
        if(d->letter == letter) return d;
    }
    return nullptr;
}

bool lv_fs_is_ready(char letter)
{
    lv_fs_res_t res;
    return ready_driver(letter, &res) != nullptr;
}

lv_fs_res_t lv_fs_open(lv_fs_file_t * file_p, const char * path, lv_fs_mode_t mode)
{
    if(file_p == nullptr) return LV_FS_RES_INV_PARAM;
    // Cleared before the path is checked, so after a failed open a read or close returns
    // LV_FS_RES_INV_PARAM instead of following a stale pointer.
    file_p->file_d = nullptr;
    file_p->drv = nullptr;
    file_p->cache = nullptr;

    char letter = 0;
    const char * real_path = nullptr;
    if(!split_drive(path, &letter, &real_path)) return LV_FS_RES_INV_PARAM;

    lv_fs_res_t res;
    lv_fs_drv_t * drv = ready_driver(letter, &res);
    if(drv == nullptr) return res;
    if(drv->open_cb == nullptr) return LV_FS_RES_NOT_IMP;

    void * handle = drv->open_cb(drv, real_path, mode);
    if(is_bad_handle(handle)) return LV_FS_RES_UNKNOWN;
    file_p->drv = drv;
    file_p->file_d = handle;
    return LV_FS_RES_OK;
}

lv_fs_res_t lv_fs_close(lv_fs_file_t * file_p)
{
    if(file_p == nullptr || file_p->drv == nullptr) return LV_FS_RES_INV_PARAM;
    if(file_p->drv->close_cb == nullptr) return LV_FS_RES_NOT_IMP;
    // The struct is reset whatever the driver answers, because a handle may be gone even when
    // closing it failed, as with fclose.
    const lv_fs_res_t res = file_p->drv->close_cb(file_p->drv, file_p->file_d);
    file_p->file_d = nullptr;
    file_p->drv = nullptr;
    return res;
}

lv_fs_res_t lv_fs_read(lv_fs_file_t * file_p, void * buf, uint32_t btr, uint32_t * br)
{
    if(br != nullptr) *br = 0;
    if(file_p == nullptr || file_p->drv == nullptr || (buf == nullptr && btr > 0)) return LV_FS_RES_INV_PARAM;
    if(file_p->drv->read_cb == nullptr) return LV_FS_RES_NOT_IMP;
    // The driver gets a valid counter even when the caller passed no br. The count is copied out
    // on errors too, so a partial read stays visible.
    uint32_t got = 0;
    const lv_fs_res_t res = file_p->drv->read_cb(file_p->drv, file_p->file_d, buf, btr, &got);
    if(br != nullptr) *br = got;
    return res;
}

lv_fs_res_t lv_fs_write(lv_fs_file_t * file_p, const void * buf, uint32_t btw, uint32_t * bw)
{
    if(bw != nullptr) *bw = 0;
    if(file_p == nullptr || file_p->drv == nullptr || (buf == nullptr && btw > 0)) return LV_FS_RES_INV_PARAM;
    if(file_p->drv->write_cb == nullptr) return LV_FS_RES_NOT_IMP;
    uint32_t put = 0;
    // A short write can return both a count and an error: with the stdio driver, 40 of 100 bytes
    // written gives 40 and LV_FS_RES_FS_ERR.
    const lv_fs_res_t res = file_p->drv->write_cb(file_p->drv, file_p->file_d, buf, btw, &put);
    if(bw != nullptr) *bw = put;
    return res;
}

lv_fs_res_t lv_fs_seek(lv_fs_file_t * file_p, uint32_t pos, lv_fs_whence_t whence)
{
    if(file_p == nullptr || file_p->drv == nullptr) return LV_FS_RES_INV_PARAM;
    if(file_p->drv->seek_cb == nullptr) return LV_FS_RES_NOT_IMP;
    return file_p->drv->seek_cb(file_p->drv, file_p->file_d, pos, whence);
}

lv_fs_res_t lv_fs_tell(lv_fs_file_t * file_p, uint32_t * pos)
{
    // Unlike br and bw, pos is required, being the only output.
    if(file_p == nullptr || file_p->drv == nullptr || pos == nullptr) return LV_FS_RES_INV_PARAM;
    *pos = 0;
    if(file_p->drv->tell_cb == nullptr) return LV_FS_RES_NOT_IMP;
    return file_p->drv->tell_cb(file_p->drv, file_p->file_d, pos);
}

lv_fs_res_t lv_fs_dir_open(lv_fs_dir_t * rddir_p, const char * path)
{
    if(rddir_p == nullptr) return LV_FS_RES_INV_PARAM;
    rddir_p->dir_d = nullptr;
    rddir_p->drv = nullptr;

    char letter = 0;
    const char * real_path = nullptr;
    if(!split_drive(path, &letter, &real_path)) return LV_FS_RES_INV_PARAM;

    lv_fs_res_t res;
    lv_fs_drv_t * drv = ready_driver(letter, &res);
    if(drv == nullptr) return res;
    if(drv->dir_open_cb == nullptr) return LV_FS_RES_NOT_IMP;

    void * handle = drv->dir_open_cb(drv, real_path);
    if(is_bad_handle(handle)) return LV_FS_RES_UNKNOWN;
    rddir_p->drv = drv;
    rddir_p->dir_d = handle;
    return LV_FS_RES_OK;
}

lv_fs_res_t lv_fs_dir_read(lv_fs_dir_t * rddir_p, char * fn)
{
    // An early error leaves the same "" that marks the end of the listing; only the result tells
    // them apart.
    if(fn != nullptr) fn[0] = '\0';
    if(rddir_p == nullptr || rddir_p->drv == nullptr || rddir_p->dir_d == nullptr || fn == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    if(rddir_p->drv->dir_read_cb == nullptr) return LV_FS_RES_NOT_IMP;
    return rddir_p->drv->dir_read_cb(rddir_p->drv, rddir_p->dir_d, fn);
}

lv_fs_res_t lv_fs_dir_close(lv_fs_dir_t * rddir_p)
{
    if(rddir_p == nullptr || rddir_p->drv == nullptr || rddir_p->dir_d == nullptr) return LV_FS_RES_INV_PARAM;
    if(rddir_p->drv->dir_close_cb == nullptr) return LV_FS_RES_NOT_IMP;
    const lv_fs_res_t res = rddir_p->drv->dir_close_cb(rddir_p->drv, rddir_p->dir_d);
    rddir_p->dir_d = nullptr;
    rddir_p->drv = nullptr;
    return res;
}

char * lv_fs_get_letters(char * buf)
{
    size_t i = 0;
    // buf needs one byte per registered driver plus one for the terminator.
    for(lv_fs_drv_t * d : drivers()) buf[i++] = d->letter;
    buf[i] = '\0';
    return buf;
}

const char * lv_fs_get_ext(const char * fn)
{
    if(fn == nullptr) return "";
    // i stays one past the character tested, so the unsigned count ends at 0 without wrapping.
    // "x.tar.gz" gives "gz", while "a.b/c" meets the separator first and gives "".
    for(size_t i = std::strlen(fn); i > 0; i--) {
        const char c = fn[i - 1];
        if(c == '.') return &fn[i];
        if(is_separator(c)) break;
    }
    return "";
}

char * lv_fs_up(char * path)
{
    // For "/a/b/" the trailing separator goes first, then len backs up to 3, just after the second
    // separator, which is overwritten to leave "/a".
    size_t len = std::strlen(path);
    while(len > 0 && is_separator(path[len - 1])) path[--len] = '\0';
    while(len > 0 && !is_separator(path[len - 1])) len--;
    /* Keeps everything before the separator; a path without one is left as it is. */
    if(len > 1) path[len - 1] = '\0';
    return path;
}

const char * lv_fs_get_last(const char * path)
{
    size_t len = std::strlen(path);
    size_t end = len;
    while(end > 0 && is_separator(path[end - 1])) end--;
    // An empty path or one of separators alone has no last element and comes back whole.
    if(end == 0) return path;
    size_t start = end;
    while(start > 0 && !is_separator(path[start - 1])) start--;
    // The result points into path, so trailing separators remain: "/a/b/" gives "b/".
    return &path[start];
}

} // extern "C"
