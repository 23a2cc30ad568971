#include "lv_txt_lines.h"
#include "lv_font.h"
#include "misc/lv_mem.h"

#include <new>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr int16_t kNotAscii = INT16_MIN;

/* Widths of ASCII letters followed by any byte, kerning included; a following byte that starts
 * a longer letter is marked kNotAscii and measured the slow way. stop marks the bytes that end
 * the quick run: the text's end, line ends and the first byte of a longer letter. */
struct PairWidths {
    const lv_font_t * font;
    int16_t w[128][256];
    bool stop[256];

    explicit PairWidths(const lv_font_t * f) : font(f)
    {
        for(uint32_t c = 0; c < 128; c++) {
            for(uint32_t n = 0; n < 256; n++)
                w[c][n] = n < 128 ? (int16_t)lv_font_get_glyph_width(font, c, n) : kNotAscii;
        }
        for(uint32_t c = 0; c < 256; c++) stop[c] = c == '\0' || c == '\n' || c == '\r' || c >= 0x80;
    }
};

/* The width of a longer letter at text[*i], kerned with the one after it; *i moves past it. */
int32_t slow_letter_width(const char * text, uint32_t * i, const lv_font_t * font)
{
    const uint32_t letter = _lv_txt_encoded_next(text, i);
    uint32_t peek = *i;
    const uint32_t following = text[*i] == '\0' ? 0 : _lv_txt_encoded_next(text, &peek);
    return lv_font_get_glyph_width(font, letter, following);
}

/* A table from lv_mem, or nullptr when the memory cannot be had; lv_mem_free releases it. */
PairWidths * new_table(const lv_font_t * font)
{
    void * mem = lv_mem_alloc(sizeof(PairWidths));
    return mem != nullptr ? new(mem) PairWidths(font) : nullptr;
}

/* The table the text functions use while a long text is laid out. */
PairWidths * active_table;

} // namespace

extern "C" {

bool _lv_txt_pair_widths_begin(const lv_font_t * font)
{
    if(active_table != nullptr || font == nullptr) return false;
    active_table = new_table(font);
    return active_table != nullptr;
}

void _lv_txt_pair_widths_end(void)
{
    if(active_table == nullptr) return;
    lv_mem_free(active_table);
    active_table = nullptr;
}

uint16_t _lv_txt_glyph_width(const lv_font_t * font, uint32_t letter, uint32_t letter_next)
{
    const PairWidths * t = active_table;
    if(t != nullptr && t->font == font && letter < 128 && letter_next < 128) return (uint16_t)t->w[letter][letter_next];
    return lv_font_get_glyph_width(font, letter, letter_next);
}

bool _lv_txt_unwrapped_lines(const char * text, const lv_font_t * font, lv_coord_t letter_space, lv_txt_line_cb_t cb,
                             void * ctx, int32_t * max_w)
{
    *max_w = 0;
    if(text == nullptr || font == nullptr) return false;
    PairWidths * made = new_table(font);
    if(made == nullptr) return false;
    const PairWidths & table = *made;
    struct Release {
        void * p;
        ~Release() { lv_mem_free(p); }
    } release{made};
    /* An empty line measures its newline; only a newline without width keeps the sum simple. */
    for(uint32_t n = 0; n < 128; n++) {
        if(table.w[(uint8_t)'\n'][n] != 0) return false;
    }

    const auto * t = reinterpret_cast<const uint8_t *>(text);
    int32_t widest = 0;
    uint32_t i = 0;
    while(t[i] != '\0') {
        if(!cb(ctx, i)) return false;
        /* Each letter counts once, kerned with the letter after it (the newline for the last);
         * a letter with width is followed by the letter spacing. */
        int32_t w = 0;
        int32_t spaced = 0;
        for(;;) {
            /* The quick run: ASCII letters followed by ASCII letters. */
            const uint8_t * p = t + i;
            uint8_t c = *p;
            if(letter_space == 0) {
                while(!table.stop[c]) {
                    const int32_t lw = table.w[c][p[1]];
                    if(lw == kNotAscii) break;
                    w += lw;
                    c = *++p;
                }
            }
            else {
                while(!table.stop[c]) {
                    const int32_t lw = table.w[c][p[1]];
                    if(lw == kNotAscii) break;
                    w += lw;
                    spaced += lw != 0;
                    c = *++p;
                }
            }
            i = (uint32_t)(p - t);
            if(c == '\0' || c == '\n') break;
            if(c == '\r') return false;
            const int32_t lw = slow_letter_width(text, &i, font);
            w += lw;
            spaced += lw > 0;
        }
        if(spaced > 0) w += (spaced - 1) * letter_space;
        widest = std::max(widest, w);
        if(t[i] == '\n') i++;
    }
    *max_w = widest;
    return true;
}

} // extern "C"
