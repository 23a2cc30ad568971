/*
 * Serves glyph descriptors and bitmaps from the tables of a generated font. A letter is first
 * turned into a glyph id through the character maps, with id 0 meaning that the font lacks it; the
 * id then indexes the glyph table, which leads to the box, the advance and the place in the
 * bitmap. Advances and kerning are summed in 1/16 pixels and rounded once at the end. The
 * one-entry cache pays off when the bitmap is asked for right after the descriptor of the same
 * letter.
 */
#include "lv_font_fmt_txt.h"

#include <algorithm>

namespace {

const lv_font_fmt_txt_dsc_t * format_of(const lv_font_t * font)
{
    return static_cast<const lv_font_fmt_txt_dsc_t *>(font->dsc);
}

uint32_t glyph_id_in_cmap(const lv_font_fmt_txt_cmap_t & cmap, uint32_t letter)
{
    if(letter < cmap.range_start) return 0;
    const uint32_t rcp = letter - cmap.range_start;
    if(rcp >= cmap.range_length) return 0;

    switch(cmap.type) {
        case LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY:
            return cmap.glyph_id_start + rcp;
        case LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL: {
            const auto * ofs = static_cast<const uint8_t *>(cmap.glyph_id_ofs_list);
            return ofs == nullptr ? 0 : cmap.glyph_id_start + ofs[rcp];
        }
        case LV_FONT_FMT_TXT_CMAP_SPARSE_TINY:
        case LV_FONT_FMT_TXT_CMAP_SPARSE_FULL: {
            if(cmap.unicode_list == nullptr) return 0;
            const uint16_t * end = cmap.unicode_list + cmap.list_length;
            // The cast loses nothing, since rcp is below the 16-bit range_length; the search needs
            // unicode_list in ascending order.
            const uint16_t * it = std::lower_bound(cmap.unicode_list, end, static_cast<uint16_t>(rcp));
            if(it == end || *it != rcp) return 0;
            const auto index = static_cast<uint32_t>(it - cmap.unicode_list);
            // The tiny form numbers its glyphs in list order, so the list position is the offset;
            // the full form looks the offset up in ids.
            if(cmap.type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) return cmap.glyph_id_start + index;
            const auto * ids = static_cast<const uint16_t *>(cmap.glyph_id_ofs_list);
            return ids == nullptr ? 0 : cmap.glyph_id_start + ids[index];
        }
        default:
            return 0;
    }
}

uint32_t glyph_id_uncached(const lv_font_fmt_txt_dsc_t * fdsc, uint32_t letter)
{
    /* Generated fonts map their first range (printable ASCII) straight onto glyph ids. */
    if(fdsc->cmap_num > 0) {
        const lv_font_fmt_txt_cmap_t & first = fdsc->cmaps[0];
        // Wraps to a huge number for a letter below the range, which is why the condition also
        // tests range_start.
        const uint32_t rcp = letter - first.range_start;
        if(first.type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY && letter >= first.range_start && rcp < first.range_length)
            return first.glyph_id_start + rcp;
    }
    uint32_t gid = 0;
    for(uint16_t i = 0; i < fdsc->cmap_num && gid == 0; i++) gid = glyph_id_in_cmap(fdsc->cmaps[i], letter);
    return gid;
}

uint32_t glyph_id_of(const lv_font_t * font, uint32_t letter)
{
    if(letter == 0) return 0;
    const lv_font_fmt_txt_dsc_t * fdsc = format_of(font);
    if(fdsc->cache != nullptr && fdsc->cache->last_letter == letter) return fdsc->cache->last_glyph_id;

    const uint32_t gid = glyph_id_uncached(fdsc, letter);

    if(fdsc->cache != nullptr) {
        // Letter and id change together, and a miss is stored as 0 too, so repeated misses skip
        // the maps.
        fdsc->cache->last_letter = letter;
        fdsc->cache->last_glyph_id = gid;
    }
    return gid;
}

// Binary search over pairs sorted by left id, then right. Joining both ids into one key makes that
// a single comparison: with 8-bit ids, left 3 and right 5 become 0x0305. A pair that is not listed
// kerns by 0.
int8_t kern_from_pairs(const lv_font_fmt_txt_kern_pair_t & kdsc, uint32_t left, uint32_t right)
{
    if(kdsc.glyph_ids == nullptr || kdsc.values == nullptr) return 0;
    if(kdsc.glyph_ids_size == 0) {
        const auto * ids = static_cast<const uint8_t *>(kdsc.glyph_ids);
        // Ids above 255 cannot occur in an 8-bit table, and would spill into the other half of the
        // key.
        if(left > 0xFF || right > 0xFF) return 0;
        const uint32_t key = (left << 8) | right;
        uint32_t lo = 0, hi = kdsc.pair_cnt;
        while(lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            const uint32_t k = (static_cast<uint32_t>(ids[mid * 2]) << 8) | ids[mid * 2 + 1];
            if(k == key) return kdsc.values[mid];
            if(k < key) lo = mid + 1;
            else hi = mid;
        }
    }
    else {
        const auto * ids = static_cast<const uint16_t *>(kdsc.glyph_ids);
        const uint32_t key = (left << 16) | right;
        uint32_t lo = 0, hi = kdsc.pair_cnt;
        while(lo < hi) {
            const uint32_t mid = (lo + hi) / 2;
            const uint32_t k = (static_cast<uint32_t>(ids[mid * 2]) << 16) | ids[mid * 2 + 1];
            if(k == key) return kdsc.values[mid];
            if(k < key) lo = mid + 1;
            else hi = mid;
        }
    }
    return 0;
}

int8_t kern_from_classes(const lv_font_fmt_txt_kern_classes_t & kdsc, uint32_t left, uint32_t right)
{
    const uint8_t lc = kdsc.left_class_mapping[left];
    const uint8_t rc = kdsc.right_class_mapping[right];
    if(lc == 0 || rc == 0) return 0;
    // Class 0 means no kerning and has no row or column, hence the -1: left class 2, right class 3
    // and 10 right classes read entry 12.
    return kdsc.class_pair_values[(lc - 1) * kdsc.right_class_cnt + (rc - 1)];
}

/* Whether a glyph kerns against any following one; most do not, and then the next letter
 * need not be looked up at all. */
bool kerns_as_left(const lv_font_fmt_txt_dsc_t * fdsc, uint32_t left)
{
    if(fdsc->kern_classes == 0) return true;
    return static_cast<const lv_font_fmt_txt_kern_classes_t *>(fdsc->kern_dsc)->left_class_mapping[left] != 0;
}

int32_t kerning(const lv_font_fmt_txt_dsc_t * fdsc, uint32_t left, uint32_t right)
{
    if(fdsc->kern_dsc == nullptr || left == 0 || right == 0) return 0;
    const int8_t value =
        fdsc->kern_classes == 0
            ? kern_from_pairs(*static_cast<const lv_font_fmt_txt_kern_pair_t *>(fdsc->kern_dsc), left, right)
            : kern_from_classes(*static_cast<const lv_font_fmt_txt_kern_classes_t *>(fdsc->kern_dsc), left, right);
    // A scale of 16 is neutral: value -8 stays -8, half a pixel to the left; scale 32 would give
    // -16, a whole one.
    return (static_cast<int32_t>(value) * fdsc->kern_scale) >> 4;
}

} // namespace

