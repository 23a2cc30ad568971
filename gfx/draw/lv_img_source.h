#ifndef LV_IMG_SOURCE_H
#define LV_IMG_SOURCE_H
/* Internal to the decoders: what every decoder needs to look at an image source. C++ only. */

#include <cstddef>
#include <cstdint>
#include <memory>

#include "misc/lv_mem.h"
#include "lv_img_decoder.h"

namespace img_source {

/* The widest and tallest image lv_img_header_t can describe (11-bit fields). */
constexpr uint32_t max_side = 2047;
constexpr const char * too_large_reason = "the picture is larger than 2047 x 2047 pixels";
/* The one text for a refused block; report_failure prints it every time and remembers nothing,
 * since the same source may open once memory is back. Compared by address. */
inline constexpr char out_of_memory_reason[] = "out of memory";

lv_img_src_t type_of(const void * src);

/* The bytes behind a source: a variable's data in place, or a file's content read through
 * lv_fs (at most `limit` bytes; SIZE_MAX for the whole file). */
struct MemFree {
    void operator()(void * p) const noexcept { lv_mem_free(p); }
};

struct Bytes {
    const uint8_t * data = nullptr;
    size_t size = 0;
    std::unique_ptr<uint8_t, MemFree> storage; /* a file's bytes, from lv_mem_alloc */
};

enum class ReadResult { ok, cannot_open, read_error, too_big, no_memory };

/* no_memory also notes out_of_memory_reason as the pending rejection (see note_rejection). */

ReadResult read(const void * src, size_t limit, Bytes & out);

/* The error text for an open callback whose read failed. */
inline const char * read_failure_text(ReadResult r)
{
    return r == ReadResult::no_memory ? out_of_memory_reason : "the file cannot be read";
}

/* The encoded bytes of an lv_img_dsc_t whose format says "decoder data", or nullptr. */
const lv_img_dsc_t * raw_variable(const void * src);

bool starts_with(const Bytes & b, const uint8_t * magic, size_t n);

/* A 32-bit pixel buffer from lv_mem_alloc, or nullptr when it cannot be had. */
uint8_t * alloc_pixels(uint32_t w, uint32_t h);

/* A decoder that recognises its format but must reject the picture says why here; the registry
 * uses the text in the line it reports. Cleared before each lookup. */
void note_rejection(const char * reason);
const char * take_rejection();

/* Whether d is still in the decoder list (an init function may run again after a delete). */
bool decoder_registered(const lv_img_decoder_t * d);

/* lv_img_decoder_open, telling `before_decoding` the header of the picture a decoder has claimed
 * just before that decoder decodes it (for the cache to make room first). */
using BeforeDecoding = void (*)(const lv_img_header_t & header, void * context);
lv_res_t open(lv_img_decoder_dsc_t * dsc, const void * src, lv_color_t color, int32_t frame_id,
              BeforeDecoding before_decoding, void * context);

/* Writes one line to standard error the first time a given source fails (every time for
 * out_of_memory_reason). */
void report_failure(const void * src, const char * reason);

} // namespace img_source

#endif
