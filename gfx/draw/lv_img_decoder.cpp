/*
 * Finds the decoder for an image source by asking a registry of callback sets in turn, and holds
 * the built-in decoder for images stored as variables. A lookup walks a copy of the registry: the
 * info callback must accept the source and fill in a header, then the open callback supplies
 * pixels, and a failure in either moves on to the next decoder. The descriptor carries the state
 * between open, read line and close, so a successful open has to be paired with a close. Reasons
 * for failure come from the decoder's own message, from a rejection noted in img_source, or from
 * probing the file.
 */
#include "lv_img_decoder.h"

#include <algorithm>
#include <cstring>

#include "misc/lv_mem.h"
#include "misc/lv_mem_allocator.h"
#include "lv_img_cache.h"
#include "lv_img_source.h"
#include "lv_draw_img.h"

namespace {

using DecoderList = lv_mem_vector<lv_img_decoder_t *>;

struct Registry {
    DecoderList decoders; /* newest first */
};

DecoderList & decoders()
{
    return lv_mem_immortal<Registry>().decoders;
}

/* The decoders to ask, copied because a callback may create or delete decoders; false when
 * the copy cannot have its memory. */
bool snapshot(DecoderList & out)
{
    return lv_mem_try([&] { out = decoders(); });
}

// Null until _lv_img_decoder_init succeeds and again after this decoder is deleted, so a later
// init can register a new one.
lv_img_decoder_t * builtin_decoder = nullptr;

// Only compares pointers and never reads through d, so null or an already deleted decoder simply
// gives false.
bool is_registered(const lv_img_decoder_t * d)
{
    const auto & list = decoders();
    return d != nullptr && std::find(list.begin(), list.end(), d) != list.end();
}

// The copy includes the closing zero and belongs to the caller, who frees it with lv_mem_free;
// null means the allocation failed.
char * copy_path(const char * path)
{
    const size_t n = std::strlen(path) + 1;
    auto * copy = static_cast<char *>(lv_mem_alloc(n));
    if(copy != nullptr) std::memcpy(copy, path, n);
    return copy;
}

bool has_drive_letter(const char * path)
{
    // An empty path fails the first test, so path[1] is never read past the terminator.
    return path[0] != '\0' && path[1] == ':';
}

/* The text may be built in `text`, which must outlive its use. */
const char * reason_for_unreadable(const void * src, lv_mem_string & text)
{
    img_source::Bytes probe;
    // Sixteen bytes are enough here: the contents are not examined, only whether the source opens,
    // reads and holds anything.
    switch(img_source::read(src, 16, probe)) {
        case img_source::ReadResult::cannot_open:
            /* A plain path is the usual slip, and "cannot be opened" would send one looking at a file that is there. */
            if(lv_img_src_get_type(src) == LV_IMG_SRC_FILE && !has_drive_letter(static_cast<const char *>(src))) {
                const auto with_path = [&] {
                    text.append("the path lacks a drive letter, as in L:").append(static_cast<const char *>(src));
                };
                // When the longer text cannot be allocated, the fixed wording still names the
                // cause. Otherwise the returned pointer points into text.
                return lv_mem_try(with_path) ? text.c_str() : "the path lacks a drive letter (as in L:)";
            }
            return "the file cannot be opened";
        case img_source::ReadResult::read_error:
            return "the file cannot be read";
        case img_source::ReadResult::no_memory:
            return img_source::out_of_memory_reason;
        default:
            break;
    }
    if(probe.size == 0) return "the file is empty";
    return "the file is damaged or not a PNG or JPEG image";
}

/* ---- the built-in decoder of lv_img_dsc_t variables ---- */

bool is_indexed(uint32_t cf)
{
    // Relies on the enum keeping the indexed formats in one unbroken run; the alpha-only test
    // below does the same.
    return cf >= LV_IMG_CF_INDEXED_1BIT && cf <= LV_IMG_CF_INDEXED_8BIT;
}

bool is_alpha_only(uint32_t cf)
{
    return cf >= LV_IMG_CF_ALPHA_1BIT && cf <= LV_IMG_CF_ALPHA_8BIT;
}

/* Bytes a descriptor must carry for its header to be honest. */
size_t required_size(uint32_t cf, uint32_t w, uint32_t h)
{
    // Rows of packed pixels are padded to whole bytes, and indexed formats add a palette of four
    // bytes per colour. At 1 bit per pixel, a 10 by 3 indexed image needs (10 + 7) / 8 = 2 bytes a
    // row, so 6 for the pixels plus 2 * 4 for the palette, 14 in all.
    const uint32_t bpp = lv_img_cf_get_px_size(static_cast<lv_img_cf_t>(cf));
    if(bpp == 32) return static_cast<size_t>(w) * h * 4;
    const size_t packed = (static_cast<size_t>(w) * bpp + 7) / 8 * h;
    return is_indexed(cf) ? packed + (static_cast<size_t>(1) << bpp) * 4 : packed;
}

// The leftmost pixel sits in the highest bits of a byte. With bpp 2 and x 5, bit is 10 and shift
// is 8 - 2 - 2 = 4, so the value comes from bits 5 and 4 of row[1]. A pixel must not straddle two
// bytes, which holds for 1, 2, 4 and 8 bits.
uint32_t packed_value(const uint8_t * row, uint32_t x, uint32_t bpp)
{
    const uint32_t bit = x * bpp;
    const uint32_t shift = 8 - bpp - (bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bpp) - 1u);
}

