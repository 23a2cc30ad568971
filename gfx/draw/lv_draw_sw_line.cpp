#include "lv_draw_sw_internal.h"
#include "lv_draw_sw_kept_masks.h"
#include "lv_draw_sw_raster.h"
#include "misc/lv_mem.h"
#include "misc/lv_mem_allocator.h"

#include <cmath>
#include <cstring>

using namespace lv_sw;

namespace {

/* How one end of a segment is shaped. Joints inside a polyline are round, so consecutive
 * segments meet without gaps or spikes. */
enum class Cap { flat, round, none /* covered by the previous segment's round end */ };

struct Stroke {
    float hw; /* half the line width */
    float reach; /* distance from the centre line beyond which nothing is covered */
    float dash = 0; /* dash length, 0: solid */
    float period = 0;
};

/* floor and ceil for values well inside the int32 range, without a library call per pixel row. */
inline int32_t floor_i(float v)
{
    const auto i = static_cast<int32_t>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
inline int32_t ceil_i(float v)
{
    const auto i = static_cast<int32_t>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}

/* Odd widths are centred on the pixel, even ones on its edge, so both stay crisp. */
float centre_offset(lv_coord_t width)
{
    return (width & 1) ? 0.5f : 0.0f;
}

/* Walks the pixels of one segment row by row, visiting only those near the segment, and hands
 * each covered pixel's coverage to sink.row(y, first x, last x).put(x, cov). */
template <typename Sink>
void stroke_segment(const Stroke & s, float ax, float ay, float bx, float by, Cap start, Cap end,
                    const lv_area_t & limit, Sink && sink)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float r = s.reach;
    if(len < 1e-4f && end != Cap::round) return;
    const float inv_len = len > 1e-4f ? 1.0f / len : 0.0f;
    const float ux = len > 1e-4f ? dx * inv_len : 1.0f;
    const float uy = len > 1e-4f ? dy * inv_len : 0.0f;

    const float ymin = std::min(ay, by);
    const float ymax = std::max(ay, by);
    /* Without a start cap nothing lies behind the start point, so the rows there reach only as
     * far as the stroke's side edges do. */
    const float back = start == Cap::none ? r * std::fabs(ux) : r;
    const float reach_lo = uy >= 0 ? back : r;
    const float reach_hi = uy >= 0 ? r : back;
    const int32_t y_first = std::max<int32_t>(limit.y1, floor_i(ymin - reach_lo));
    const int32_t y_last = std::min<int32_t>(limit.y2, ceil_i(ymax + reach_hi));
    const bool flat_row = std::fabs(dy) < 1e-3f;
    const float x_per_y = flat_row ? 0.0f : dx / dy;
    for(int32_t y = y_first; y <= y_last; y++) {
        const float py = static_cast<float>(y) + 0.5f;
        float xl, xr;
        if(flat_row) {
            xl = std::min(ax, bx);
            xr = std::max(ax, bx);
        }
        else {
            const float y0 = std::clamp(py - r, ymin, ymax);
            const float y1 = std::clamp(py + r, ymin, ymax);
            const float x0 = ax + (y0 - ay) * x_per_y;
            const float x1 = ax + (y1 - ay) * x_per_y;
            xl = std::min(x0, x1);
            xr = std::max(x0, x1);
        }
        const int32_t x_first = std::max<int32_t>(limit.x1, ceil_i(xl - r - 0.5f));
        const int32_t x_last = std::min<int32_t>(limit.x2, floor_i(xr + r - 0.5f));
        const float qy = py - ay;
        /* along and the signed distance across change by fixed steps from pixel to pixel. */
        float qx = static_cast<float>(x_first) + 0.5f - ax;
        float along = qx * ux + qy * uy;
        float cross = qx * uy - qy * ux;
        if(x_first > x_last) continue;
        auto && row = sink.row(y, x_first, x_last);
        for(int32_t x = x_first; x <= x_last; x++, qx += 1.0f, along += ux, cross += uy) {
            float d;
            if(along < 0.0f) {
                if(start == Cap::none) continue;
                d = start == Cap::round ? std::sqrt(qx * qx + qy * qy) - s.hw
                                        : std::max(std::fabs(cross) - s.hw, -along);
            }
            else if(along > len) {
                const float ex = qx - dx;
                const float ey = qy - dy;
                d = end == Cap::round ? std::sqrt(ex * ex + ey * ey) - s.hw
                                      : std::max(std::fabs(cross) - s.hw, along - len);
            }
            else {
                d = std::fabs(cross) - s.hw;
            }
            const uint8_t cov = coverage_from_distance(d);
            if(cov == 0) continue;
            if(s.dash > 0 && along >= 0 && std::fmod(along, s.period) >= s.dash) continue;
            row.put(x, cov);
        }
    }
}

/* Blends each covered pixel straight into the target, for strokes that cover no pixel twice. */
struct BlendSink {
    const Target & t;
    lv_color_t color;
    lv_opa_t opa;
    struct RowBlend {
        Row row;
        lv_color_t color;
        lv_opa_t opa;
        void put(int32_t x, uint8_t cov) const { blend_cov(row[x], color, cov, opa); }
    };
    RowBlend row(int32_t y, int32_t, int32_t) const { return RowBlend{t.screen_row(y), color, opa}; }
};

/* Everything one segment's coverage depends on: its ends as stroked, its line and the box it is
 * kept over. */
struct SegmentShape {
    float ax, ay, bx, by;
    lv_coord_t width, dash_width, dash_gap;
    Cap start, end;
    lv_area_t whole;
    bool operator==(const SegmentShape & o) const
    {
        return ax == o.ax && ay == o.ay && bx == o.bx && by == o.by && width == o.width && dash_width == o.dash_width &&
               dash_gap == o.dash_gap && start == o.start && end == o.end && _lv_area_is_equal(&whole, &o.whole);
    }
    uint32_t hash() const
    {
        uint32_t h = 2166136261u;
        for(const float v : {ax, ay, bx, by}) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 16777619u;
        }
        return h ^ (h >> 15) ^ static_cast<uint32_t>(width);
    }
};

