#include "lv_fs_stdio.h"

#if LV_USE_FS_STDIO /* lv_conf.h leaves the stdio driver out when 0 */

#include <dirent.h>

#include "misc/lv_mem.h"

#include <cstdio>
#include <cstring>

namespace {

/* Opens the host path of a drive path. Without a prefix that is the path itself; with one it is
 * built in an lv_mem block, and a refused block fails the open like any other failure.
 * (lv_mem_string would do, but libstdc++'s char_traits::move names operator new[] in
 * unoptimised builds.) */
template <class Open> auto open_host_path(const char * path, Open open) -> decltype(open(path))
{
    const char prefix[] = LV_FS_STDIO_PATH;
    const size_t prefix_len = sizeof(prefix) - 1;
    if(prefix_len == 0) return open(path);
    const size_t path_len = std::strlen(path);
    auto * full = static_cast<char *>(lv_mem_alloc(prefix_len + path_len + 1));
    if(full == nullptr) return nullptr;
    std::memcpy(full, prefix, prefix_len);
    std::memcpy(full + prefix_len, path, path_len + 1);
    auto handle = open(full);
    lv_mem_free(full);
    return handle;
}

/* Every stream is close-on-exec ('e') so programs this process starts inherit none of them. */
const char * fopen_mode(lv_fs_mode_t mode)
{
    const bool wr = (mode & LV_FS_MODE_WR) != 0;
    const bool rd = (mode & LV_FS_MODE_RD) != 0;
    if(wr && rd) return "rb+e";
    if(wr) return "wbe";
    return "rbe";
}

void * stdio_open(lv_fs_drv_t *, const char * path, lv_fs_mode_t mode)
{
    return open_host_path(path, [mode](const char * host) { return std::fopen(host, fopen_mode(mode)); });
}

lv_fs_res_t stdio_close(lv_fs_drv_t *, void * file_p)
{
    return std::fclose(static_cast<FILE *>(file_p)) == 0 ? LV_FS_RES_OK : LV_FS_RES_FS_ERR;
}

lv_fs_res_t stdio_read(lv_fs_drv_t *, void * file_p, void * buf, uint32_t btr, uint32_t * br)
{
    auto * fp = static_cast<FILE *>(file_p);
    *br = static_cast<uint32_t>(std::fread(buf, 1, btr, fp));
    return std::ferror(fp) ? LV_FS_RES_FS_ERR : LV_FS_RES_OK;
}

lv_fs_res_t stdio_write(lv_fs_drv_t *, void * file_p, const void * buf, uint32_t btw, uint32_t * bw)
{
    auto * fp = static_cast<FILE *>(file_p);
    *bw = static_cast<uint32_t>(std::fwrite(buf, 1, btw, fp));
    return *bw == btw ? LV_FS_RES_OK : LV_FS_RES_FS_ERR;
}

lv_fs_res_t stdio_seek(lv_fs_drv_t *, void * file_p, uint32_t pos, lv_fs_whence_t whence)
{
    int w = SEEK_SET;
    if(whence == LV_FS_SEEK_CUR) w = SEEK_CUR;
    else if(whence == LV_FS_SEEK_END) w = SEEK_END;
    return std::fseek(static_cast<FILE *>(file_p), static_cast<long>(pos), w) == 0 ? LV_FS_RES_OK : LV_FS_RES_FS_ERR;
}

lv_fs_res_t stdio_tell(lv_fs_drv_t *, void * file_p, uint32_t * pos_p)
{
    const long pos = std::ftell(static_cast<FILE *>(file_p));
    if(pos < 0) return LV_FS_RES_FS_ERR;
    *pos_p = static_cast<uint32_t>(pos);
    return LV_FS_RES_OK;
}

void * stdio_dir_open(lv_fs_drv_t *, const char * path)
{
    /* glibc opens directory streams close-on-exec */
    return open_host_path(path, [](const char * host) { return opendir(host); });
}

lv_fs_res_t stdio_dir_read(lv_fs_drv_t *, void * dir_p, char * fn)
{
    auto * dir = static_cast<DIR *>(dir_p);
    for(;;) {
        const dirent * entry = readdir(dir);
        if(entry == nullptr) {
            fn[0] = '\0';
            return LV_FS_RES_OK;
        }
        if(std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        /* Truncate rather than overrun the caller's LV_FS_MAX_PATH_LENGTH buffer. */
        size_t len = 0;
        if(entry->d_type == DT_DIR) fn[len++] = '/';
        const size_t name_len = strnlen(entry->d_name, LV_FS_MAX_PATH_LENGTH - 1 - len);
        std::memcpy(fn + len, entry->d_name, name_len);
        fn[len + name_len] = '\0';
        return LV_FS_RES_OK;
    }
}

lv_fs_res_t stdio_dir_close(lv_fs_drv_t *, void * dir_p)
{
    return closedir(static_cast<DIR *>(dir_p)) == 0 ? LV_FS_RES_OK : LV_FS_RES_FS_ERR;
}

lv_fs_drv_t & stdio_driver()
{
    static lv_fs_drv_t drv = [] {
        lv_fs_drv_t d;
        lv_fs_drv_init(&d);
        d.letter = LV_FS_STDIO_LETTER;
        d.cache_size = LV_FS_STDIO_CACHE_SIZE;
        d.open_cb = stdio_open;
        d.close_cb = stdio_close;
        d.read_cb = stdio_read;
        d.write_cb = stdio_write;
        d.seek_cb = stdio_seek;
        d.tell_cb = stdio_tell;
        d.dir_open_cb = stdio_dir_open;
        d.dir_read_cb = stdio_dir_read;
        d.dir_close_cb = stdio_dir_close;
        return d;
    }();
    return drv;
}

} // namespace

extern "C" void lv_fs_stdio_init(void)
{
    lv_fs_drv_t & drv = stdio_driver();
    if(lv_fs_get_drv(drv.letter) == &drv) return;
    lv_fs_drv_register(&drv);
}

#endif /* LV_USE_FS_STDIO */