/* Expands an indexed or alpha-only descriptor into 32-bit pixels with alpha. */
void expand_to_argb(const lv_img_dsc_t * img, lv_color_t color, uint8_t * out)
{
    const uint32_t cf = img->header.cf;
    const uint32_t w = img->header.w;
    const uint32_t h = img->header.h;
    const uint32_t bpp = lv_img_cf_get_px_size(static_cast<lv_img_cf_t>(cf));
    const uint32_t max = (1u << bpp) - 1u;
    const uint8_t * palette = img->data;
    // In an indexed image the palette comes first and the pixels start right after it; an
    // alpha-only image has pixels from the first byte.
    const uint8_t * pixels = is_indexed(cf) ? img->data + (static_cast<size_t>(1) << bpp) * 4 : img->data;
    const size_t stride = (static_cast<size_t>(w) * bpp + 7) / 8;
    for(uint32_t y = 0; y < h; y++) {
        const uint8_t * row = pixels + stride * y;
        uint8_t * dst = out + static_cast<size_t>(y) * w * 4;
        for(uint32_t x = 0; x < w; x++, dst += 4) {
            const uint32_t v = packed_value(row, x, bpp);
            if(is_indexed(cf)) {
                std::memcpy(dst, palette + v * 4, 4);
            }
            else {
                dst[0] = color.ch.blue;
                dst[1] = color.ch.green;
                dst[2] = color.ch.red;
                // Stretches the value to the full alpha range: at 2 bits max is 3, so 1 becomes
                // 85, 2 becomes 170 and 3 becomes 255.
                dst[3] = static_cast<uint8_t>(v * 255u / max);
            }
        }
    }
}

} // namespace

bool img_source::decoder_registered(const lv_img_decoder_t * d)
{
    return is_registered(d);
}