/* A scale's ticks and a gauge's spokes are many short segments that come back unchanged at every
 * redraw: each is kept as its small mask, found by its hash among four slots. */
using SegmentMasks = KeptMasks<SegmentShape, 512, 256u * 1024u, 4>;

SegmentMasks & segment_masks()
{
    static SegmentMasks masks;
    return masks;
}

/* Hands a stroke's coverage to keep(x, y, cov), for a mask being made. */
template <typename Keep> struct KeepSink {
    Keep & keep;
    struct RowKeep {
        Keep & keep;
        int32_t y;
        void put(int32_t x, uint8_t cov) const { keep(x, y, cov); }
    };
    RowKeep row(int32_t y, int32_t, int32_t) const { return RowKeep{keep, y}; }
};

/* One segment from a to b blended into the buffer where box (what it can reach) meets the clip;
 * a segment covers no pixel twice, so, unlike a polyline, it needs no mask to merge its joints. */
void stroke_single(const Target & t, const lv_draw_line_dsc_t * dsc, const Stroke & s, float ax, float ay, float bx,
                   float by, const lv_area_t & box)
{
    lv_area_t a, whole;
    if(!clip_to(t, box, a) || !_lv_area_intersect(&whole, &box, &t.buf_area)) return;
    const Cap start = dsc->round_start ? Cap::round : Cap::flat;
    const Cap end = dsc->round_end ? Cap::round : Cap::flat;
    const SegmentShape shape{ax, ay, bx, by, dsc->width, dsc->dash_width, dsc->dash_gap, start, end, whole};
    const uint8_t * cov = segment_masks().get(shape, whole, [&](const lv_area_t & w, auto && put) {
        stroke_segment(s, ax, ay, bx, by, start, end, w, KeepSink<decltype(put)>{put});
    });
    const lv_color_t color = dsc->color;
    const lv_opa_t opa = dsc->opa;
    if(cov != nullptr) {
        for_each_covered(t, cov, whole, a, [&](lv_color_t & d, uint8_t c) { blend_cov(d, color, c, opa); });
        return;
    }
    stroke_segment(s, ax, ay, bx, by, start, end, a, BlendSink{t, color, opa});
}

/* Horizontal and vertical lines with square ends are plain blocks: ends included, width
 * rows or columns centred on the line the way the anti-aliased path centres them. */
