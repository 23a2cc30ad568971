#include "lv_img_cache.h"

#include <climits>
#include <cstring>

#include "misc/lv_hal_tick.h"
#include "misc/lv_mem_allocator.h"
#include "lv_img_source.h"
#include "lv_draw_sw_internal.h"

namespace {

using Slots = lv_mem_vector<_lv_img_cache_entry_t>;

constexpr uint16_t default_slots = LV_IMG_CACHE_DEF_SIZE > 0 ? LV_IMG_CACHE_DEF_SIZE : 1;

struct Cache {
    Slots slots; /* empty until the first size is set or the first image is opened */
    uint32_t frame = 0;
    uint32_t opens = 0;
};

Cache & cache()
{
    return lv_mem_immortal<Cache>();
}

Slots & entries()
{
    return cache().slots;
}

/* n empty slots, or false (and `out` untouched) when they cannot have the memory. */
bool make_slots(Slots & out, uint16_t n)
{
    return lv_mem_try([&] {
        Slots fresh(n, _lv_img_cache_entry_t{});
        out.swap(fresh);
    });
}

bool in_use(const _lv_img_cache_entry_t & e)
{
    return e.dec_dsc.decoder != nullptr;
}

bool same_source(const void * a, lv_img_src_t a_type, const void * b)
{
    if(a == b) return true;
    if(a == nullptr || b == nullptr) return false;
    if(a_type != LV_IMG_SRC_FILE || img_source::type_of(b) != LV_IMG_SRC_FILE) return false;
    return std::strcmp(static_cast<const char *>(a), static_cast<const char *>(b)) == 0;
}

/* The colour only changes the picture of alpha-only (and unknown) formats; a photo drawn with
 * a changing recolour must not be decoded again for every shade. */
bool colour_matters(const void * src)
{
    const lv_img_src_t type = img_source::type_of(src);
    if(type == LV_IMG_SRC_FILE) return false;
    if(type != LV_IMG_SRC_VARIABLE) return true;
    switch(static_cast<const lv_img_dsc_t *>(src)->header.cf) {
        case LV_IMG_CF_TRUE_COLOR:
        case LV_IMG_CF_TRUE_COLOR_ALPHA:
        case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
        case LV_IMG_CF_RAW:
        case LV_IMG_CF_RAW_ALPHA:
        case LV_IMG_CF_RAW_CHROMA_KEYED:
            return false;
        default:
            return true;
    }
}

void release(_lv_img_cache_entry_t & e)
{
    if(in_use(e)) {
        lv_sw_img_forget(e.dec_dsc.img_data);
        lv_img_decoder_close(&e.dec_dsc);
    }
    std::memset(&e, 0, sizeof(e));
}

void mark_used(_lv_img_cache_entry_t & e)
{
    Cache & c = cache();
    e.used_in_frame = c.frame;
    e.used_at = ++c.opens;
}

uint32_t pixel_bytes(const lv_img_header_t & h)
{
    return lv_img_buf_get_img_size(static_cast<lv_coord_t>(h.w), static_cast<lv_coord_t>(h.h), h.cf);
}

/* A descriptor drawn from its own pixels costs the cache nothing. */
uint32_t decoded_size(const lv_img_decoder_dsc_t & d)
{
    if(d.img_data == nullptr) return 0;
    if(d.src_type == LV_IMG_SRC_VARIABLE && d.img_data == static_cast<const lv_img_dsc_t *>(d.src)->data) return 0;
    return pixel_bytes(d.header);
}

/* Lets go of the least recently drawn pictures of earlier frames until `coming` more bytes fit
 * the budget beside `keep`, or nothing else may go. */
void make_room(uint64_t coming, const _lv_img_cache_entry_t * keep)
{
    auto & slots = entries();
    const uint32_t frame = cache().frame;
    for(;;) {
        uint64_t held = coming;
        _lv_img_cache_entry_t * oldest = nullptr;
        for(auto & e : slots) {
            if(!in_use(e)) continue;
            held += e.decoded_size;
            if(&e == keep || e.decoded_size == 0 || e.used_in_frame == frame) continue;
            if(oldest == nullptr || e.used_at - oldest->used_at > UINT32_MAX / 2) oldest = &e;
        }
        if(held <= LV_IMG_CACHE_DECODED_BUDGET || oldest == nullptr) return;
        release(*oldest);
    }
}

} // namespace