extern "C" {

void _lv_img_decoder_init(void)
{
    if(is_registered(builtin_decoder)) return;
    builtin_decoder = lv_img_decoder_create();
    // The pointer stays null after a failed create, so a repeated init tries again.
    if(builtin_decoder == nullptr) return;
    lv_img_decoder_set_info_cb(builtin_decoder, lv_img_decoder_built_in_info);
    lv_img_decoder_set_open_cb(builtin_decoder, lv_img_decoder_built_in_open);
    lv_img_decoder_set_read_line_cb(builtin_decoder, lv_img_decoder_built_in_read_line);
    lv_img_decoder_set_close_cb(builtin_decoder, lv_img_decoder_built_in_close);
}

// The header is zeroed up front and after each refusal, so a failed call does not hand back fields
// that a decoder wrote before giving up.
lv_res_t lv_img_decoder_get_info(const void * src, lv_img_header_t * header)
{
    if(header == nullptr) return LV_RES_INV;
    std::memset(header, 0, sizeof(lv_img_header_t));
    if(src == nullptr) return LV_RES_INV;
    const lv_img_src_t type = img_source::type_of(src);
    if(type == LV_IMG_SRC_VARIABLE && static_cast<const lv_img_dsc_t *>(src)->data == nullptr) return LV_RES_INV;

    DecoderList list;
    if(!snapshot(list)) {
        if(type == LV_IMG_SRC_FILE) img_source::report_failure(src, img_source::out_of_memory_reason);
        return LV_RES_INV;
    }
    // Drops a reason left from earlier work, which would otherwise be blamed on this source. Even
    // the probe in reason_for_unreadable can leave one, as img_source::read notes a lack of
    // memory.
    img_source::take_rejection();
    for(lv_img_decoder_t * d : list) {
        if(d->info_cb == nullptr) continue;
        if(d->info_cb(d, src, header) == LV_RES_OK) {
            // A decoder asked earlier may have noted a rejection before this one accepted the
            // source.
            img_source::take_rejection();
            return LV_RES_OK;
        }
        std::memset(header, 0, sizeof(lv_img_header_t));
    }
    const char * rejection = img_source::take_rejection();
    if(type == LV_IMG_SRC_FILE) {
        // Must outlive the report, because the reason may point into it.
        lv_mem_string text;
        img_source::report_failure(src, rejection ? rejection : reason_for_unreadable(src, text));
    }
    return LV_RES_INV;
}

lv_res_t lv_img_decoder_open(lv_img_decoder_dsc_t * dsc, const void * src, lv_color_t color, int32_t frame_id)
{
    return img_source::open(dsc, src, color, frame_id, nullptr, nullptr);
}
}

// Sets up dsc, then gives each decoder that accepts the header a chance to open it.
// before_decoding may be null; otherwise it runs once per accepting decoder, with the header known
// but before open_cb, which lets the image cache free memory first.
lv_res_t img_source::open(lv_img_decoder_dsc_t * dsc, const void * src, lv_color_t color, int32_t frame_id,
                          BeforeDecoding before_decoding, void * context)
{
    if(dsc == nullptr) return LV_RES_INV;
    std::memset(dsc, 0, sizeof(lv_img_decoder_dsc_t));
    if(src == nullptr) return LV_RES_INV;

    dsc->color = color;
    dsc->frame_id = frame_id;
    dsc->src_type = img_source::type_of(src);
    if(dsc->src_type == LV_IMG_SRC_FILE) {
        dsc->src = copy_path(static_cast<const char *>(src));
        if(dsc->src == nullptr) {
            img_source::report_failure(src, img_source::out_of_memory_reason);
            return LV_RES_INV;
        }
    }
    else {
        dsc->src = src;
    }

    const char * last_error = nullptr;
    bool any_claimed = false;
    DecoderList list;
    // The list is then empty, so the loop is skipped and this reason reaches the report below.
    if(!snapshot(list)) last_error = img_source::out_of_memory_reason;
    img_source::take_rejection();
    for(lv_img_decoder_t * d : list) {
        if(d->info_cb == nullptr || d->open_cb == nullptr) continue;
        if(d->info_cb(d, dsc->src, &dsc->header) != LV_RES_OK) continue;
        any_claimed = true;
        dsc->decoder = d;
        // Keeps a message from an earlier decoder from passing as this one's.
        dsc->error_msg = nullptr;
        if(before_decoding != nullptr) before_decoding(dsc->header, context);
        if(d->open_cb(d, dsc) == LV_RES_OK) return LV_RES_OK;
        if(dsc->error_msg != nullptr) last_error = dsc->error_msg;
        /* the next decoder starts from a clean slate */
        std::memset(&dsc->header, 0, sizeof(dsc->header));
        // close_cb is not called after a failed open, so an open_cb that fails must itself release
        // whatever it put in user_data; here the pointer is just dropped.
        dsc->decoder = nullptr;
        dsc->img_data = nullptr;
        dsc->user_data = nullptr;
    }

    const char * rejection = img_source::take_rejection();
    if(dsc->src_type == LV_IMG_SRC_FILE || dsc->src_type == LV_IMG_SRC_VARIABLE) {
        // What a decoder said while opening outranks a noted rejection, and the file is probed
        // only when neither exists.
        const char * given = last_error != nullptr ? last_error : rejection;
        lv_mem_string text;
        const char * reason = given != nullptr                   ? given
                              : dsc->src_type == LV_IMG_SRC_FILE ? reason_for_unreadable(src, text)
                              : any_claimed                      ? "the image cannot be decoded"
                                                                 : "unsupported colour format";
        // A variable that no decoder claimed is refused without a report, unless last_error says
        // memory ran out.
        if(dsc->src_type == LV_IMG_SRC_FILE || any_claimed || last_error == img_source::out_of_memory_reason)
            img_source::report_failure(src, reason);
    }
    // A failed open leaves dsc without a path or decoder, so there is nothing to close. error_msg
    // keeps a decoder's message or the memory failure, and stays null when the reason was a
    // rejection or a guess.
    if(dsc->src_type == LV_IMG_SRC_FILE) lv_mem_free(const_cast<void *>(dsc->src));
    dsc->src = nullptr;
    dsc->error_msg = last_error;
    return LV_RES_INV;
}