bool draw_axis_aligned(const Target & t, const lv_draw_line_dsc_t * dsc, const lv_point_t * p1, const lv_point_t * p2)
{
    if(dsc->round_start || dsc->round_end || (dsc->dash_width > 0 && dsc->dash_gap > 0)) return false;
    if(p1->x != p2->x && p1->y != p2->y) return false;
    /* Width w covers w pixels: odd ones centred on the line, even ones one more above/left. */
    const int32_t before = (dsc->width & 1) ? (dsc->width - 1) / 2 : dsc->width / 2;
    const int32_t after = dsc->width - 1 - before;
    lv_area_t box;
    if(p1->y == p2->y) {
        box = {static_cast<lv_coord_t>(std::min(p1->x, p2->x)), static_cast<lv_coord_t>(p1->y - before),
               static_cast<lv_coord_t>(std::max(p1->x, p2->x)), static_cast<lv_coord_t>(p1->y + after)};
    }
    else {
        box = {static_cast<lv_coord_t>(p1->x - before), static_cast<lv_coord_t>(std::min(p1->y, p2->y)),
               static_cast<lv_coord_t>(p1->x + after), static_cast<lv_coord_t>(std::max(p1->y, p2->y))};
    }
    lv_area_t a;
    if(clip_to(t, box, a)) fill_block(t, a.x1, a.y1, a.x2, a.y2, dsc->color, dsc->opa);
    return true;
}

Stroke stroke_of(const lv_draw_line_dsc_t * dsc)
{
    Stroke s;
    s.hw = static_cast<float>(dsc->width) / 2.0f;
    /* Coverage ends half a pixel beyond the edge. */
    s.reach = s.hw + 0.5f + 1e-3f;
    if(dsc->dash_width > 0 && dsc->dash_gap > 0) {
        s.dash = static_cast<float>(dsc->dash_width);
        s.period = static_cast<float>(dsc->dash_width + dsc->dash_gap);
    }
    return s;
}

/* Where a polyline's coverage is collected: each pixel keeps the highest coverage any segment
 * gives it, so joints are not blended twice and the line keeps one weight along its length.
 * A line across a wide chart passes through a small share of its box, so the mask is cleared,
 * and later read, only in the 64-pixel blocks of a row that a segment reaches. */
class CoverageMask {
public:
    static constexpr int32_t block = 64;

    explicit CoverageMask(const lv_area_t & area) : area_(area)
    {
        const int32_t blocks = (lv_area_get_width(&area) + block - 1) / block;
        words_ = (blocks + 63) / 64;
        stride_ = blocks * block;
        const auto rows = static_cast<size_t>(lv_area_get_height(&area));
        const size_t marks = rows * static_cast<size_t>(words_) * sizeof(uint64_t);
        data_ = static_cast<uint8_t *>(lv_mem_alloc(marks + rows * static_cast<size_t>(stride_)));
        if(data_ == nullptr) return;
        touched_ = reinterpret_cast<uint64_t *>(data_);
        std::memset(touched_, 0, marks);
        cover_ = data_ + marks;
    }
    ~CoverageMask() { lv_mem_free(data_); }
    CoverageMask(const CoverageMask &) = delete;
    CoverageMask & operator=(const CoverageMask &) = delete;

    bool ok() const { return data_ != nullptr; }
    const lv_area_t & area() const { return area_; }
    /* One row of the mask, indexed by screen x. */
    struct RowSink {
        uint8_t * first; /* the byte of x0 */
        int32_t x0;
        void put(int32_t x, uint8_t cov) const
        {
            uint8_t & m = first[x - x0];
            if(cov > m) m = cov;
        }
    };
    /* Row y, about to take coverage in x_first..x_last (inside the area). */
    RowSink row(int32_t y, int32_t x_first, int32_t x_last) const
    {
        const size_t r = static_cast<size_t>(y - area_.y1);
        uint8_t * cover = cover_ + r * static_cast<size_t>(stride_);
        uint64_t * marks = touched_ + r * static_cast<size_t>(words_);
        for(int32_t b = (x_first - area_.x1) / block; b <= (x_last - area_.x1) / block; b++) {
            const uint64_t bit = uint64_t{1} << (b & 63);
            if(marks[b >> 6] & bit) continue;
            marks[b >> 6] |= bit;
            std::memset(cover + b * block, 0, block);
        }
        return RowSink{cover, area_.x1};
    }

    /* Blends what is inside the clip (the mask may reach past it). */
    void blend(const Target & t, lv_color_t color, lv_opa_t opa) const
    {
        const int32_t lo = t.clip.x1 - area_.x1, hi = t.clip.x2 - area_.x1;
        for(int32_t y = std::max(area_.y1, t.clip.y1); y <= std::min(area_.y2, t.clip.y2); y++) {
            const size_t r = static_cast<size_t>(y - area_.y1);
            const uint8_t * m = cover_ + r * static_cast<size_t>(stride_);
            const uint64_t * marks = touched_ + r * static_cast<size_t>(words_);
            const Row row = t.screen_row(y);
            for(int32_t wi = 0; wi < words_; wi++) {
                for(uint64_t bits = marks[wi]; bits != 0; bits &= bits - 1) {
                    const int32_t b0 = (wi * 64 + __builtin_ctzll(bits)) * block;
                    for(int32_t i = b0; i < b0 + block; i += 8) {
                        uint64_t word;
                        std::memcpy(&word, m + i, sizeof word);
                        if(word == 0) continue;
                        for(int32_t k = i; k < i + 8; k++) {
                            if(k >= lo && k <= hi) blend_cov(row[area_.x1 + k], color, m[k], opa);
                        }
                    }
                }
            }
        }
    }

