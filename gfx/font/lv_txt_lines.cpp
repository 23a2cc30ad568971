#include "lv_txt_lines.h"
#include "lv_font.h"
#include "misc/lv_mem.h"

#include <new>

#include <algorithm>
#include <cstring>

namespace {

/* Widths of ASCII letters followed by ASCII letters, kerning included; rows are filled when a
 * letter first leads. */
class PairWidths {
public:
    explicit PairWidths(const lv_font_t * font) : font_(font) { std::memset(ready_, 0, sizeof(ready_)); }

    int32_t get(uint8_t letter, uint8_t next)
    {
        if(!ready_[letter]) fill(letter);
        return w_[letter][next];
    }

private:
    void fill(uint8_t letter)
    {
        for(uint32_t n = 0; n < 128; n++) w_[letter][n] = (int16_t)lv_font_get_glyph_width(font_, letter, n);
        ready_[letter] = true;
    }

    const lv_font_t * font_;
    int16_t w_[128][128];
    bool ready_[128];
};

/* One letter at txt[i], decoded as the text functions decode it; i moves past it. */
uint32_t next_letter(const char * txt, uint32_t * i)
{
    return _lv_txt_encoded_next(txt, i);
}

} // namespace

extern "C" {

bool _lv_txt_unwrapped_lines(const char * text, const lv_font_t * font, lv_coord_t letter_space, lv_txt_line_cb_t cb,
                             void * ctx, int32_t * max_w)
{
    *max_w = 0;
    if(text == nullptr || font == nullptr) return false;
    void * mem = lv_mem_alloc(sizeof(PairWidths));
    if(mem == nullptr) return false;
    PairWidths * table = new(mem) PairWidths(font);
    struct Release {
        void * p;
        ~Release() { lv_mem_free(p); }
    } release{mem};
    /* An empty line measures its newline; only a newline without width keeps the sum simple. */
    for(uint32_t n = 0; n < 128; n++) {
        if(table->get('\n', (uint8_t)n) != 0) return false;
    }

    int32_t widest = 0;
    uint32_t i = 0;
    while(text[i] != '\0') {
        if(!cb(ctx, i)) return false;
        int32_t w = 0;
        /* Each letter counts once, kerned with the letter after it (the newline for the last). */
        for(;;) {
            const uint8_t c = (uint8_t)text[i];
            if(c == '\0' || c == '\n') break;
            if(c == '\r') return false;
            int32_t lw;
            const uint8_t n = (uint8_t)text[i + 1];
            if(c < 0x80 && n < 0x80) {
                lw = table->get(c, n);
                i++;
            }
            else {
                const uint32_t letter = next_letter(text, &i);
                uint32_t peek = i;
                const uint32_t following = text[i] == '\0' ? 0 : next_letter(text, &peek);
                lw = lv_font_get_glyph_width(font, letter, following);
            }
            if(lw > 0) w += lw + letter_space;
        }
        if(w > 0) w -= letter_space;
        widest = std::max(widest, w);
        if(text[i] == '\n') i++;
    }
    *max_w = widest;
    return true;
}

} // extern "C"
