/*
 * Builds PNG and JPEG files in memory and gives the decoder tests a temporary folder and an
 * initialised library to read them with. The encoders return the finished bytes, which a test may
 * damage before put() writes them to disk and returns the path the library expects. SetUp() has to
 * come before any use of put(), because it creates the folder.
 */
#include "image_files.h"

#include <jpeglib.h>
#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "draw/lv_img_cache.h"
#include "draw/lv_img_decoder.h"
#include "decoders/lv_png.h"
#include "decoders/lv_sjpg.h"
#include "fs/lv_fs.h"
#include "fs/lv_fs_stdio.h"

namespace {

// libpng delivers the file in pieces, so each one is added at the end of the vector registered as
// its I/O pointer.
void append_bytes(png_structp png, png_bytep data, png_size_t len)
{
    auto * out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}

// Needed although it does nothing: given a null flush function, libpng would use its own, which
// treats the I/O pointer as a FILE.
void no_flush(png_structp) {}

} // namespace

std::vector<uint8_t> encode_png(const PngRecipe & recipe)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failed write ends as a test failure with an
    // empty result.
    if(setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test image";
        return {};
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, recipe.w, recipe.h, recipe.bit_depth, recipe.color_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> plte;
    // Takes whole RGB triples only; 7 bytes would give two colours and drop the last byte.
    for(size_t i = 0; i + 2 < recipe.palette_rgb.size(); i += 3) {
        plte.push_back(png_color{recipe.palette_rgb[i], recipe.palette_rgb[i + 1], recipe.palette_rgb[i + 2]});
    }
    if(!plte.empty()) png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    if(!recipe.palette_alpha.empty()) {
        png_set_tRNS(png, info, recipe.palette_alpha.data(), static_cast<int>(recipe.palette_alpha.size()), nullptr);
    }
    png_write_info(png, info);
    // The row length follows from the data, so it fits any bit depth: 64 x 64 RGB has 12288 / 64 =
    // 192 bytes per row. The height must not be zero.
    const size_t stride = recipe.rows.size() / recipe.h;
    for(uint32_t y = 0; y < recipe.h; y++) {
        png_write_row(png, recipe.rows.data() + stride * y);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> encode_jpeg(uint32_t w, uint32_t h, int components, const std::vector<uint8_t> & pixels)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler has to be in place before the compressor is created, since creating it can
    // already report errors.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char * mem = nullptr;
    unsigned long mem_size = 0;
    jpeg_mem_dest(&cinfo, &mem, &mem_size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    // Must be set before jpeg_set_defaults(), which derives the file's own colour space from it.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while(cinfo.next_scanline < h) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<size_t>(cinfo.next_scanline) * w * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and its size are final only after jpeg_finish_compress(). libjpeg allocated it
    // with malloc, so it is copied out and then released with free().
    std::vector<uint8_t> out(mem, mem + mem_size);
    free(mem);
    return out;
}

void ImageDirTest::SetUp()
{
    // Order matters: the file system and the decoder list must exist before the stdio driver and
    // the PNG and JPEG decoders register with them.
    _lv_fs_init();
    lv_fs_stdio_init();
    _lv_img_decoder_init();
    lv_png_init();
    lv_split_jpeg_init();
    // A writable array, because mkdtemp() replaces the X characters in place with the name it
    // chose.
    char tmpl[] = "/tmp/gfx_decoders_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
}

void ImageDirTest::TearDown()
{
    // Null stands for every source, so no cached picture outlives the folder its file was in.
    lv_img_cache_invalidate_src(nullptr);
    std::filesystem::remove_all(dir);
}

std::string ImageDirTest::put(const std::string & name, const std::vector<uint8_t> & bytes) const
{
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. An existing file of that name is replaced.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return "L:" + (dir / name).string();
}

int lines_mentioning(const std::string & text, const std::string & needle)
{
    std::istringstream in(text);
    int n = 0;
    for(std::string line; std::getline(in, line);) {
        // A line counts once, however often it contains the text.
        if(line.find(needle) != std::string::npos) n++;
    }
    return n;
}