extern "C" {

const uint8_t * lv_font_get_bitmap_fmt_txt(const lv_font_t * font, uint32_t letter)
{
    if(letter == '\t') letter = ' ';
    const lv_font_fmt_txt_dsc_t * fdsc = format_of(font);
    const uint32_t gid = glyph_id_of(font, letter);
    if(gid == 0) return nullptr;
    /* Only plain bitmaps are read; the built-in fonts are generated uncompressed. */
    if(fdsc->bitmap_format != LV_FONT_FMT_TXT_PLAIN) return nullptr;
    // Points into the font's own table, so there is nothing to free.
    return &fdsc->glyph_bitmap[fdsc->glyph_dsc[gid].bitmap_index];
}

bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t * font, lv_font_glyph_dsc_t * dsc_out, uint32_t unicode_letter,
                                   uint32_t unicode_letter_next)
{
    bool is_tab = false;
    if(unicode_letter == '\t') {
        unicode_letter = ' ';
        is_tab = true;
    }
    const lv_font_fmt_txt_dsc_t * fdsc = format_of(font);
    const uint32_t gid = glyph_id_of(font, unicode_letter);
    if(gid == 0) return false;

    int32_t kv = 0;
    if(fdsc->kern_dsc != nullptr && unicode_letter_next != 0 && kerns_as_left(fdsc, gid)) {
        /* Looked up past the cache, which stays on the drawn letter for its bitmap. */
        kv = kerning(fdsc, gid, glyph_id_uncached(fdsc, unicode_letter_next));
    }

    const lv_font_fmt_txt_glyph_dsc_t & g = fdsc->glyph_dsc[gid];
    int32_t adv_w = static_cast<int32_t>(g.adv_w);
    if(is_tab) adv_w *= 2;
    adv_w += kv;
    // Adding 8 rounds to the nearest pixel: 135 gives 8 and 136 gives 9. Kerning stronger than the
    // advance would go negative and is held at 0.
    adv_w = std::max<int32_t>(0, (adv_w + 8) >> 4);

    dsc_out->adv_w = static_cast<uint16_t>(adv_w);
    dsc_out->box_w = static_cast<uint16_t>(is_tab ? g.box_w * 2 : g.box_w);
    dsc_out->box_h = g.box_h;
    dsc_out->ofs_x = g.ofs_x;
    dsc_out->ofs_y = g.ofs_y;
    dsc_out->bpp = static_cast<uint8_t>(fdsc->bpp);
    dsc_out->is_placeholder = 0;
    return true;
}

// Nothing to release: bitmaps are handed out in place, without a decoding buffer.
void _lv_font_clean_up_fmt_txt(void) {}
}
