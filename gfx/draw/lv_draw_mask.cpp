/*
 * Holds up to 16 masks in one table shared by all drawing and multiplies rows of coverage by them.
 * An init function fills a parameter block that the caller owns, including the callback that
 * evaluates the shape, and adding the mask stores only the pointer to it. For each row, applying
 * runs the callbacks of the used slots in slot order over the same buffer, so their coverages
 * multiply. The area query lets a caller find out beforehand that no mask matters.
 */
#include "lv_draw_mask.h"
#include "lv_draw_sw_raster.h"
#include "misc/lv_mem.h"

#include <cmath>

using namespace lv_sw;

namespace {

// A null param marks the slot as free. A used one must point to a block that starts with the
// common descriptor, because the callback and type are read through a cast to it.
struct Slot {
    void * param;
    void * custom_id;
};

Slot slots[_LV_MASK_MAX_NUM];
uint8_t slot_cnt; /* slots in use, not necessarily the first ones */

// Gets the fully covered columns of the row from RoundRect and works out coverage pixel by pixel
// only outside them, where the rounded edge may run.
lv_draw_mask_res_t radius_cb(lv_opa_t * buf, lv_coord_t abs_x, lv_coord_t abs_y, lv_coord_t len, void * p)
{
    const auto * m = static_cast<const lv_draw_mask_radius_param_t *>(p);
    const lv_area_t & r = m->cfg.rect;
    const RoundRect rr(r.x1, r.y1, r.x2, r.y2, m->cfg.radius);
    const int32_t x_end = abs_x + len - 1;
    // The run misses the rectangle altogether, so an outer mask keeps it untouched and an inner
    // one clears it.
    if(abs_y < r.y1 || abs_y > r.y2 || x_end < r.x1 || abs_x > r.x2) {
        if(m->cfg.outer) return LV_DRAW_MASK_RES_FULL_COVER;
        lv_memset_00(buf, (size_t)len);
        return LV_DRAW_MASK_RES_TRANSP;
    }
    int32_t lo, hi;
    rr.full_span(abs_y, lo, hi);
    // Only an inner mask can stop here: for an outer one the same span is what has to be cleared.
    if(!m->cfg.outer && lo <= abs_x && hi >= x_end) return LV_DRAW_MASK_RES_FULL_COVER;
    for(int32_t i = 0; i < len; i++) {
        const int32_t x = abs_x + i;
        if(x >= lo && x <= hi) {
            if(m->cfg.outer) buf[i] = 0;
            continue;
        }
        uint8_t c = rr.coverage(x, abs_y);
        if(m->cfg.outer) c = static_cast<uint8_t>(255 - c);
        // Coverage 255 leaves the value alone. Otherwise it scales what earlier masks left: a
        // value of 128 under coverage 128 becomes 64.
        if(c == 0) buf[i] = 0;
        else if(c != 255) buf[i] = div255(static_cast<uint32_t>(buf[i]) * c);
    }
    // This result does not promise that something is left to draw, as an outer mask may have
    // cleared the whole run.
    return LV_DRAW_MASK_RES_CHANGED;
}

// Treats each edge as a half plane. The dot product with its normal is the distance in pixels from
// the edge to the pixel's centre, positive on the kept side.
lv_draw_mask_res_t angle_cb(lv_opa_t * buf, lv_coord_t abs_x, lv_coord_t abs_y, lv_coord_t len, void * p)
{
    const auto * m = static_cast<const lv_draw_mask_angle_param_t *>(p);
    // Four zero normals are the sign for a full turn, set by the init function.
    if(m->start_nx == 0 && m->start_ny == 0 && m->end_nx == 0 && m->end_ny == 0) return LV_DRAW_MASK_RES_FULL_COVER;
    const float py = static_cast<float>(abs_y - m->cfg.vertex_p.y) + 0.5f;
    const float k = 1.0f / 4096.0f;
    const float snx = static_cast<float>(m->start_nx) * k, sny = static_cast<float>(m->start_ny) * k;
    const float enx = static_cast<float>(m->end_nx) * k, eny = static_cast<float>(m->end_ny) * k;
    bool changed = false;
    bool any = false;
    for(int32_t i = 0; i < len; i++) {
        const float px = static_cast<float>(abs_x + i - m->cfg.vertex_p.x) + 0.5f;
        // Adding a half makes a ramp one pixel wide: a centre on the edge gets 0.5, one half a
        // pixel inside gets 1.
        const float cs = std::clamp(px * snx + py * sny + 0.5f, 0.0f, 1.0f);
        const float ce = std::clamp(px * enx + py * eny + 0.5f, 0.0f, 1.0f);
        // Up to a half turn a pixel must lie inside both edges, hence the smaller coverage. A
        // wider sector is the union of the half planes, hence the larger.
        const float c = m->wide ? std::max(cs, ce) : std::min(cs, ce);
        const auto cov = static_cast<uint32_t>(c * 255.0f + 0.5f);
        if(cov >= 255) {
            any = any || buf[i] != 0;
            continue;
        }
        changed = true;
        buf[i] = cov == 0 ? 0 : div255(buf[i] * cov);
        any = any || buf[i] != 0;
    }
    if(!changed) return LV_DRAW_MASK_RES_FULL_COVER;
    // A run with no pixel left is reported as transparent, which lets the caller skip it.
    return any ? LV_DRAW_MASK_RES_CHANGED : LV_DRAW_MASK_RES_TRANSP;
}

/* Whether a radius mask leaves every pixel of a as it is. */
bool radius_keeps(const lv_draw_mask_radius_param_t * m, const lv_area_t * a)
{
    // An outer mask changes nothing as long as the area does not touch its rectangle.
    if(m->cfg.outer) return !_lv_area_is_on(a, &m->cfg.rect);
    const lv_area_t & r = m->cfg.rect;
    // The radius is cut to half the shorter side: 50 on a 100 x 40 rectangle counts as 20. The two
    // strips below leave out the corner squares, so an area reaching into such a square counts as
    // changed even if the curve spares it.
    const lv_coord_t rad = static_cast<lv_coord_t>(
        std::min<int32_t>(m->cfg.radius, std::min(lv_area_get_width(&r), lv_area_get_height(&r)) / 2));
    const lv_area_t tall = {static_cast<lv_coord_t>(r.x1 + rad), r.y1, static_cast<lv_coord_t>(r.x2 - rad), r.y2};
    const lv_area_t wide = {r.x1, static_cast<lv_coord_t>(r.y1 + rad), r.x2, static_cast<lv_coord_t>(r.y2 - rad)};
    return _lv_area_is_in(a, &tall, 0) || _lv_area_is_in(a, &wide, 0);
}

} // namespace

