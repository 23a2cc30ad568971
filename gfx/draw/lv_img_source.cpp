#include "lv_img_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

#include "fs/lv_fs.h"
#include "misc/lv_mem.h"
#include "misc/lv_mem_allocator.h"

namespace img_source {

namespace {

/* Far above any picture the programs show; keeps a stray huge file from exhausting memory. */
constexpr size_t max_file_bytes = 256u * 1024u * 1024u;

/* Sources already reported; a screen asks about the same file many times. */
using ReportedSet = lv_mem_set<lv_mem_string, std::less<>>;

struct Reported {
    ReportedSet names;
};

ReportedSet & reported()
{
    return lv_mem_immortal<Reported>().names;
}

/* A path as it is; anything else by its address. */
const char * describe(const void * src, char (&buf)[64])
{
    if(type_of(src) == LV_IMG_SRC_FILE) return static_cast<const char *>(src);
    std::snprintf(buf, sizeof(buf), "image data at %p", src);
    return buf;
}

/* False when the name is known already. A name that cannot be stored is reported anyway: a
 * second line later beats no line now. */
bool first_report_of(const char * name)
{
    ReportedSet & set = reported();
    if(set.find(std::string_view(name)) != set.end()) return false;
    lv_mem_try([&] { set.emplace(name); });
    return true;
}

const char * pending_rejection = nullptr;

} // namespace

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
    const lv_fs_res_t opened = lv_fs_open(&f, static_cast<const char *>(src), LV_FS_MODE_RD);
    if(opened == LV_FS_RES_OUT_OF_MEM) {
        note_rejection(out_of_memory_reason);
        return ReadResult::no_memory;
    }
    if(opened != LV_FS_RES_OK) return ReadResult::cannot_open;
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
        uint32_t got = 0;
        if(want > 0) {
            out.storage.reset(static_cast<uint8_t *>(lv_mem_alloc(want)));
            if(out.storage == nullptr) {
                result = ReadResult::no_memory;
                /* so the lookup reports the real cause, not a damaged file */
                note_rejection(out_of_memory_reason);
            }
            else if(lv_fs_read(&f, out.storage.get(), static_cast<uint32_t>(want), &got) != LV_FS_RES_OK) {
                result = ReadResult::read_error;
                got = 0;
            }
        }
        out.data = got > 0 ? out.storage.get() : nullptr;
        out.size = got;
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
    char buf[64];
    const char * name = describe(src, buf);
    if(reason != out_of_memory_reason && !first_report_of(name)) return;
    /* One call, so the line reaches the stream whole. */
    std::fprintf(stderr, "ERROR!! image %s: %s\n", name, reason);
    std::fflush(stderr);
}

} // namespace img_source
