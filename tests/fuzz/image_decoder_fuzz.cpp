/* Any bytes as an image file, read through the image API as a program reads its pictures: a
 * file that starts like a PNG is named .png, anything else .jpg. Broken files give an empty image. */
#include "fuzz_support.h"
#include "lvgl.h"
#include "orvane_test/fake_clock.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lv_init();
    lv_fs_stdio_init();
    lv_png_init();
    lv_split_jpeg_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    static const orvane_fuzz::scratch_file png("picture.png");
    static const orvane_fuzz::scratch_file jpg("picture.jpg");
    const bool is_png = size >= 4 && std::memcmp(data, "\x89PNG", 4) == 0;
    const orvane_fuzz::scratch_file & file = is_png ? png : jpg;
    file.write(data, size);
    const std::string source = "L:" + file.path();
    /* The cache would answer for the previous input of the same name. */
    lv_img_cache_invalidate_src(nullptr);

    orvane_fuzz::quiet_stderr quiet;
    lv_img_header_t header{};
    if(lv_img_decoder_get_info(source.c_str(), &header) != LV_RES_OK) {
        return 0;
    }
    lv_img_decoder_dsc_t dsc{};
    if(lv_img_decoder_open(&dsc, source.c_str(), lv_color_black(), 0) == LV_RES_OK) {
        if(dsc.img_data != nullptr && header.w > 0 && header.h > 0) {
            /* Touch the first and last pixel: the decoded buffer must hold the whole picture. */
            volatile uint8_t first = dsc.img_data[0];
            volatile uint8_t last = dsc.img_data[(size_t)header.w * header.h * sizeof(lv_color_t) - 1];
            (void)first;
            (void)last;
        }
        lv_img_decoder_close(&dsc);
    }
    return 0;
}
