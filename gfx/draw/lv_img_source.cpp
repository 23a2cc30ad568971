#include "lv_img_source.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "fs/lv_fs.h"
#include "misc/lv_mem.h"

namespace img_source {

namespace {

/* Far above any picture the programs show; keeps a stray huge file from exhausting memory. */
constexpr size_t max_file_bytes = 256u * 1024u * 1024u;

/* Sources already reported; a screen asks about the same file many times. */
std::set<std::string> & reported()
{
    static auto * s = new std::set<std::string>;
    return *s;
}

std::string describe(const void * src)
{
    if(type_of(src) == LV_IMG_SRC_FILE) return std::string(static_cast<const char *>(src));
    char buf[64];
    std::snprintf(buf, sizeof(buf), "image data at %p", src);
    return buf;
}

const char * pending_rejection = nullptr;

struct ValidatedFile {
    std::string path;
    size_t size;
    uint32_t w;
    uint32_t h;
};

/* A few screens' worth; the oldest is dropped first. */
constexpr size_t validated_capacity = 64;

std::deque<ValidatedFile> & validated()
{
    static auto * list = new std::deque<ValidatedFile>;
    return *list;
}

} // namespace

bool file_size(const void * src, size_t * size)
{
    if(type_of(src) != LV_IMG_SRC_FILE) return false;
    lv_fs_file_t f;
    if(lv_fs_open(&f, static_cast<const char *>(src), LV_FS_MODE_RD) != LV_FS_RES_OK) return false;
    uint32_t end = 0;
    const bool ok = lv_fs_seek(&f, 0, LV_FS_SEEK_END) == LV_FS_RES_OK && lv_fs_tell(&f, &end) == LV_FS_RES_OK;
    lv_fs_close(&f);
    *size = end;
    return ok;
}

bool recall_validated(const void * src, size_t size, uint32_t * w, uint32_t * h)
{
    const char * path = static_cast<const char *>(src);
    for(const ValidatedFile & v : validated()) {
        if(v.size == size && v.path == path) {
            *w = v.w;
            *h = v.h;
            return true;
        }
    }
    return false;
}

void remember_validated(const void * src, size_t size, uint32_t w, uint32_t h)
{
    forget_validated(src);
    auto & list = validated();
    if(list.size() >= validated_capacity) list.pop_front();
    list.push_back(ValidatedFile{static_cast<const char *>(src), size, w, h});
}

void forget_validated(const void * src)
{
    auto & list = validated();
    if(src == nullptr) {
        list.clear();
        return;
    }
    if(type_of(src) != LV_IMG_SRC_FILE) return;
    const std::string path = static_cast<const char *>(src);
    std::erase_if(list, [&](const ValidatedFile & v) { return v.path == path; });
}

void note_rejection(const char * reason)
{
    pending_rejection = reason;
}

const char * take_rejection()
{
    const char * r = pending_rejection;
    pending_rejection = nullptr;
    return r;
}

lv_img_src_t type_of(const void * src)
{
    if(src == nullptr) return LV_IMG_SRC_UNKNOWN;
    const uint8_t first = *static_cast<const uint8_t *>(src);
    /* A descriptor starts with its header, whose first byte has the always-zero bits clear and a
     * colour format below 0x20; a path starts with a printable character; a symbol with UTF-8. */
    if(first >= 0x20 && first <= 0x7F) return LV_IMG_SRC_FILE;
    if(first >= 0x80) return LV_IMG_SRC_SYMBOL;
    return LV_IMG_SRC_VARIABLE;
}

ReadResult read(const void * src, size_t limit, Bytes & out)
{
    out = Bytes{};
    const lv_img_src_t type = type_of(src);
    if(type == LV_IMG_SRC_VARIABLE) {
        const auto * dsc = static_cast<const lv_img_dsc_t *>(src);
        out.data = dsc->data;
        out.size = dsc->data == nullptr ? 0 : dsc->data_size;
        return ReadResult::ok;
    }
    if(type != LV_IMG_SRC_FILE) return ReadResult::cannot_open;

    lv_fs_file_t f;
    if(lv_fs_open(&f, static_cast<const char *>(src), LV_FS_MODE_RD) != LV_FS_RES_OK) return ReadResult::cannot_open;
    uint32_t size = 0;
    bool sized = lv_fs_seek(&f, 0, LV_FS_SEEK_END) == LV_FS_RES_OK && lv_fs_tell(&f, &size) == LV_FS_RES_OK &&
                 lv_fs_seek(&f, 0, LV_FS_SEEK_SET) == LV_FS_RES_OK;
    ReadResult result = ReadResult::ok;
    if(!sized) {
        result = ReadResult::read_error;
    }
    else if(size > max_file_bytes && limit >= size) {
        result = ReadResult::too_big;
    }
    else {
        const size_t want = std::min<size_t>(size, limit);
        out.storage.resize(want);
        uint32_t got = 0;
        if(want > 0 && lv_fs_read(&f, out.storage.data(), static_cast<uint32_t>(want), &got) != LV_FS_RES_OK) {
            result = ReadResult::read_error;
        }
        out.storage.resize(got);
        out.data = out.storage.data();
        out.size = out.storage.size();
    }
    lv_fs_close(&f);
    return result;
}

const lv_img_dsc_t * raw_variable(const void * src)
{
    if(type_of(src) != LV_IMG_SRC_VARIABLE) return nullptr;
    const auto * dsc = static_cast<const lv_img_dsc_t *>(src);
    const uint32_t cf = dsc->header.cf;
    if(cf != LV_IMG_CF_RAW && cf != LV_IMG_CF_RAW_ALPHA && cf != LV_IMG_CF_RAW_CHROMA_KEYED) return nullptr;
    if(dsc->data == nullptr) return nullptr;
    return dsc;
}

bool starts_with(const Bytes & b, const uint8_t * magic, size_t n)
{
    return b.data != nullptr && b.size >= n && std::memcmp(b.data, magic, n) == 0;
}

uint8_t * alloc_pixels(uint32_t w, uint32_t h)
{
    return static_cast<uint8_t *>(lv_mem_alloc(static_cast<size_t>(w) * h * 4));
}

void report_failure(const void * src, const char * reason)
{
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    const std::string name = describe(src);
    if(!reported().insert(name).second) return;
    const std::string line = "ERROR!! image " + name + ": " + reason + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace img_source
