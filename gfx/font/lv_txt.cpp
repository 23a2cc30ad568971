/*
 * Decodes UTF-8 text, breaks it into lines, measures it and edits it in place. Measuring a block
 * calls the line breaker again from where the last line ended; the line breaker gathers words
 * until the width is used up, and the word search sums glyph widths with kerning and letter
 * spacing. They walk with the same decoder, which moves on by at least one byte until the
 * terminator. Recolour commands take no width; a small state machine tracks them, and its state is
 * carried from line to line.
 */
#include "lv_txt.h"
#include "lv_txt_internal.h"
#include "lv_txt_lines.h"
#include "misc/lv_mem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

// Not 0, since 0 is a real result: the very first character may already be too wide.
constexpr uint32_t no_break_found = UINT32_MAX;

/* Line breaking asks this for every letter: one look-up in place of a walk over the list. */
struct BreakChars {
    bool is[256] = {};
    constexpr BreakChars()
    {
        for(const char * c = LV_TXT_BREAK_CHARS; *c != '\0'; c++) is[static_cast<uint8_t>(*c)] = true;
    }
};
constexpr BreakChars break_chars;

bool is_break_char(uint32_t letter)
{
    return letter < 256 && break_chars.is[letter];
}

// The leading one bits of the first byte give the length: 0xE2 & 0xF0 is 0xE0, so three bytes.
uint8_t utf8_size(const char * str)
{
    const auto c = static_cast<uint8_t>(str[0]);
    if((c & 0x80) == 0) return 1;
    if((c & 0xE0) == 0xC0) return 2;
    if((c & 0xF0) == 0xE0) return 3;
    if((c & 0xF8) == 0xF0) return 4;
    return 1; /* a stray continuation byte counts as one character */
}

