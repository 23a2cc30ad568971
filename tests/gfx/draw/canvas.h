#ifndef TESTS_GFX_DRAW_CANVAS_H
#define TESTS_GFX_DRAW_CANVAS_H

#include "lvgl.h"

#include <gtest/gtest.h>

#include <vector>

/* A small draw buffer with a software draw context over it, filled with a sentinel so that
 * any written pixel shows. */
struct Canvas {
    static constexpr uint32_t sentinel = 0xFF123456u;

    int w;
    int h;
    std::vector<lv_color_t> px;
    lv_area_t buf_area;
    lv_area_t clip;
    lv_draw_sw_ctx_t sw;
    lv_draw_ctx_t * ctx;

    Canvas(int width, int height, lv_coord_t x0 = 0, lv_coord_t y0 = 0)
        : w(width), h(height), px(static_cast<size_t>(width * height))
    {
        for(auto & p : px) p.full = sentinel;
        /* Areas include both end points, hence the - 1: width 10 from x 0 ends at x 9. */
        buf_area = {x0, y0, static_cast<lv_coord_t>(x0 + width - 1), static_cast<lv_coord_t>(y0 + height - 1)};
        clip = buf_area;
        lv_draw_sw_init_ctx(nullptr, &sw.base_draw);
        ctx = &sw.base_draw;
        ctx->buf = px.data();
        ctx->buf_area = &buf_area;
        ctx->clip_area = &clip;
    }
    ~Canvas() { lv_draw_sw_deinit_ctx(nullptr, ctx); }

    /* Pixel at screen coordinates. */
    lv_color_t at(int x, int y) const { return px[static_cast<size_t>((y - buf_area.y1) * w + (x - buf_area.x1))]; }
    /* Leaves alpha out, so colours compare as 0xRRGGBB. */
    uint32_t rgb(int x, int y) const { return at(x, y).full & 0xFFFFFFu; }
    bool untouched(int x, int y) const { return at(x, y).full == sentinel; }

    void fill(lv_color_t c)
    {
        for(auto & p : px) p.full = c.full | 0xFF000000u;
    }
};

/* Whether the block and the one moved by dx, dy hold the same pixels, naming the first that
 * does not; for shapes drawn twice in different places. */
inline ::testing::AssertionResult same_as_moved(const Canvas & cv, const lv_area_t & block, int dx, int dy)
{
    for(int y = block.y1; y <= block.y2; y++) {
        for(int x = block.x1; x <= block.x2; x++) {
            if(cv.at(x, y).full != cv.at(x + dx, y + dy).full)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

/* Pixels of the block that are not paper. */
inline int painted(const Canvas & cv, const lv_area_t & block, uint32_t paper)
{
    int n = 0;
    for(int y = block.y1; y <= block.y2; y++) {
        for(int x = block.x1; x <= block.x2; x++) n += cv.rgb(x, y) != paper;
    }
    return n;
}

inline uint32_t rgb_of(lv_color_t c)
{
    return c.full & 0xFFFFFFu;
}

#endif