extern "C" {

void lv_draw_mask_radius_init(lv_draw_mask_radius_param_t * param, const lv_area_t * rect, lv_coord_t radius, bool inv)
{
    param->dsc.cb = radius_cb;
    param->dsc.type = LV_DRAW_MASK_TYPE_RADIUS;
    param->cfg.rect = *rect;
    param->cfg.radius = radius;
    param->cfg.outer = inv ? 1 : 0;
}

void lv_draw_mask_angle_init(lv_draw_mask_angle_param_t * param, lv_coord_t vertex_x, lv_coord_t vertex_y,
                             lv_coord_t start_angle, lv_coord_t end_angle)
{
    param->dsc.cb = angle_cb;
    param->dsc.type = LV_DRAW_MASK_TYPE_ANGLE;
    param->cfg.vertex_p = {vertex_x, vertex_y};
    param->cfg.start_angle = start_angle;
    param->cfg.end_angle = end_angle;
    // Brings the difference into 0..359 even when it is negative: from 350 to 10 gives -340, then
    // 20.
    int32_t span = ((end_angle - start_angle) % 360 + 360) % 360;
    // From 0 to 360 also comes out as 0, so different angles with no remainder are taken as a full
    // turn.
    if(span == 0 && end_angle != start_angle) span = 360;
    // For 0 to 90 degrees the start normal is (0, 4096) and the end normal (4096, 0). As y grows
    // downwards, that keeps the lower right quarter.
    const double s = start_angle * M_PI / 180.0;
    const double e = (start_angle + span) * M_PI / 180.0;
    /* Angles grow clockwise on screen, so these normals point into the kept sector. */
    param->start_nx = static_cast<int32_t>(std::lround(-std::sin(s) * 4096));
    param->start_ny = static_cast<int32_t>(std::lround(std::cos(s) * 4096));
    param->end_nx = static_cast<int32_t>(std::lround(std::sin(e) * 4096));
    param->end_ny = static_cast<int32_t>(std::lround(-std::cos(e) * 4096));
    param->wide = span > 180 ? 1 : 0;
    if(span >= 360) {
        /* A full turn keeps everything: both half planes cover the whole plane. */
        param->start_nx = 0;
        param->start_ny = 0;
        param->end_nx = 0;
        param->end_ny = 0;
        param->wide = 1;
    }
}

// Takes the lowest free slot, whose index is the id, so an id can be given out again after its
// mask is removed. param must not be null, since null means a free slot.
int16_t lv_draw_mask_add(void * param, void * custom_id)
{
    for(int16_t i = 0; i < _LV_MASK_MAX_NUM; i++) {
        if(slots[i].param != nullptr) continue;
        slots[i].param = param;
        slots[i].custom_id = custom_id;
        slot_cnt++;
        return i;
    }
    return LV_MASK_ID_INV;
}

// The callbacks only scale what is in mask_buf, so the caller has to fill it with starting
// coverage first. FULL_COVER means that no mask changed it.
lv_draw_mask_res_t lv_draw_mask_apply(lv_opa_t * mask_buf, lv_coord_t abs_x, lv_coord_t abs_y, lv_coord_t len)
{
    bool changed = false;
    for(Slot & s : slots) {
        if(s.param == nullptr) continue;
        const auto * common = static_cast<const _lv_draw_mask_common_dsc_t *>(s.param);
        const lv_draw_mask_res_t res = common->cb(mask_buf, abs_x, abs_y, len, s.param);
        // Nothing can become visible again by further multiplying, so the remaining masks are
        // skipped.
        if(res == LV_DRAW_MASK_RES_TRANSP) return LV_DRAW_MASK_RES_TRANSP;
        if(res == LV_DRAW_MASK_RES_CHANGED) changed = true;
    }
    return changed ? LV_DRAW_MASK_RES_CHANGED : LV_DRAW_MASK_RES_FULL_COVER;
}

// Hands the parameter back so that its owner can dispose of it; an id out of range or a free slot
// gives null.
void * lv_draw_mask_remove_id(int16_t id)
{
    if(id < 0 || id >= _LV_MASK_MAX_NUM || slots[id].param == nullptr) return nullptr;
    void * p = slots[id].param;
    slots[id] = Slot{nullptr, nullptr};
    slot_cnt--;
    return p;
}

// Removes every mask added with this custom_id, a null one included, but returns only the
// parameter from the highest slot.
void * lv_draw_mask_remove_custom(void * custom_id)
{
    void * p = nullptr;
    for(int16_t i = 0; i < _LV_MASK_MAX_NUM; i++) {
        if(slots[i].param != nullptr && slots[i].custom_id == custom_id) p = lv_draw_mask_remove_id(i);
    }
    return p;
}

void lv_draw_mask_free_param(void * p)
{
    /* The parameters own no memory; kept so code written for masks that do stays the same. */
    LV_UNUSED(p);
}

uint8_t lv_draw_mask_get_cnt(void)
{
    return slot_cnt;
}

// Errs towards true: only radius masks are tested against the area, while a mask of another type
// counts wherever it lies.
bool lv_draw_mask_is_any(const lv_area_t * a)
{
    if(slot_cnt == 0) return false;
    if(a == nullptr) return true;
    for(const Slot & s : slots) {
        if(s.param == nullptr) continue;
        const auto * common = static_cast<const _lv_draw_mask_common_dsc_t *>(s.param);
        if(common->type == LV_DRAW_MASK_TYPE_RADIUS &&
           radius_keeps(static_cast<const lv_draw_mask_radius_param_t *>(s.param), a))
            continue;
        return true;
    }
    return false;
}

} // extern "C"