    /* Calls run(y, x, bytes, n) for each stretch of covered pixels, rows top down. */
    template <typename Run> void for_each_run(Run && run) const
    {
        for(int32_t y = area_.y1; y <= area_.y2; y++) {
            const size_t r = static_cast<size_t>(y - area_.y1);
            const uint8_t * m = cover_ + r * static_cast<size_t>(stride_);
            const uint64_t * marks = touched_ + r * static_cast<size_t>(words_);
            int32_t first = -1; /* start of the stretch being gathered */
            int32_t next = -1; /* byte after the last block looked at */
            for(int32_t wi = 0; wi < words_; wi++) {
                for(uint64_t bits = marks[wi]; bits != 0; bits &= bits - 1) {
                    const int32_t b0 = (wi * 64 + __builtin_ctzll(bits)) * block;
                    if(first >= 0 && b0 != next) {
                        run(y, area_.x1 + first, m + first, next - first);
                        first = -1;
                    }
                    for(int32_t i = b0; i < b0 + block; i++) {
                        if(m[i] != 0) {
                            if(first < 0) first = i;
                        }
                        else if(first >= 0) {
                            run(y, area_.x1 + first, m + first, i - first);
                            first = -1;
                        }
                    }
                    next = b0 + block;
                }
            }
            if(first >= 0) run(y, area_.x1 + first, m + first, next - first);
        }
    }

private:
    lv_area_t area_;
    int32_t stride_ = 0; /* bytes a row, whole blocks */
    int32_t words_ = 0; /* words of block marks a row */
    uint8_t * data_ = nullptr; /* the marks, then the coverage */
    uint64_t * touched_ = nullptr;
    uint8_t * cover_ = nullptr;
};

/* A chart's series come back unchanged at every redraw, and stroking them is most of a chart's
 * cost: a polyline drawn twice with the same points and line is kept as its stretches of
 * coverage and blended from them. Points that change at every frame (a live series) are only
 * compared, never kept. At most 16 lines and 1 MiB are kept, the least used going first; a line
 * that cannot have its memory is stroked as before. Pixels are the same either way: a pixel's
 * coverage comes from its own position and the segments alone. */
class KeptLines {
public:
    struct Look {
        lv_coord_t width, dash_width, dash_gap;
        bool round_start, round_end;
        lv_area_t whole; /* the line's box inside the buffer */
        bool operator==(const Look & o) const
        {
            return width == o.width && dash_width == o.dash_width && dash_gap == o.dash_gap &&
                   round_start == o.round_start && round_end == o.round_end && _lv_area_is_equal(&whole, &o.whole);
        }
    };
    struct Run {
        int32_t y, x;
        uint32_t n, offset;
    };
    struct Entry {
        Look look{};
        lv_mem_vector<float> points; /* x, y of each point as stroked */
        lv_mem_vector<Run> runs;
        lv_mem_vector<uint8_t> cover;
        bool made = false; /* runs hold the line; else it was drawn once so far */
        uint32_t used = 0;
        size_t bytes() const
        {
            return points.capacity() * sizeof(float) + runs.capacity() * sizeof(Run) + cover.capacity();
        }
    };

    /* The entry for this line, or nullptr after noting it (when it can be noted). */
    template <typename PointAt> Entry * find(const Look & look, uint32_t point_cnt, PointAt && at)
    {
        clock_++;
        for(Entry & e : entries_) {
            if(e.points.size() != 2u * point_cnt || !(e.look == look)) continue;
            bool same = true;
            for(uint32_t i = 0; i < point_cnt && same; i++) {
                float x, y;
                at(i, x, y);
                same = e.points[2 * i] == x && e.points[2 * i + 1] == y;
            }
            if(!same) continue;
            e.used = clock_;
            return &e;
        }
        Entry & victim = oldest();
        drop(victim);
        if(!lv_mem_try([&] {
               victim.points.resize(2u * point_cnt);
               for(uint32_t i = 0; i < point_cnt; i++) at(i, victim.points[2 * i], victim.points[2 * i + 1]);
           })) {
            drop(victim);
            return nullptr;
        }
        victim.look = look;
        victim.used = clock_;
        held_ += victim.bytes();
        trim(&victim);
        return nullptr;
    }

