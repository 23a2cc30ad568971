/* The pictures the benchmark scenes show, drawn in memory so the benchmark needs no files. */
#ifndef BENCH_IMAGES_H
#define BENCH_IMAGES_H

#include "lvgl.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

/* A 64 x 64 right arrow with soft edges, like the list icons. */
struct Icon {
    std::vector<uint32_t> px;
    lv_img_dsc_t dsc{};
    Icon() : px(64 * 64)
    {
        for(int y = 0; y < 64; y++) {
            for(int x = 0; x < 64; x++) {
                const int dy = std::abs(y - 32);
                const bool body = x >= 8 && x < 36 && dy < 10;
                const bool head = x >= 36 && x < 60 && dy < (60 - x);
                px[static_cast<size_t>(y * 64 + x)] = (body || head) ? 0xFF8A8A8Au : 0x00000000u;
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = 64;
        dsc.header.h = 64;
        dsc.data_size = static_cast<uint32_t>(px.size() * 4);
        dsc.data = reinterpret_cast<const uint8_t *>(px.data());
    }
};

/* A 480 x 109 opaque word-mark: dark blue strokes on white. */
struct WordMark {
    std::vector<uint32_t> px;
    lv_img_dsc_t dsc{};
    WordMark() : px(480 * 109)
    {
        for(int y = 0; y < 109; y++) {
            for(int x = 0; x < 480; x++) {
                const bool stroke = (x / 24) % 3 != 2 && y > 15 && y < 95 && ((x % 24) < 8 || y < 30 || y > 80);
                px[static_cast<size_t>(y * 480 + x)] = stroke ? 0xFF29289Du : 0xFFFFFFFFu;
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR;
        dsc.header.w = 480;
        dsc.header.h = 109;
        dsc.data_size = static_cast<uint32_t>(px.size() * 4);
        dsc.data = reinterpret_cast<const uint8_t *>(px.data());
    }
};

#endif
