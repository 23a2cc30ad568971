#include "lv_png.h"

#if LV_USE_PNG /* lv_conf.h leaves the PNG decoder out when 0 */

#include <png.h>

#include <climits>
#include <cstring>

#include "misc/lv_mem.h"
#include "draw/lv_img_decoder.h"
#include "draw/lv_img_source.h"

namespace {

constexpr uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
/* signature, then the IHDR chunk's length, type, width and height */
constexpr size_t header_bytes = 8 + 4 + 4 + 4 + 4;

// Kept between calls so that lv_png_init can tell that its decoder is already registered.
lv_img_decoder_t * png_decoder = nullptr;

// PNG stores numbers with the highest byte first: 00 00 01 40 gives 1 * 256 + 64 = 320. Each byte
// is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed
// int.
uint32_t be32(const uint8_t * p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A cheap first filter by kind of source; a file passes whatever its name, and the signature check
// in png_decoder_info decides.
bool claims(const void * src)
{
    const lv_img_src_t type = img_source::type_of(src);
    return type == LV_IMG_SRC_FILE || (type == LV_IMG_SRC_VARIABLE && img_source::raw_variable(src) != nullptr);
}

/* Decodes a whole PNG into a new BGRA buffer; returns an error text, or nullptr with *pixels set. */
const char * decode_png(const uint8_t * data, size_t size, uint8_t ** pixels, uint32_t * w, uint32_t * h)
{
    /* The simplified API keeps libpng's errors and warnings to itself (in image.message) and
     * converts every colour type and bit depth to 8-bit BGRA for us. */
    png_image image;
    // libpng needs the opaque pointer null and the version set before the read begins.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if(!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return "the PNG data is truncated or corrupt";
    }
    // Tested before the allocation, so the header of a tiny file cannot ask for an enormous
    // buffer.
    if(image.width == 0 || image.height == 0 || image.width > img_source::max_side ||
       image.height > img_source::max_side) {
        png_image_free(&image);
        return img_source::too_large_reason;
    }
    image.format = PNG_FORMAT_BGRA;
    /* Like browsers, read 16-bit samples without gamma information as sRGB, not linear light. */
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    uint8_t * out = img_source::alloc_pixels(image.width, image.height);
    if(out == nullptr) {
        png_image_free(&image);
        return img_source::out_of_memory_reason;
    }
    // A row stride of 0 means rows packed without padding, here width * 4 bytes each. The null
    // arguments are the background and the colour map, which this format does not use.
    if(!png_image_finish_read(&image, nullptr, out, 0, nullptr)) {
        lv_mem_free(out);
        png_image_free(&image);
        return "the PNG data is truncated or corrupt";
    }
    *pixels = out;
    *w = image.width;
    *h = image.height;
    png_image_free(&image);
    return nullptr;
}

lv_res_t png_decoder_info(lv_img_decoder_t *, const void * src, lv_img_header_t * header)
{
    if(!claims(src)) return LV_RES_INV;
    img_source::Bytes bytes;
    if(img_source::read(src, header_bytes, bytes) != img_source::ReadResult::ok) return LV_RES_INV;
    if(!img_source::starts_with(bytes, png_signature, sizeof(png_signature)) || bytes.size < header_bytes) {
        return LV_RES_INV;
    }
    /* IHDR must come first and holds 13 bytes; anything else is not a PNG a decoder can read. */
    if(be32(bytes.data + 8) != 13 || std::memcmp(bytes.data + 12, "IHDR", 4) != 0) {
        img_source::note_rejection("the PNG header is corrupt");
        return LV_RES_INV;
    }
    uint32_t w = be32(bytes.data + 16);
    uint32_t h = be32(bytes.data + 20);
    if(w == 0 || h == 0) {
        img_source::note_rejection("the PNG header is corrupt");
        return LV_RES_INV;
    }
    if(w > img_source::max_side || h > img_source::max_side) {
        img_source::note_rejection(img_source::too_large_reason);
        return LV_RES_INV;
    }
    header->always_zero = 0;
    header->cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    header->w = w;
    header->h = h;
    return LV_RES_OK;
}

lv_res_t png_decoder_open(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    img_source::Bytes bytes;
    const img_source::ReadResult read = img_source::read(dsc->src, SIZE_MAX, bytes);
    if(read != img_source::ReadResult::ok) {
        dsc->error_msg = img_source::read_failure_text(read);
        return LV_RES_INV;
    }
    uint8_t * pixels = nullptr;
    uint32_t w = 0;
    uint32_t h = 0;
    if(const char * error = decode_png(bytes.data, bytes.size, &pixels, &w, &h)) {
        dsc->error_msg = error;
        return LV_RES_INV;
    }
    // The size comes from this decode, not from what the info callback found earlier.
    dsc->header.always_zero = 0;
    dsc->header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    dsc->header.w = w;
    dsc->header.h = h;
    dsc->img_data = pixels;
    // The pointer that png_decoder_close frees; img_data shows readers the same buffer.
    dsc->user_data = pixels;
    return LV_RES_OK;
}

void png_decoder_close(lv_img_decoder_t *, lv_img_decoder_dsc_t * dsc)
{
    lv_mem_free(dsc->user_data);
    dsc->user_data = nullptr;
    dsc->img_data = nullptr;
}

} // namespace

extern "C" void lv_png_init(void)
{
    if(img_source::decoder_registered(png_decoder)) return;
    png_decoder = lv_img_decoder_create();
    // Without a decoder there is nothing to attach the callbacks to, and PNG sources stay
    // unsupported.
    if(png_decoder == nullptr) return;
    lv_img_decoder_set_info_cb(png_decoder, png_decoder_info);
    lv_img_decoder_set_open_cb(png_decoder, png_decoder_open);
    lv_img_decoder_set_close_cb(png_decoder, png_decoder_close);
}

#endif /* LV_USE_PNG */