    /* Keeps the stretches of mask in e; false when they cannot have the memory. */
    bool make(Entry & e, const CoverageMask & mask)
    {
        held_ -= e.bytes();
        const bool ok = lv_mem_try([&] {
            mask.for_each_run([&](int32_t y, int32_t x, const uint8_t * bytes, int32_t n) {
                e.runs.push_back(Run{y, x, static_cast<uint32_t>(n), static_cast<uint32_t>(e.cover.size())});
                e.cover.insert(e.cover.end(), bytes, bytes + n);
            });
        });
        held_ += e.bytes();
        if(!ok || e.bytes() > budget) {
            drop(e);
            return false;
        }
        e.made = true;
        trim(&e);
        return true;
    }

    void forget_all()
    {
        for(Entry & e : entries_) drop(e);
    }

private:
    static constexpr size_t budget = 1u << 20;

    Entry & oldest()
    {
        Entry * victim = &entries_[0];
        for(Entry & e : entries_) {
            if(e.points.empty()) return e;
            if(e.used < victim->used) victim = &e;
        }
        return *victim;
    }

    void trim(const Entry * keep)
    {
        while(held_ > budget) {
            Entry * victim = nullptr;
            for(Entry & e : entries_) {
                if(&e != keep && !e.points.empty() && (victim == nullptr || e.used < victim->used)) victim = &e;
            }
            if(victim == nullptr) return;
            drop(*victim);
        }
    }

    void drop(Entry & e)
    {
        held_ -= e.bytes();
        lv_mem_vector<float>().swap(e.points);
        lv_mem_vector<Run>().swap(e.runs);
        lv_mem_vector<uint8_t>().swap(e.cover);
        e.made = false;
        e.used = 0;
    }

    Entry entries_[16];
    size_t held_ = 0;
    uint32_t clock_ = 0;
};

KeptLines & kept_lines()
{
    static KeptLines lines;
    return lines;
}

/* The kept stretches of a line blended inside the clip. */
void blend_runs(const Target & t, const KeptLines::Entry & e, lv_color_t color, lv_opa_t opa)
{
    for(const KeptLines::Run & r : e.runs) {
        if(r.y < t.clip.y1 || r.y > t.clip.y2) continue;
        const int32_t x1 = std::max<int32_t>(r.x, t.clip.x1);
        const int32_t x2 = std::min<int32_t>(r.x + static_cast<int32_t>(r.n) - 1, t.clip.x2);
        const Row row = t.screen_row(r.y);
        const uint8_t * c = e.cover.data() + r.offset + (x1 - r.x);
        for(int32_t x = x1; x <= x2; x++, c++) {
            blend_cov(row[x], color, *c, opa);
        }
    }
}

} // namespace

extern "C" {

void lv_sw_draw_line(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * point1,
                     const lv_point_t * point2)
{
    Target t;
    if(!target_of(draw_ctx, t) || dsc->width <= 0 || dsc->opa <= LV_OPA_MIN) return;
    if(draw_axis_aligned(t, dsc, point1, point2)) return;
    const float o = centre_offset(dsc->width);
    const Stroke s = stroke_of(dsc);
    const int32_t reach = dsc->width / 2 + 2;
    const lv_area_t box = {static_cast<lv_coord_t>(std::min(point1->x, point2->x) - reach),
                           static_cast<lv_coord_t>(std::min(point1->y, point2->y) - reach),
                           static_cast<lv_coord_t>(std::max(point1->x, point2->x) + reach),
                           static_cast<lv_coord_t>(std::max(point1->y, point2->y) + reach)};
    stroke_single(t, dsc, s, point1->x + o, point1->y + o, point2->x + o, point2->y + o, box);
}

} // extern "C"