extern "C" {

lv_res_t lv_img_decoder_read_line(lv_img_decoder_dsc_t * dsc, lv_coord_t x, lv_coord_t y, lv_coord_t len, uint8_t * buf)
{
    if(dsc == nullptr || dsc->decoder == nullptr || buf == nullptr) return LV_RES_INV;
    // A decoder that leaves 32-bit pixels in img_data can do without a read_line_cb, since the
    // built-in one copies from there.
    if(dsc->decoder->read_line_cb != nullptr) return dsc->decoder->read_line_cb(dsc->decoder, dsc, x, y, len, buf);
    return lv_img_decoder_built_in_read_line(dsc->decoder, dsc, x, y, len, buf);
}

void lv_img_decoder_close(lv_img_decoder_dsc_t * dsc)
{
    if(dsc == nullptr) return;
    // Runs before the fields are cleared, because the callback needs user_data and may need src.
    // Clearing decoder afterwards means a second close does not call it again.
    if(dsc->decoder != nullptr && dsc->decoder->close_cb != nullptr) dsc->decoder->close_cb(dsc->decoder, dsc);
    if(dsc->src_type == LV_IMG_SRC_FILE) lv_mem_free(const_cast<void *>(dsc->src));
    dsc->src = nullptr;
    dsc->decoder = nullptr;
    dsc->img_data = nullptr;
    dsc->user_data = nullptr;
}

// The new decoder has no callbacks yet, and lookups pass over it until info_cb is set, and open_cb
// as well for opening.
lv_img_decoder_t * lv_img_decoder_create(void)
{
    auto * d = static_cast<lv_img_decoder_t *>(lv_mem_alloc(sizeof(lv_img_decoder_t)));
    if(d == nullptr) return nullptr;
    std::memset(d, 0, sizeof(lv_img_decoder_t));
    if(!lv_mem_try([&] { decoders().insert(decoders().begin(), d); })) {
        lv_mem_free(d);
        return nullptr;
    }
    return d;
}

void lv_img_decoder_delete(lv_img_decoder_t * decoder)
{
    auto & list = decoders();
    auto it = std::find(list.begin(), list.end(), decoder);
    // Null or an unknown pointer ends here, before the cache is emptied.
    if(it == list.end()) return;
    /* Cached images opened by it must be closed while its callbacks still exist. */
    lv_img_cache_invalidate_src(nullptr);
    list.erase(it);
    if(decoder == builtin_decoder) builtin_decoder = nullptr;
    lv_mem_free(decoder);
}

// Like the other setters, this writes straight through decoder, so the result of
// lv_img_decoder_create has to be checked for null first.
void lv_img_decoder_set_info_cb(lv_img_decoder_t * decoder, lv_img_decoder_info_f_t info_cb)
{
    decoder->info_cb = info_cb;
}

void lv_img_decoder_set_open_cb(lv_img_decoder_t * decoder, lv_img_decoder_open_f_t open_cb)
{
    decoder->open_cb = open_cb;
}

void lv_img_decoder_set_read_line_cb(lv_img_decoder_t * decoder, lv_img_decoder_read_line_f_t read_line_cb)
{
    decoder->read_line_cb = read_line_cb;
}

// May stay null if opening leaves nothing to release: lv_img_decoder_close then skips the call.
void lv_img_decoder_set_close_cb(lv_img_decoder_t * decoder, lv_img_decoder_close_f_t close_cb)
{
    decoder->close_cb = close_cb;
}

// Symbols get a placeholder header here, but the built-in open refuses them, so only their info is
// available from this decoder.
lv_res_t lv_img_decoder_built_in_info(lv_img_decoder_t * decoder, const void * src, lv_img_header_t * header)
{
    (void)decoder;
    const lv_img_src_t type = img_source::type_of(src);
    if(type == LV_IMG_SRC_SYMBOL) {
        /* the real size depends on the font, which only the caller knows */
        header->w = 1;
        header->h = 1;
        header->cf = LV_IMG_CF_ALPHA_1BIT;
        return LV_RES_OK;
    }
    if(type != LV_IMG_SRC_VARIABLE) return LV_RES_INV;
    const auto * img = static_cast<const lv_img_dsc_t *>(src);
    // A format without a pixel size is refused here, so the built-in open is not tried for it.
    if(lv_img_cf_get_px_size(static_cast<lv_img_cf_t>(img->header.cf)) == 0) return LV_RES_INV;
    header->cf = img->header.cf;
    header->w = img->header.w;
    header->h = img->header.h;
    return LV_RES_OK;
}

lv_res_t lv_img_decoder_built_in_open(lv_img_decoder_t * decoder, lv_img_decoder_dsc_t * dsc)
{
    (void)decoder;
    if(dsc->src_type != LV_IMG_SRC_VARIABLE) return LV_RES_INV;
    const auto * img = static_cast<const lv_img_dsc_t *>(dsc->src);
    const uint32_t cf = img->header.cf;
    // Both the direct use and the expansion below trust the header's dimensions, so this check is
    // what keeps their reads inside data.
    if(img->data == nullptr || img->data_size < required_size(cf, img->header.w, img->header.h)) {
        dsc->error_msg = "the image data is shorter than its header says";
        return LV_RES_INV;
    }
    if(lv_img_cf_get_px_size(static_cast<lv_img_cf_t>(cf)) == 32) {
        // The pixels are borrowed, not copied: the descriptor's data must stay in place while dsc
        // is open. user_data stays null, which tells close that it owns nothing.
        dsc->img_data = img->data;
        return LV_RES_OK;
    }
    if(!is_indexed(cf) && !is_alpha_only(cf)) return LV_RES_INV;

    /* Drawing wants 32-bit pixels; the colour of alpha-only images is baked in (the cache
     * keys entries by colour too). */
    uint8_t * pixels = img_source::alloc_pixels(img->header.w, img->header.h);
    if(pixels == nullptr) {
        dsc->error_msg = img_source::out_of_memory_reason;
        return LV_RES_INV;
    }
    expand_to_argb(img, dsc->color, pixels);
    // user_data records ownership for the close callback; img_data alone could not tell these
    // pixels from borrowed ones.
    dsc->user_data = pixels;
    dsc->img_data = pixels;
    // The header must describe the expanded pixels from here on, or the built-in read line would
    // refuse them for not being 32-bit.
    dsc->header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    return LV_RES_OK;
}

lv_res_t lv_img_decoder_built_in_read_line(lv_img_decoder_t * decoder, lv_img_decoder_dsc_t * dsc, lv_coord_t x,
                                           lv_coord_t y, lv_coord_t len, uint8_t * buf)
{
    (void)decoder;
    if(dsc->img_data == nullptr || lv_img_cf_get_px_size(static_cast<lv_img_cf_t>(dsc->header.cf)) != 32)
        return LV_RES_INV;
    const int32_t w = dsc->header.w;
    const int32_t h = dsc->header.h;
    // The span must lie inside one row: with w 10 and x 8, a len of 2 passes and 3 is refused. A
    // len of 0 succeeds and copies nothing.
    if(x < 0 || y < 0 || len < 0 || y >= h || x + len > w) return LV_RES_INV;
    // Rows follow each other without padding, so with w 10, x 3 and y 2 the copy starts at byte
    // (20 + 3) * 4 = 92.
    std::memcpy(buf, dsc->img_data + (static_cast<size_t>(y) * w + x) * 4, static_cast<size_t>(len) * 4);
    return LV_RES_OK;
}

void lv_img_decoder_built_in_close(lv_img_decoder_t * decoder, lv_img_decoder_dsc_t * dsc)
{
    (void)decoder;
    // Frees the expanded pixels only, never img_data, which may belong to the source descriptor.
    lv_mem_free(dsc->user_data);
    dsc->user_data = nullptr;
}

} // extern "C"
