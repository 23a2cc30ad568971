#pragma once
/* Writes the image files the decoder tests read, and sets the library up to read them. */

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PngRecipe {
    uint32_t w = 0;
    uint32_t h = 0;
    int color_type = 0; /* PNG_COLOR_TYPE_* */
    int bit_depth = 8;
    std::vector<uint8_t> rows; /* packed rows, as libpng expects them */
    std::vector<uint8_t> palette_rgb;
    std::vector<uint8_t> palette_alpha;
};

std::vector<uint8_t> encode_png(const PngRecipe & recipe);

/* quality 100; components is 3 (RGB), 1 (grey) or 4 (CMYK, stored inverted as Adobe does) */
std::vector<uint8_t> encode_jpeg(uint32_t w, uint32_t h, int components, const std::vector<uint8_t> & pixels);

class ImageDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /* Writes bytes to a file in the test's own folder and returns its "L:" path. */
    std::string put(const std::string & name, const std::vector<uint8_t> & bytes) const;

    std::filesystem::path dir;
};

/* Counts lines in a captured stderr text that mention `needle`. */
int lines_mentioning(const std::string & text, const std::string & needle);