namespace {

/* at(i, x, y) gives point i in screen pixels, already centred the way the width asks. */
template <typename PointAt>
void stroke_polyline(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, uint32_t point_cnt, PointAt && at)
{
    Target t;
    if(dsc == nullptr || point_cnt < 2 || !target_of(draw_ctx, t) || dsc->width <= 0 || dsc->opa <= LV_OPA_MIN) return;
    const Stroke s = stroke_of(dsc);
    const float reach = s.reach + 1.0f;
    if(point_cnt == 2) {
        /* One segment covers no pixel twice: straight into the buffer. */
        float ax, ay, bx, by;
        at(0, ax, ay);
        at(1, bx, by);
        const float lim = static_cast<float>(LV_COORD_MAX);
        auto c = [&](float v) { return static_cast<lv_coord_t>(std::clamp(v, -lim, lim)); };
        const lv_area_t box = {c(std::floor(std::min(ax, bx) - reach)), c(std::floor(std::min(ay, by) - reach)),
                               c(std::ceil(std::max(ax, bx) + reach)), c(std::ceil(std::max(ay, by) + reach))};
        stroke_single(t, dsc, s, ax, ay, bx, by, box);
        return;
    }
    /* The mask covers what the line can reach inside the clip. */
    const float lim = static_cast<float>(LV_COORD_MAX);
    float x_lo = lim, y_lo = lim, x_hi = -lim, y_hi = -lim;
    for(uint32_t i = 0; i < point_cnt; i++) {
        float x, y;
        at(i, x, y);
        x_lo = std::min(x_lo, x);
        x_hi = std::max(x_hi, x);
        y_lo = std::min(y_lo, y);
        y_hi = std::max(y_hi, y);
    }
    auto c = [&](float v) { return static_cast<lv_coord_t>(std::clamp(v, -lim, lim)); };
    const lv_area_t box = {c(std::floor(x_lo - reach)), c(std::floor(y_lo - reach)), c(std::ceil(x_hi + reach)),
                           c(std::ceil(y_hi + reach))};
    lv_area_t reached;
    if(!clip_to(t, box, reached)) return;
    /* A line seen before is kept over its whole box in the buffer, so any later clip finds it. */
    lv_area_t whole;
    _lv_area_intersect(&whole, &box, &t.buf_area);
    const KeptLines::Look look{dsc->width, dsc->dash_width, dsc->dash_gap, dsc->round_start != 0, dsc->round_end != 0,
                               whole};
    KeptLines::Entry * kept = kept_lines().find(look, point_cnt, at);
    if(kept != nullptr && kept->made) {
        blend_runs(t, *kept, dsc->color, dsc->opa);
        return;
    }
    if(kept != nullptr) reached = whole;
    CoverageMask mask(reached);
    if(!mask.ok()) return;
    const float ax1 = static_cast<float>(reached.x1) - reach, ax2 = static_cast<float>(reached.x2) + reach;
    const float ay1 = static_cast<float>(reached.y1) - reach, ay2 = static_cast<float>(reached.y2) + reach;
    float bx, by;
    at(0, bx, by);
    for(uint32_t i = 0; i + 1 < point_cnt; i++) {
        const float ax = bx, ay = by;
        at(i + 1, bx, by);
        /* Segments wholly beside the mask are skipped before any per-row work. */
        if(std::max(ax, bx) < ax1 || std::min(ax, bx) > ax2 || std::max(ay, by) < ay1 || std::min(ay, by) > ay2)
            continue;
        const Cap start = i == 0 ? (dsc->round_start ? Cap::round : Cap::flat) : Cap::none;
        const Cap end = i + 2 == point_cnt && !dsc->round_end ? Cap::flat : Cap::round;
        stroke_segment(s, ax, ay, bx, by, start, end, mask.area(), mask);
    }
    if(kept != nullptr && kept_lines().make(*kept, mask)) blend_runs(t, *kept, dsc->color, dsc->opa);
    else mask.blend(t, dsc->color, dsc->opa);
}

} // namespace

extern "C" {

void lv_draw_polyline(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const lv_point_t * points,
                      uint32_t point_cnt)
{
    if(points == nullptr || dsc == nullptr) return;
    const float o = centre_offset(dsc->width);
    stroke_polyline(draw_ctx, dsc, point_cnt, [&](uint32_t i, float & x, float & y) {
        x = static_cast<float>(points[i].x) + o;
        y = static_cast<float>(points[i].y) + o;
    });
}

void lv_draw_polyline_subpx(lv_draw_ctx_t * draw_ctx, const lv_draw_line_dsc_t * dsc, const float * xy,
                            uint32_t point_cnt)
{
    if(xy == nullptr || dsc == nullptr) return;
    const float o = centre_offset(dsc->width);
    stroke_polyline(draw_ctx, dsc, point_cnt, [&](uint32_t i, float & x, float & y) {
        x = xy[2 * i] + o;
        y = xy[2 * i + 1] + o;
    });
}
}
