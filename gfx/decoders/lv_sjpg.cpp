#include "lv_sjpg.h"

#if LV_USE_SJPG /* lv_conf.h leaves the JPEG decoder out when 0 */

#include <cstdio>
#include <jpeglib.h>

#include <climits>
#include <csetjmp>
#include <cstring>

#include "misc/lv_mem.h"
#include "draw/lv_img_decoder.h"
#include "draw/lv_img_source.h"

namespace {

// The start-of-image marker FF D8, and the FF that opens whichever marker follows it.
constexpr uint8_t jpeg_soi[3] = {0xFF, 0xD8, 0xFF};

lv_img_decoder_t * jpeg_decoder = nullptr;

/* libjpeg reports by printing and exiting; both are turned into a flag and a jump back here,
 * so nothing reaches the terminal and no jump leaves this file. A warning (such as data ending
 * early) also counts as failure: a half-grey photo is not what the file was meant to show. */
struct QuietErrors {
    // Must stay the first member: libjpeg hands back a pointer to it, and the handlers cast that
    // pointer to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool warned;
};

// libjpeg does not expect error_exit to return, so this leaves by the jump, and setjmp then
// returns 1.
[[noreturn]] void on_error(j_common_ptr cinfo)
{
    auto * err = reinterpret_cast<QuietErrors *>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// libjpeg passes a negative level for a warning and zero or more for trace messages. A warning
// only sets the flag, and decoding goes on until decode_into looks at it.
void on_message(j_common_ptr cinfo, int level)
{
    if(level < 0) reinterpret_cast<QuietErrors *>(cinfo->err)->warned = true;
}

void on_output(j_common_ptr) {}

void install_quiet_errors(jpeg_decompress_struct * cinfo, QuietErrors * err)
{
    // jpeg_std_error fills in every handler, so the replacements have to come after it.
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = on_error;
    err->pub.emit_message = on_message;
    err->pub.output_message = on_output;
    err->warned = false;
}

bool claims(const void * src)
{
    const lv_img_src_t type = img_source::type_of(src);
    return type == LV_IMG_SRC_FILE || (type == LV_IMG_SRC_VARIABLE && img_source::raw_variable(src) != nullptr);
}

struct Size {
    uint32_t w = 0;
    uint32_t h = 0;
};

/* The frame header is found by walking the marker segments from the start of the file, so the
 * size is known without libjpeg and without reading past the header. */
enum class Scan { found, need_more, corrupt };

uint32_t be16(const uint8_t * p)
{
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

bool is_frame_marker(uint8_t m)
{
    /* SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range */
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool is_standalone_marker(uint8_t m)
{
    return m == 0x01 || (m >= 0xD0 && m <= 0xD7);
}

Scan scan_frame_size(const uint8_t * data, size_t size, Size * out)
{
    size_t pos = sizeof(jpeg_soi) - 1;
    for(;;) {
        if(pos + 2 > size) return Scan::need_more;
        if(data[pos] != 0xFF) return Scan::corrupt;
        const uint8_t marker = data[pos + 1];
        if(marker == 0xFF) { /* fill byte before a marker */
            pos++;
            continue;
        }
        if(is_standalone_marker(marker)) {
            pos += 2;
            continue;
        }
        /* image data or the end before any frame header */
        if(marker == 0xDA || marker == 0xD9 || marker == 0xD8 || marker == 0x00) return Scan::corrupt;
        if(pos + 4 > size) return Scan::need_more;
        const size_t length = be16(data + pos + 2);
        if(length < 2) return Scan::corrupt;
        if(is_frame_marker(marker)) {
            /* length, precision, height, width, component count */
            if(length < 8) return Scan::corrupt;
            if(pos + 2 + 8 > size) return Scan::need_more;
            out->h = be16(data + pos + 5);
            out->w = be16(data + pos + 7);
            return Scan::found;
        }
        pos += 2 + length;
    }
}

/* Most files have their frame header in the first few kilobytes; only one behind large metadata
 * blocks needs the whole file. */
constexpr size_t header_probe_bytes = 4096;

/* CMYK (as Adobe writes it, inverted) has no direct BGRA conversion in libjpeg. */
void cmyk_row_to_bgra(const uint8_t * cmyk, uint8_t * bgra, uint32_t w)
{
    for(uint32_t x = 0; x < w; x++, cmyk += 4, bgra += 4) {
        // Inverted samples: 255 is no ink, so colour times black gives light directly. With cyan
        // 200 and black 128, red is 200 * 128 / 255 = 100. The indexes run 2, 1, 0 because BGRA
        // wants blue, made from yellow, first.
        const uint32_t k = cmyk[3];
        bgra[0] = static_cast<uint8_t>(cmyk[2] * k / 255);
        bgra[1] = static_cast<uint8_t>(cmyk[1] * k / 255);
        bgra[2] = static_cast<uint8_t>(cmyk[0] * k / 255);
        bgra[3] = 0xFF;
    }
}

/* Decodes into `pixels` (w x h x 4 already allocated); returns an error text or nullptr. */
const char * decode_into(const uint8_t * data, size_t size, uint8_t * pixels, uint32_t w, uint32_t h)
{
    jpeg_decompress_struct cinfo;
    QuietErrors err;
    install_quiet_errors(&cinfo, &err);
    jpeg_create_decompress(&cinfo);
    /* Set before setjmp and never changed after it, so they are intact after a jump. */
    uint8_t * const cmyk_row = static_cast<uint8_t *>(lv_mem_alloc(static_cast<size_t>(w) * 4));
    // The row is allocated for every image, since the colour space is not known until the header
    // has been read.
    if(cmyk_row == nullptr) {
        jpeg_destroy_decompress(&cinfo);
        return img_source::out_of_memory_reason;
    }
    // Landing point for a failure in the libjpeg calls below. The pixel buffer is the caller's and
    // is not freed here.
    if(setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        lv_mem_free(cmyk_row);
        return "the JPEG data is truncated or corrupt";
    }
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // The buffer was sized for w x h; a larger image would write past its end.
    if(cinfo.image_width != w || cinfo.image_height != h) {
        jpeg_destroy_decompress(&cinfo);
        lv_mem_free(cmyk_row);
        return "the JPEG data is corrupt";
    }
    // YCCK is CMYK with its colour part transformed, and libjpeg can turn it back into CMYK. The
    // output space has to be chosen between reading the header and starting the decompression.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    while(cinfo.output_scanline < cinfo.output_height) {
        // Worked out before the read, which advances output_scanline. At width 100, row 3 starts
        // at byte 3 * 100 * 4 = 1200.
        uint8_t * row = pixels + static_cast<size_t>(cinfo.output_scanline) * w * 4;
        JSAMPROW target = cmyk ? cmyk_row : row;
        if(jpeg_read_scanlines(&cinfo, &target, 1) != 1) break;
        if(cmyk) cmyk_row_to_bgra(cmyk_row, row, w);
    }
    const bool complete = cinfo.output_scanline == cinfo.output_height;
    // Finishing with rows still unread is itself an error in libjpeg, so an incomplete image goes
    // straight to the destroy.
    if(complete) jpeg_finish_decompress(&cinfo);
    // Read after the finish, which can still raise warnings of its own.
    const bool warned = err.warned;
    jpeg_destroy_decompress(&cinfo);
    lv_mem_free(cmyk_row);
    if(!complete || warned) return "the JPEG data is truncated or corrupt";
    return nullptr;
}

lv_res_t jpeg_info(lv_img_decoder_t *, const void * src, lv_img_header_t * header)
{
    if(!claims(src)) return LV_RES_INV;
    img_source::Bytes bytes;
    if(img_source::read(src, header_probe_bytes, bytes) != img_source::ReadResult::ok) return LV_RES_INV;
    if(!img_source::starts_with(bytes, jpeg_soi, sizeof(jpeg_soi))) return LV_RES_INV;
    Size size;
    Scan scan = scan_frame_size(bytes.data, bytes.size, &size);
    if(scan == Scan::need_more && bytes.size == header_probe_bytes) {
        if(img_source::read(src, SIZE_MAX, bytes) != img_source::ReadResult::ok) return LV_RES_INV;
        scan = scan_frame_size(bytes.data, bytes.size, &size);
    }
    /* libjpeg cannot read a height given only after the image data (DNL) either */
    if(scan != Scan::found || size.w == 0 || size.h == 0) {
        img_source::note_rejection("the JPEG data is truncated or corrupt");
        return LV_RES_INV;
    }
    if(size.w > img_source::max_side || size.h > img_source::max_side) {
        img_source::note_rejection(img_source::too_large_reason);
        return LV_RES_INV;
    }
    header->always_zero = 0;
    header->cf = LV_IMG_CF_TRUE_COLOR;
    header->w = size.w;
    header->h = size.h;
    return LV_RES_OK;
}

lv_res_t jpeg_open(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    img_source::Bytes bytes;
    const img_source::ReadResult read = img_source::read(dsc->src, SIZE_MAX, bytes);
    if(read != img_source::ReadResult::ok) {
        dsc->error_msg = img_source::read_failure_text(read);
        return LV_RES_INV;
    }
    // The header must already hold the size reported by jpeg_info; decode_into refuses data that
    // disagrees with it.
    const uint32_t w = dsc->header.w;
    const uint32_t h = dsc->header.h;
    uint8_t * pixels = img_source::alloc_pixels(w, h);
    if(pixels == nullptr) {
        dsc->error_msg = img_source::out_of_memory_reason;
        return LV_RES_INV;
    }
    if(const char * error = decode_into(bytes.data, bytes.size, pixels, w, h)) {
        dsc->error_msg = error;
        lv_mem_free(pixels);
        return LV_RES_INV;
    }
    dsc->header.cf = LV_IMG_CF_TRUE_COLOR;
    dsc->img_data = pixels;
    // Ownership passes to the descriptor, and jpeg_close frees the buffer through this pointer.
    dsc->user_data = pixels;
    return LV_RES_OK;
}

void jpeg_close(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    lv_mem_free(dsc->user_data);
    dsc->user_data = nullptr;
    dsc->img_data = nullptr;
}

} // namespace

extern "C" void lv_split_jpeg_init(void)
{
    // The stored handle is tested first, so a second call does not add another decoder.
    if(img_source::decoder_registered(jpeg_decoder)) return;
    jpeg_decoder = lv_img_decoder_create();
    if(jpeg_decoder == nullptr) return;
    lv_img_decoder_set_info_cb(jpeg_decoder, jpeg_info);
    lv_img_decoder_set_open_cb(jpeg_decoder, jpeg_open);
    lv_img_decoder_set_close_cb(jpeg_decoder, jpeg_close);
}

#endif /* LV_USE_SJPG */
