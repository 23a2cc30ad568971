#include "lv_draw_sw_raster.h"

#include <array>

namespace lv_sw {

namespace {

/* A few screens' worth of radii in a fixed block, so the tables take no heap and a refused
 * allocation can never change a picture. */
constexpr int32_t largest_kept = 128;
constexpr size_t pool_bytes = 64 * 1024;
constexpr size_t most_tables = 48;

struct CornerTables {
    std::array<uint8_t, pool_bytes> pool{};
    size_t used = 0;
    std::array<int32_t, most_tables> radius{};
    std::array<uint32_t, most_tables> offset{};
    size_t count = 0;
};

CornerTables & tables()
{
    static CornerTables t;
    return t;
}

void fill_table(uint8_t * table, int32_t r)
{
    for(int32_t i = 0; i < r; i++) {
        const float dx = static_cast<float>(r - i) - 0.5f;
        for(int32_t j = 0; j < r; j++) {
            const float dy = static_cast<float>(r - j) - 0.5f;
            table[i * r + j] = corner_coverage(dx, dy, r);
        }
    }
    /* a row's coverage only grows inwards, so its empty pixels all come first */
    uint8_t * lead = table + r * r;
    for(int32_t j = 0; j < r; j++) {
        int32_t n = 0;
        while(n < r && table[n * r + j] == 0) n++;
        lead[j] = static_cast<uint8_t>(n);
    }
}

} // namespace

const uint8_t * corner_table(int32_t r)
{
    if(r <= 0 || r > largest_kept) return nullptr;
    CornerTables & t = tables();
    for(size_t k = 0; k < t.count; k++) {
        if(t.radius[k] == r) return t.pool.data() + t.offset[k];
    }
    const size_t bytes = static_cast<size_t>(r) * static_cast<size_t>(r) + static_cast<size_t>(r);
    /* A table handed out is never written again (a rectangle may hold it while another is made),
     * so once the block is full, further radii are worked out pixel by pixel. */
    if(t.count == most_tables || t.used + bytes > pool_bytes) return nullptr;
    uint8_t * table = t.pool.data() + t.used;
    fill_table(table, r);
    t.radius[t.count] = r;
    t.offset[t.count] = static_cast<uint32_t>(t.used);
    t.count++;
    t.used += bytes;
    return table;
}

} // namespace lv_sw