extern "C" {

_lv_img_cache_entry_t * _lv_img_cache_open(const void * src, lv_color_t color, int32_t frame_id)
{
    if(src == nullptr) return nullptr;
    auto & slots = entries();
    if(slots.empty() && !make_slots(slots, default_slots)) return nullptr;

    for(auto & e : slots) {
        if(in_use(e) && e.life > INT32_MIN + LV_IMG_CACHE_AGING) e.life -= LV_IMG_CACHE_AGING;
    }

    const bool by_colour = colour_matters(src);
    for(auto & e : slots) {
        if(!in_use(e)) continue;
        const lv_img_decoder_dsc_t & d = e.dec_dsc;
        if(same_source(d.src, d.src_type, src) && (!by_colour || d.color.full == color.full) &&
           d.frame_id == frame_id) {
            /* A hit must outweigh the aging above, or a busy entry would lose to a new one as
             * soon as opening is quick. */
            e.life += LV_IMG_CACHE_AGING + static_cast<int32_t>(d.time_to_open) * LV_IMG_CACHE_LIFE_GAIN;
            if(e.life > LV_IMG_CACHE_LIFE_LIMIT) e.life = LV_IMG_CACHE_LIFE_LIMIT;
            mark_used(e);
            return &e;
        }
    }

    /* An empty slot if there is one, else the one with the least life left. */
    _lv_img_cache_entry_t * victim = &slots.front();
    for(auto & e : slots) {
        if(!in_use(e)) {
            victim = &e;
            break;
        }
        if(e.life < victim->life) victim = &e;
    }
    release(*victim);
    /* Room is made from the header before decoding, so that the old and the new picture are
     * never held at once. */
    const uint32_t started = lv_tick_get();
    const auto before_decoding = [](const lv_img_header_t & coming, void * keep) {
        make_room(pixel_bytes(coming), static_cast<const _lv_img_cache_entry_t *>(keep));
    };
    if(img_source::open(&victim->dec_dsc, src, color, frame_id, before_decoding, victim) != LV_RES_OK) {
        std::memset(victim, 0, sizeof(*victim));
        return nullptr;
    }
    victim->decoded_size = decoded_size(victim->dec_dsc);
    mark_used(*victim);
    make_room(0, victim);
    uint32_t took = lv_tick_elaps(started);
    if(took == 0) took = 1;
    victim->dec_dsc.time_to_open = took;
    victim->life = static_cast<int32_t>(took > LV_IMG_CACHE_LIFE_LIMIT ? LV_IMG_CACHE_LIFE_LIMIT : took);
    return victim;
}

void _lv_img_cache_frame_begin(void)
{
    cache().frame++;
}

void lv_img_cache_set_size(uint16_t new_slot_num)
{
    if(new_slot_num == 0) new_slot_num = 1;
    auto & slots = entries();
    /* lv_init and programs may both ask for the size already set: keep what is decoded. */
    if(slots.size() == new_slot_num) return;
    /* Without room for the new size the cache keeps its old slots and pictures. */
    Slots fresh;
    if(!make_slots(fresh, new_slot_num)) return;
    for(auto & e : slots) release(e);
    slots.swap(fresh);
}

bool _lv_img_cache_holds_pixels(const void * pixels)
{
    for(const auto & e : entries()) {
        if(in_use(e) && e.dec_dsc.img_data == pixels) return true;
    }
    return false;
}

void lv_img_cache_invalidate_src(const void * src)
{
    /* A picture in memory may have been changed in place: what was made from it goes too. */
    if(src == nullptr) lv_sw_img_forget(nullptr);
    else if(img_source::type_of(src) == LV_IMG_SRC_VARIABLE)
        lv_sw_img_forget(static_cast<const lv_img_dsc_t *>(src)->data);
    for(auto & e : entries()) {
        if(!in_use(e)) continue;
        if(src == nullptr || same_source(e.dec_dsc.src, e.dec_dsc.src_type, src)) release(e);
    }
}

} // extern "C"