bool is_continuation(char c)
{
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// Decodes the character at *i and moves *i past it; a null i decodes the first character. The
// bytes E2 82 AC give 0x02, then 0x82, then 0x20AC, as each continuation byte adds six bits.
uint32_t utf8_next(const char * txt, uint32_t * i)
{
    uint32_t local = 0;
    if(i == nullptr) i = &local;
    const auto c0 = static_cast<uint8_t>(txt[*i]);
    // At the terminator *i stays put, so callers may look one character ahead at the end of the
    // text.
    if(c0 == 0) return 0;
    const uint8_t size = utf8_size(&txt[*i]);
    if(size == 1) {
        (*i)++;
        return c0;
    }
    /* A broken sequence yields its first byte so that walking always moves on. */
    for(uint8_t k = 1; k < size; k++) {
        // The terminator is no continuation byte either, so a sequence cut short ends here before
        // anything past it is read.
        if(!is_continuation(txt[*i + k])) {
            (*i)++;
            return c0;
        }
    }
    uint32_t cp = 0;
    if(size == 2) cp = c0 & 0x1F;
    else if(size == 3) cp = c0 & 0x0F;
    else cp = c0 & 0x07;
    for(uint8_t k = 1; k < size; k++) cp = (cp << 6) | (static_cast<uint8_t>(txt[*i + k]) & 0x3F);
    *i += size;
    return cp;
}

// Goes back over continuation bytes, decodes forwards and accepts the result only if it ends
// exactly at *i; at the start of the text it returns 0. For 'a' followed by a stray 0x80, with *i
// at 2, decoding 'a' ends at 1, so the 0x80 is returned alone.
uint32_t utf8_prev(const char * txt, uint32_t * i)
{
    if(*i == 0) return 0;
    uint32_t start = *i - 1;
    for(int k = 0; k < 3 && start > 0 && is_continuation(txt[start]); k++) start--;
    uint32_t probe = start;
    const uint32_t letter = utf8_next(txt, &probe);
    if(probe != *i) {
        /* Not a well-formed sequence ending at i: step one byte. */
        *i = *i - 1;
        return static_cast<uint8_t>(txt[*i]);
    }
    *i = start;
    return letter;
}

uint32_t utf8_get_byte_id(const char * txt, uint32_t utf8_id)
{
    uint32_t byte_cnt = 0;
    for(uint32_t i = 0; i < utf8_id; i++) {
        if(txt[byte_cnt] == '\0') break;
        utf8_next(txt, &byte_cnt);
    }
    return byte_cnt;
}

uint32_t utf8_get_char_id(const char * txt, uint32_t byte_id)
{
    uint32_t i = 0;
    uint32_t char_cnt = 0;
    // A byte_id inside a character counts that character too: byte 1 of a three-byte one gives 1.
    while(i < byte_id && txt[i] != '\0') {
        utf8_next(txt, &i);
        char_cnt++;
    }
    return char_cnt;
}

uint32_t utf8_get_length(const char * txt)
{
    uint32_t len = 0;
    uint32_t i = 0;
    while(txt[i] != '\0') {
        utf8_next(txt, &i);
        len++;
    }
    return len;
}

// Lays the bytes of a multi-byte character out in memory order, unused ones zero, so the result's
// memory can be read as text: U+00E9 is stored as C3 A9 00 00. Only a four-byte character fills
// the word and leaves no terminator in it.
uint32_t unicode_to_utf8(uint32_t letter_uni)
{
    if(letter_uni < 128) return letter_uni;
    uint8_t bytes[4];
    if(letter_uni < 0x0800) {
        bytes[0] = static_cast<uint8_t>(((letter_uni >> 6) & 0x1F) | 0xC0);
        bytes[1] = static_cast<uint8_t>((letter_uni & 0x3F) | 0x80);
        bytes[2] = 0;
        bytes[3] = 0;
    }
    else if(letter_uni < 0x010000) {
        bytes[0] = static_cast<uint8_t>(((letter_uni >> 12) & 0x0F) | 0xE0);
        bytes[1] = static_cast<uint8_t>(((letter_uni >> 6) & 0x3F) | 0x80);
        bytes[2] = static_cast<uint8_t>((letter_uni & 0x3F) | 0x80);
        bytes[3] = 0;
    }
    else {
        bytes[0] = static_cast<uint8_t>(((letter_uni >> 18) & 0x07) | 0xF0);
        bytes[1] = static_cast<uint8_t>(((letter_uni >> 12) & 0x3F) | 0x80);
        bytes[2] = static_cast<uint8_t>(((letter_uni >> 6) & 0x3F) | 0x80);
        bytes[3] = static_cast<uint8_t>((letter_uni & 0x3F) | 0x80);
    }
    uint32_t out;
    std::memcpy(&out, bytes, sizeof(out));
    return out;
}

/* Reorders a multi-byte character constant ('\xc3\xa4' style) into the byte order that
 * _lv_txt_unicode_to_encoded gives. */
uint32_t utf8_conv_wc(uint32_t c)
{
    // A low byte below 0x80 is plain ASCII. On a little-endian machine 0xC3A4 lies in memory as A4
    // C3 00 00, is swapped to 0xA4C30000 and shifted down to 0xA4C3.
    if((c & 0x80) == 0) return c;
    uint8_t c8[4];
    std::memcpy(c8, &c, 4);
    uint32_t swapped = (static_cast<uint32_t>(c8[0]) << 24) | (static_cast<uint32_t>(c8[1]) << 16) |
                       (static_cast<uint32_t>(c8[2]) << 8) | c8[3];
    for(int i = 0; i < 4; i++) {
        if((swapped & 0xFF) == 0) swapped >>= 8;
    }
    return swapped;
}

/* Length of the word at txt in bytes, or 0 when it does not fit and may not be split; a break
 * character or newline is a word of its own. */
uint32_t next_word(const char * txt, const lv_font_t * font, lv_coord_t letter_space, lv_coord_t max_width,
                   lv_text_flag_t flag, lv_coord_t * word_w, _lv_txt_cmd_state_t * cmd_state, bool force)
{
    if(txt == nullptr || txt[0] == '\0' || font == nullptr) return 0;

    // Three positions move together: i is the letter being measured, i_next the one after it,
    // needed for kerning, and i_next_next the place to decode from.
    uint32_t i = 0;
    uint32_t i_next = 0;
    uint32_t letter = utf8_next(txt, &i_next);
    uint32_t i_next_next = i_next;
    uint32_t letter_next = 0;
    int32_t cur_w = 0;
    uint32_t word_len = 0;
    uint32_t break_index = no_break_found;
    if(word_w != nullptr) *word_w = 0;

    while(txt[i] != '\0') {
        /* Most letters are ASCII: one byte, no decoding. */
        const auto b = static_cast<uint8_t>(txt[i_next_next]);
        if(b != 0 && b < 0x80) {
            letter_next = b;
            i_next_next++;
        }
        else {
            letter_next = utf8_next(txt, &i_next_next);
        }
        word_len++;

        // Asked once per letter, in order, because the call advances cmd_state.
        if((flag & LV_TEXT_FLAG_RECOLOR) != 0 && _lv_txt_is_cmd(cmd_state, letter)) {
            i = i_next;
            i_next = i_next_next;
            letter = letter_next;
            continue;
        }

        const int32_t letter_w = _lv_txt_glyph_width(font, letter, letter_next);
        cur_w += letter_w;
        if(letter_w > 0) cur_w += letter_space;

        // The spacing after the last letter need not fit. With 10-pixel letters, spacing 2 and
        // max_width 34, the third letter gives 36 - 2 = 34 and fits; the fourth gives 46, so
        // break_index is 3.
        if(break_index == no_break_found && (cur_w - letter_space) > max_width) break_index = i;

        if(letter == '\n' || letter == '\r' || is_break_char(letter)) {
            if(i == 0 && break_index == no_break_found && word_w != nullptr) *word_w = static_cast<lv_coord_t>(cur_w);
            word_len--;
            break;
        }

        // Stops growing at the first letter that does not fit, so it is the width of the part
        // before break_index.
        if(word_w != nullptr && break_index == no_break_found) *word_w = static_cast<lv_coord_t>(cur_w);

        i = i_next;
        i_next = i_next_next;
        letter = letter_next;
    }

    if(break_index == no_break_found) {
        // A lone break character is consumed as its own word. A '\r' before '\n' goes with the
        // word, so that the caller finds the '\n' next and ends the line.
        if(word_len == 0 || (letter == '\r' && letter_next == '\n')) i = i_next;
        return i;
    }

    /* Too long for the rest of the line: start it on the next one, unless it is the first word
     * of a line, which is split where it stops fitting. */
    if(!force) return 0;
    if(break_index == 0) {
        /* Not even one character fits: take it anyway so that the text advances. */
        uint32_t one = 0;
        const uint32_t first = utf8_next(txt, &one);
        uint32_t peek = one;
        const uint32_t second = utf8_next(txt, &peek);
        if(word_w != nullptr) *word_w = static_cast<lv_coord_t>(lv_font_get_glyph_width(font, first, second));
        return one;
    }
    return break_index;
}

} // namespace

extern "C" {

// Other code can reach the encoding through these pointers; the functions here call the UTF-8 ones
// directly, so changing a pointer does not change how lines break.
uint8_t (*_lv_txt_encoded_size)(const char *) = utf8_size;
uint32_t (*_lv_txt_unicode_to_encoded)(uint32_t) = unicode_to_utf8;
uint32_t (*_lv_txt_encoded_conv_wc)(uint32_t c) = utf8_conv_wc;
uint32_t (*_lv_txt_encoded_next)(const char *, uint32_t *) = utf8_next;
uint32_t (*_lv_txt_encoded_prev)(const char *, uint32_t *) = utf8_prev;
uint32_t (*_lv_txt_encoded_get_byte_id)(const char *, uint32_t) = utf8_get_byte_id;
uint32_t (*_lv_txt_encoded_get_char_id)(const char *, uint32_t) = utf8_get_char_id;
uint32_t (*_lv_txt_get_encoded_length)(const char *) = utf8_get_length;

// True for characters that belong to a recolour command and are not drawn: in "#ff0000 hi#" all
// but "hi". In "##" the first is swallowed and the second drawn. Each character has to be passed
// once and in order, as the state depends on those before it.
bool _lv_txt_is_cmd(_lv_txt_cmd_state_t * state, uint32_t c)
{
    bool ret = false;
    if(c == static_cast<uint8_t>(LV_TXT_COLOR_CMD[0])) {
        if(*state == _LV_TXT_CMD_STATE_WAIT) {
            *state = _LV_TXT_CMD_STATE_PAR;
            ret = true;
        }
        else if(*state == _LV_TXT_CMD_STATE_PAR) {
            /* "##" is a literal hash sign */
            *state = _LV_TXT_CMD_STATE_WAIT;
        }
        else if(*state == _LV_TXT_CMD_STATE_IN) {
            *state = _LV_TXT_CMD_STATE_WAIT;
            ret = true;
        }
    }
    if(*state == _LV_TXT_CMD_STATE_PAR) {
        if(c == ' ') *state = _LV_TXT_CMD_STATE_IN;
        ret = true;
    }
    return ret;
}

// Reads exactly six hex digits, most significant first, and leaves color untouched on failure. A
// terminator is no digit, so a short string ends the loop there.
bool _lv_txt_parse_recolor(const char * hex, lv_color_t * color)
{
    uint32_t value = 0;
    for(int k = 0; k < 6; k++) {
        const char c = hex[k];
        uint32_t digit;
        if(c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if(c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else if(c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
        else return false;
        value = (value << 4) | digit;
    }
    *color = lv_color_hex(value);
    return true;
}

// Returns the byte length of the line at txt, its newline included; given a font it is at least 1
// while there is text, so callers can loop on it. The state comes in as it is at the line's start.
uint32_t _lv_txt_get_next_line_in(const char * txt, const lv_font_t * font, lv_coord_t letter_space,
                                  lv_coord_t max_width, lv_coord_t * used_width, lv_text_flag_t flag,
                                  _lv_txt_cmd_state_t * state)
{
    if(used_width != nullptr) *used_width = 0;
    if(txt == nullptr || txt[0] == '\0') return 0;
    if(font == nullptr) return 0;
    if(flag & LV_TEXT_FLAG_EXPAND) max_width = LV_COORD_MAX;

    _lv_txt_cmd_state_t cmd_state = *state;
    uint32_t i = 0;
    int32_t line_w = 0;
    int32_t room = max_width;

    while(txt[i] != '\0' && room > 0) {
        lv_coord_t word_w = 0;
        const uint32_t advance =
            next_word(&txt[i], font, letter_space, static_cast<lv_coord_t>(room), flag, &word_w, &cmd_state, i == 0);
        /* A word that moves to the next line leaves no width behind. */
        if(advance == 0) break;
        room -= word_w;
        line_w += word_w;
        i += advance;
        if(txt[0] == '\n' || txt[0] == '\r') break;
        if(txt[i] == '\n' || txt[i] == '\r') {
            i++; /* the newline belongs to this line */
            if(txt[i - 1] == '\r' && txt[i] == '\n') i++;
            break;
        }
    }

    if(i == 0) {
        /* Nothing fits (max_width <= 0): still make progress. */
        uint32_t one = 0;
        const uint32_t letter = utf8_next(txt, &one);
        i = one;
        line_w = lv_font_get_glyph_width(font, letter, 0);
    }
    if(line_w > 0) line_w -= letter_space; /* no space after the last letter */
    if(used_width != nullptr) *used_width = static_cast<lv_coord_t>(std::max<int32_t>(line_w, 0));
    /* The word search may have looked past the line's end: the state after the line comes from
     * the line's own characters. */
    if((flag & LV_TEXT_FLAG_RECOLOR) != 0) {
        for(uint32_t k = 0; k < i;) _lv_txt_is_cmd(state, utf8_next(txt, &k));
    }
    return i;
}

uint32_t _lv_txt_get_next_line(const char * txt, const lv_font_t * font, lv_coord_t letter_space, lv_coord_t max_width,
                               lv_coord_t * used_width, lv_text_flag_t flag)
{
    _lv_txt_cmd_state_t state = _LV_TXT_CMD_STATE_WAIT;
    return _lv_txt_get_next_line_in(txt, font, letter_space, max_width, used_width, flag, &state);
}

// Measures at most length bytes as a single line, without breaking at newlines. The state is a
// copy, so the caller's is not advanced.
lv_coord_t _lv_txt_get_width_in(const char * txt, uint32_t length, const lv_font_t * font, lv_coord_t letter_space,
                                lv_text_flag_t flag, _lv_txt_cmd_state_t state)
{
    if(txt == nullptr || font == nullptr || txt[0] == '\0') return 0;
    uint32_t i = 0;
    int32_t width = 0;
    _lv_txt_cmd_state_t cmd_state = state;
    while(i < length && txt[i] != '\0') {
        const uint32_t letter = utf8_next(txt, &i);
        uint32_t peek = i;
        // No kerning against a letter beyond the measured part.
        const uint32_t letter_next = i < length ? utf8_next(txt, &peek) : 0;
        if((flag & LV_TEXT_FLAG_RECOLOR) != 0 && _lv_txt_is_cmd(&cmd_state, letter)) continue;
        const int32_t w = lv_font_get_glyph_width(font, letter, letter_next);
        if(w > 0) width += w + letter_space;
    }
    if(width > 0) width -= letter_space;
    return static_cast<lv_coord_t>(width);
}

lv_coord_t lv_txt_get_width(const char * txt, uint32_t length, const lv_font_t * font, lv_coord_t letter_space,
                            lv_text_flag_t flag)
{
    return _lv_txt_get_width_in(txt, length, font, letter_space, flag, _LV_TXT_CMD_STATE_WAIT);
}

void lv_txt_get_size(lv_point_t * size_res, const char * text, const lv_font_t * font, lv_coord_t letter_space,
                     lv_coord_t line_space, lv_coord_t max_width, lv_text_flag_t flag)
{
    size_res->x = 0;
    size_res->y = 0;
    if(text == nullptr || font == nullptr) return;
    if(flag & LV_TEXT_FLAG_EXPAND) max_width = LV_COORD_MAX;

    const int32_t letter_height = lv_font_get_line_height(font);
    int32_t height = 0;
    int32_t width = 0;
    uint32_t line_start = 0;
    /* A recolour command may go on over a line break. */
    _lv_txt_cmd_state_t state = _LV_TXT_CMD_STATE_WAIT;
    while(text[line_start] != '\0') {
        lv_coord_t line_w = 0;
        /* The line's width comes with the break search: no second pass over it. */
        const uint32_t line_len =
            _lv_txt_get_next_line_in(&text[line_start], font, letter_space, max_width, &line_w, flag, &state);
        if(height + letter_height + line_space > LV_COORD_MAX) break;
        height += letter_height + line_space;
        width = std::max<int32_t>(width, line_w);
        line_start += line_len;
    }
    /* A closing newline opens one more, empty line. */
    if(line_start != 0 && (text[line_start - 1] == '\n' || text[line_start - 1] == '\r')) {
        height += letter_height + line_space;
    }
    // Empty text is still one line high. Otherwise the spacing after the last line goes: three
    // lines of 16 with spacing 4 are 60 - 4 = 56.
    if(height == 0) height = letter_height;
    else height -= line_space;
    size_res->x = static_cast<lv_coord_t>(width);
    size_res->y = static_cast<lv_coord_t>(height);
}

// pos counts characters, and one past the end means append. The buffer has to have room for both
// texts and the terminator, as nothing here can grow it.
void _lv_txt_ins(char * txt_buf, uint32_t pos, const char * ins_txt)
{
    if(txt_buf == nullptr || ins_txt == nullptr) return;
    const size_t old_len = std::strlen(txt_buf);
    const size_t ins_len = std::strlen(ins_txt);
    if(ins_len == 0) return;
    pos = utf8_get_byte_id(txt_buf, pos);
    // The tail moves first, terminator included, or the new text would overwrite it: putting "XY"
    // at 1 in "abcd" moves "bcd" and its terminator, four bytes, to 3.
    std::memmove(txt_buf + pos + ins_len, txt_buf + pos, old_len - pos + 1);
    std::memcpy(txt_buf + pos, ins_txt, ins_len);
}

// pos and len count characters. Cutting one at 1 from 'h', U+00E9, "llo" becomes byte 1 and length
// 2, and moving the last four bytes down leaves "hllo".
void _lv_txt_cut(char * txt, uint32_t pos, uint32_t len)
{
    if(txt == nullptr) return;
    const size_t old_len = std::strlen(txt);
    pos = utf8_get_byte_id(txt, pos);
    len = utf8_get_byte_id(&txt[pos], len);
    if(pos + len > old_len) len = static_cast<uint32_t>(old_len - pos);
    std::memmove(txt + pos, txt + pos + len, old_len - pos - len + 1);
}

// Formats into a new lv_mem_alloc block, which is the caller's to release; null if formatting or
// the allocation fails.
char * _lv_txt_set_text_vfmt(const char * fmt, va_list ap)
{
    va_list ap_copy;
    // The measuring pass uses up its argument list, and ap is still needed for the real one.
    va_copy(ap_copy, ap);
    const int len = std::vsnprintf(nullptr, 0, fmt, ap_copy);
    va_end(ap_copy);
    if(len < 0) return nullptr;
    auto * text = static_cast<char *>(lv_mem_alloc(static_cast<size_t>(len) + 1));
    if(text == nullptr) return nullptr;
    std::vsnprintf(text, static_cast<size_t>(len) + 1, fmt, ap);
    return text;
}

void _lv_txt_encoded_letter_next_2(const char * txt, uint32_t * letter, uint32_t * letter_next, uint32_t * ofs)
{
    *letter = utf8_next(txt, ofs);
    // Looks ahead on a copy, so ofs moves by one character only.
    uint32_t peek = *ofs;
    *letter_next = *letter != 0 ? utf8_next(txt, &peek) : 0;
}
}
