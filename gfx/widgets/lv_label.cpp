/*
 * Implements a text object that keeps a string, owned or borrowed, breaks it into lines and draws
 * it wrapped, dotted, clipped or scrolling. Changes of text, style or size end in refr_text, which
 * drops a stale layout, restarts the long mode and asks for a new object size. text_size caches
 * the size and, for texts of many lines, the start of each line; draw_main uses that table to draw
 * just the visible ones. Line starts are byte offsets into the text, so code that replaces the
 * text must call refr_text afterwards.
 */
#include "lv_label.h"

#if LV_USE_LABEL
#include "lv_widgets_internal.h"
#include "draw/lv_draw_clip_scope.h"
#include "misc/lv_mem.h"
#include "core/lv_disp.h"
#include "font/lv_txt.h"
#include "font/lv_txt_internal.h"
#include "font/lv_txt_lines.h"
#include "draw/lv_draw_label_line.h"
#include "misc/lv_printf.h"
#include "misc/lv_anim.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#define MY_CLASS &lv_label_class

using lv_widgets::as;

namespace {

// Measuring, letter positions and drawing take their flags from here, so that they break the text
// at the same places.
lv_text_flag_t label_flags(const lv_obj_t * obj)
{
    const lv_label_t * label = as<lv_label_t>(obj);
    lv_text_flag_t flag = LV_TEXT_FLAG_NONE;
    if(label->recolor) flag |= LV_TEXT_FLAG_RECOLOR;
    if(label->expand) flag |= LV_TEXT_FLAG_EXPAND;
    return flag;
}

// A width given by a layout overrides the content width; the label then wraps at the width it
// received.
bool width_from_text(const lv_obj_t * obj)
{
    return lv_obj_get_style_width(obj, LV_PART_MAIN) == LV_SIZE_CONTENT && !obj->w_layout;
}

/* Width at which the text wraps: the content width, or for a label sized by its text the max width. */
lv_coord_t wrap_width(const lv_obj_t * obj)
{
    if(!width_from_text(obj)) return lv_obj_get_content_width(obj);
    lv_coord_t max_w = lv_obj_get_style_max_width(obj, LV_PART_MAIN);
    // Returned before the padding is taken off, because lay_out and draw_main compare with exactly
    // this value to recognise a text without a width limit.
    if(max_w == LV_COORD_MAX) return LV_COORD_MAX;
    if(LV_COORD_IS_PCT(max_w)) {
        lv_obj_t * parent = lv_obj_get_parent(obj);
        // The percentage refers to the parent's content width and includes the label's own padding
        // and border. For a parent of 200, a maximum of 50 percent, paddings of 5 and a border of
        // 1, the text wraps at 100 - 12 = 88.
        lv_coord_t pw = parent ? lv_obj_get_content_width(parent) : 0;
        max_w = (lv_coord_t)(pw * LV_COORD_GET_PCT(max_w) / 100);
    }
    lv_coord_t pad =
        (lv_coord_t)(lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + lv_obj_get_style_pad_right(obj, LV_PART_MAIN) +
                     2 * lv_obj_get_style_border_width(obj, LV_PART_MAIN));
    return (lv_coord_t)(max_w - pad);
}

/* Texts of fewer lines are drawn from the top; longer ones keep their line starts. */
constexpr uint32_t kLineTableMin = 64;
/* Texts longer than this (bytes) may take the quick walk: building its width table costs more
 * than measuring a short text letter by letter. */
constexpr size_t kQuickLayoutMin = 64 * 1024;

void forget_size(lv_label_t * label)
{
    // No wrap width matches -1, since text_size raises negative widths to 0, so the next query
    // lays the text out again.
    label->size_cache_w = -1;
    if(label->line_starts != nullptr) lv_mem_free(label->line_starts);
    label->line_starts = nullptr;
    label->line_cnt = 0;
}

/* Collects line starts: the first few in place, the rest in a buffer that doubles. */
class LineStarts {
public:
    ~LineStarts()
    {
        if(heap_ != nullptr) lv_mem_free(heap_);
    }
    // Returns false when memory runs out. The first 64 starts need no allocation; the 65th brings
    // a heap buffer of 64 * 16 = 1024 entries, which doubles to 2048, 4096 and so on.
    bool add(uint32_t start)
    {
        if(cnt_ < kLineTableMin) {
            local_[cnt_++] = start;
            return true;
        }
        if(heap_ == nullptr || cnt_ == cap_) {
            const uint32_t cap = cap_ == 0 ? kLineTableMin * 16 : cap_ * 2;
            auto * grown = static_cast<uint32_t *>(lv_mem_realloc(heap_, (size_t)cap * sizeof(uint32_t)));
            if(grown == nullptr) return false;
            // The realloc carries over entries already on the heap, but at the first growth they
            // are still in local_.
            if(heap_ == nullptr) std::memcpy(grown, local_, sizeof(local_));
            heap_ = grown;
            cap_ = cap;
        }
        heap_[cnt_++] = start;
        return true;
    }
    uint32_t count() const { return cnt_; }
    void clear() { cnt_ = 0; }
    static bool add_cb(void * self, uint32_t start) { return static_cast<LineStarts *>(self)->add(start); }
    /* Hands the buffer over (NULL when the lines fit in place). */
    uint32_t * release()
    {
        // Clearing heap_ passes ownership to the caller; otherwise the destructor would free the
        // table just handed out.
        uint32_t * p = heap_;
        heap_ = nullptr;
        return p;
    }

private:
    uint32_t local_[kLineTableMin];
    uint32_t * heap_ = nullptr;
    uint32_t cnt_ = 0;
    uint32_t cap_ = 0;
};

/* One pass over the text: its size as lv_txt_get_size measures it, and where its lines start. */
void lay_out(lv_label_t * label, const lv_font_t * font, lv_coord_t letter_space, lv_coord_t line_space,
             lv_coord_t max_width, lv_text_flag_t flag, lv_point_t * size)
{
    const char * text = label->text;
    if(flag & LV_TEXT_FLAG_EXPAND) max_width = LV_COORD_MAX;
    const int32_t letter_height = lv_font_get_line_height(font);
    // Summed in 64 bits, so that a huge text can be compared with LV_COORD_MAX before the value is
    // narrowed.
    int64_t height = 0;
    int32_t width = 0;
    uint32_t line_start = 0;
    bool table_ok = true;
    LineStarts starts;
    // Declared outside the loop, so that the state at the end of one line is passed on to the
    // next.
    _lv_txt_cmd_state_t state = _LV_TXT_CMD_STATE_WAIT;
    /* A long text that breaks only at newlines (a tool's output in a label as wide as its text)
     * has a quick walk of its own; the general one below gives the same lines. */
    int32_t quick_w = 0;
    const size_t text_len = std::strlen(text);
    if(max_width == LV_COORD_MAX && (flag & LV_TEXT_FLAG_RECOLOR) == 0 && text_len > kQuickLayoutMin &&
       _lv_txt_unwrapped_lines(text, font, letter_space, LineStarts::add_cb, &starts, &quick_w)) {
        const uint32_t n = starts.count();
        height = (int64_t)n * (letter_height + line_space);
        width = quick_w;
        // Moving to the end skips the general loop, while the test for a trailing line break still
        // sees the last character.
        line_start = (uint32_t)text_len;
        if(height > LV_COORD_MAX) height = LV_COORD_MAX;
    }
    else {
        starts.clear();
    }
    /* A long text is broken into lines with its letter widths from a table. */
    struct PairTable {
        // Tells the destructor whether a width table was begun. It stays false for a short text,
        // after a successful quick walk, or when the table could not be set up.
        bool on;
        ~PairTable()
        {
            if(on) _lv_txt_pair_widths_end();
        }
    } pairs{text[line_start] != '\0' && text_len > kQuickLayoutMin && _lv_txt_pair_widths_begin(font)};
    while(text[line_start] != '\0') {
        lv_coord_t line_w = 0;
        const uint32_t len =
            _lv_txt_get_next_line_in(&text[line_start], font, letter_space, max_width, &line_w, flag, &state);
        // Stops before the height leaves the coordinate range; the size then covers the lines
        // counted so far.
        if(height + letter_height + line_space > LV_COORD_MAX) break;
        // After one failed add no further starts are collected, since a table with gaps would
        // misplace lines. Measuring goes on.
        if(table_ok) table_ok = starts.add(line_start);
        height += letter_height + line_space;
        width = std::max<int32_t>(width, line_w);
        line_start += len;
    }
    // A trailing line break opens an empty last line. With a line height of 20 and a spacing of 4,
    // one line and its break make 24 + 24, less the spacing dropped below: 44. An empty text still
    // gets the height of one line.
    if(line_start != 0 && (text[line_start - 1] == '\n' || text[line_start - 1] == '\r')) {
        height += letter_height + line_space;
    }
    if(height == 0) height = letter_height;
    else height -= line_space;
    size->x = (lv_coord_t)width;
    size->y = (lv_coord_t)height;
    /* Without a complete table (memory ran out) the text is drawn from its top. */
    uint32_t * table = starts.release();
    if(table_ok && table != nullptr) {
        label->line_starts = table;
        label->line_cnt = starts.count();
    }
    else if(table != nullptr) {
        lv_mem_free(table);
    }
}

void text_size(const lv_obj_t * obj, lv_point_t * size)
{
    /* The layout cache is filled even when the size is asked through a const object. */
    lv_label_t * label = const_cast<lv_label_t *>(as<lv_label_t>(obj));
    const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
    lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
    lv_coord_t line_space = lv_obj_get_style_text_line_space(obj, LV_PART_MAIN);
    lv_coord_t w = wrap_width(obj);
    if(w < 0) w = 0;
    lv_text_flag_t flag = label_flags(obj);
    // This result is not cached, so a font or text that appears later is picked up by the next
    // call.
    if(label->text == nullptr || font == nullptr) {
        size->x = 0;
        size->y = 0;
        return;
    }
    /* The layout is kept until the text, its style or the wrap width changes: layout,
     * scrolling and drawing ask for it again and again. */
    if(label->size_cache_w == w) {
        *size = label->size_cache;
        return;
    }
    // The width is the sole cache key, so a change of text, font, spacing or flags has to go
    // through forget_size. Here it also frees the old table before lay_out stores a new one over
    // it.
    forget_size(label);
    lay_out(label, font, letter_space, line_space, w, flag, size);
    label->size_cache = *size;
    label->size_cache_w = w;
}

/* Texts taller than this remember where drawing can resume. */
constexpr lv_coord_t kHintHeightLimit = 1024;
/* Scrolling texts move at a third of an inch per second and rest a moment at each end. */
constexpr uint32_t kScrollSpeed = LV_DPI_DEF / 3;
// Milliseconds; used when the text moves back and forth, while circular scrolling runs without a
// pause.
constexpr uint32_t kScrollDelay = 300;

// Drawing takes the dotted copy if there is one; measuring and lv_label_get_text stay with the
// full text.
const char * shown_text(const lv_label_t * label)
{
    return label->dot_tmp_alloc && label->dot.tmp_ptr ? label->dot.tmp_ptr : label->text;
}

void drop_dots(lv_label_t * label)
{
    if(label->dot_tmp_alloc) lv_mem_free(label->dot.tmp_ptr);
    label->dot.tmp_ptr = nullptr;
    label->dot_tmp_alloc = 0;
}

// The function's address also identifies the animation when update_long_mode deletes it, which is
// why each direction has its own callback.
void offset_x_anim(void * obj, int32_t v)
{
    as<lv_label_t>(static_cast<lv_obj_t *>(obj))->offset.x = (lv_coord_t)v;
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}

void offset_y_anim(void * obj, int32_t v)
{
    as<lv_label_t>(static_cast<lv_obj_t *>(obj))->offset.y = (lv_coord_t)v;
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}

// Blank space between the text and the copy that follows it. The animation's end and the second
// copy in draw_main both add it and must agree, or the text would jump at each repeat.
lv_coord_t circular_gap(const lv_obj_t * obj)
{
    const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
    return (lv_coord_t)(LV_LABEL_WAIT_CHAR_COUNT * lv_font_get_glyph_width(font, ' ', ' '));
}

void start_scroll(lv_obj_t * obj, bool hor, int32_t end, bool circular)
{
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_exec_cb(&a, hor ? offset_x_anim : offset_y_anim);
    lv_anim_set_values(&a, 0, end);
    // The time grows with the distance, so short and long texts move at the same speed.
    uint32_t t = lv_anim_speed_to_time(kScrollSpeed, 0, end);
    lv_anim_set_time(&a, t);
    lv_anim_set_repeat_count(&a, LV_ANIM_REPEAT_INFINITE);
    // Circular scrolling jumps back to 0 without playback: at that moment the second copy stands
    // where the first one began.
    if(!circular) {
        lv_anim_set_playback_time(&a, t);
        lv_anim_set_playback_delay(&a, kScrollDelay);
        lv_anim_set_repeat_delay(&a, kScrollDelay);
    }
    lv_anim_start(&a);
}

/* The wrapped text cut after the last line that fits, ending in dots. */
void make_dots(lv_obj_t * obj)
{
    lv_label_t * label = as<lv_label_t>(obj);
    const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
    lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
    lv_coord_t line_space = lv_obj_get_style_text_line_space(obj, LV_PART_MAIN);
    lv_coord_t line_height = lv_font_get_line_height(font);
    lv_coord_t cw = lv_obj_get_content_width(obj);
    lv_coord_t ch = lv_obj_get_content_height(obj);
    lv_text_flag_t flag = label_flags(obj);
    const char * txt = label->text;

    uint32_t start = 0;
    lv_coord_t y = 0;
    uint32_t last_start = 0;
    // Passes over the lines that fit whole. With a line height of 20, a spacing of 4 and a content
    // height of 50, two lines fit, as the third would end at 48 + 20 = 68. Afterwards start is the
    // first byte left out and last_start the beginning of the last line kept.
    while(txt[start] != '\0') {
        uint32_t len = _lv_txt_get_next_line(&txt[start], font, letter_space, cw, nullptr, flag);
        if(len == 0) break;
        if(y + line_height > ch) break;
        last_start = start;
        start += len;
        y = (lv_coord_t)(y + line_height + line_space);
    }
    if(txt[start] == '\0') return;

    // Trailing spaces and newlines are dropped so that the dots follow the last word. If not even
    // one line fits, keep is 0 and the result is the dots alone.
    size_t keep = start;
    while(keep > last_start && (txt[keep - 1] == '\n' || txt[keep - 1] == ' ')) keep--;
    // Room for the kept text, the dots and the terminator. If the allocation fails, the full text
    // is drawn.
    char * out = static_cast<char *>(lv_mem_alloc(keep + LV_LABEL_DOT_NUM + 1));
    if(out == nullptr) return;
    std::memcpy(out, txt, keep);
    out[keep] = '\0';
    /* Shorten the last line until it and the dots fit. */
    while(keep > last_start) {
        // Each round writes the dots at the present cut and measures the last line with them; if
        // it is too wide, the cut moves back one character.
        std::memcpy(out + keep, "...", LV_LABEL_DOT_NUM + 1);
        lv_coord_t w = lv_txt_get_width(out + last_start, (uint32_t)(keep + LV_LABEL_DOT_NUM - last_start), font,
                                        letter_space, flag);
        if(w <= cw) break;
        uint32_t pos = (uint32_t)keep;
        /* Step back one whole UTF-8 character. */
        do {
            // Bytes of the form 10xxxxxx continue a character, so the cut moves on to its first
            // byte: for the bytes C3 A9 it passes A9 and stops at C3.
            pos--;
        } while(pos > last_start && (out[pos] & 0xC0) == 0x80);
        keep = pos;
    }
    // Needed after the loop as well: when the cut has reached last_start, the dots have not yet
    // been written there.
    std::memcpy(out + keep, "...", LV_LABEL_DOT_NUM + 1);
    label->dot.tmp_ptr = out;
    label->dot_tmp_alloc = 1;
}

void update_long_mode(lv_obj_t * obj)
{
    lv_label_t * label = as<lv_label_t>(obj);
    // The old animations have to stop first, or they would go on writing offsets measured for the
    // previous text or size.
    lv_anim_del(obj, offset_x_anim);
    lv_anim_del(obj, offset_y_anim);
    label->offset.x = 0;
    label->offset.y = 0;
    drop_dots(label);
    if(label->text == nullptr) return;

    if(label->long_mode == LV_LABEL_LONG_SCROLL || label->long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR) {
        lv_point_t size;
        text_size(obj, &size);
        lv_coord_t cw = lv_obj_get_content_width(obj);
        lv_coord_t ch = lv_obj_get_content_height(obj);
        bool circular = label->long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR;
        // One direction is animated, width before height. For a text of 300 in a width of 100 the
        // plain mode moves to 100 - 300 = -200, where the text's end meets the right edge; the
        // circular mode moves by the text and its gap.
        if(size.x > cw) {
            start_scroll(obj, true, circular ? -(size.x + circular_gap(obj)) : cw - size.x, circular);
        }
        else if(size.y > ch) {
            lv_coord_t lh = lv_font_get_line_height(lv_obj_get_style_text_font(obj, LV_PART_MAIN));
            start_scroll(obj, false, circular ? -(size.y + lh) : ch - size.y, circular);
        }
    }
    else if(label->long_mode == LV_LABEL_LONG_DOT) {
        make_dots(obj);
    }
}

/* A new text or style lays the text out again; a new size only when it changes the wrap
 * width, which text_size notices by itself. */
void refr_text(lv_obj_t * obj, bool keep_layout = false)
{
    lv_label_t * label = as<lv_label_t>(obj);
    if(!keep_layout) forget_size(label);
#if LV_LABEL_LONG_TXT_HINT
    label->hint.line_start = -1;
    label->hint.y = 0;
    label->hint.coord_y = 0;
#endif
    // While the label is being constructed it has no text; long mode and size wait for the first
    // one.
    if(label->text == nullptr) return;
    update_long_mode(obj);
    lv_obj_refresh_self_size(obj);
    lv_obj_invalidate(obj);
}

// The cached layout still describes the old text after this, so callers go on to refr_text or, on
// deletion, forget_size. A static text belongs to the caller and is not freed.
void free_text(lv_label_t * label)
{
    drop_dots(label);
    if(label->text && !label->static_txt) lv_mem_free(label->text);
    label->text = nullptr;
}

/* A long wrapped text starts drawing at its first visible line, found in the line table, so
 * a frame costs what the visible lines cost however long the text is. False when the text is
 * drawn the plain way (short, recoloured, or another long mode). */
bool draw_visible_lines(lv_obj_t * obj, lv_draw_ctx_t * draw_ctx, lv_draw_label_dsc_t dsc, lv_area_t txt_coords)
{
    // dsc and txt_coords are copies, so changes made here do not reach the plain path when the
    // answer is false.
    lv_label_t * label = as<lv_label_t>(obj);
    if(label->long_mode != LV_LABEL_LONG_WRAP || (dsc.flag & LV_TEXT_FLAG_RECOLOR)) return false;
    lv_point_t size;
    text_size(obj, &size); /* lays the text out if its layout is not current */
    if(label->line_starts == nullptr || label->line_cnt == 0) return false;
    // Selected ranges count from the start of the whole text, a position that a single line passed
    // to _lv_draw_label_line does not carry.
    if(dsc.sel_start != LV_DRAW_LABEL_NO_TXT_SEL && dsc.sel_end != LV_DRAW_LABEL_NO_TXT_SEL) return false;

    if(dsc.decor != LV_TEXT_DECOR_NONE) return false;
    /* A label as wide as its text aligns its lines within the widest one. */
    if(dsc.flag & LV_TEXT_FLAG_EXPAND) txt_coords.x2 = (lv_coord_t)(txt_coords.x1 + size.x - 1);
    const int32_t lh = lv_font_get_line_height(dsc.font) + dsc.line_space;
    // A negative line spacing can cancel the line height, and the division below needs a positive
    // value.
    if(lh <= 0) return false;
    const int64_t top = (int64_t)txt_coords.y1 + dsc.ofs_y;
    int64_t first = ((int64_t)draw_ctx->clip_area->y1 - top) / lh;
    first = std::clamp<int64_t>(first, 0, (int64_t)label->line_cnt - 1);
    /* The lines are known: each is drawn from its start to the next one's, without breaking it
     * again. */
    const char * text = label->text;
    const int32_t box_w = lv_area_get_width(&txt_coords);
    const bool aligned = dsc.align == LV_TEXT_ALIGN_CENTER || dsc.align == LV_TEXT_ALIGN_RIGHT;
    for(uint32_t k = (uint32_t)first; k < label->line_cnt; k++) {
        const int64_t y = top + (int64_t)k * lh;
        if(y > draw_ctx->clip_area->y2) break;
        const uint32_t start = label->line_starts[k];
        const uint32_t end =
            k + 1 < label->line_cnt ? label->line_starts[k + 1] : start + (uint32_t)std::strlen(text + start);
        int32_t x = txt_coords.x1 + dsc.ofs_x;
        // Left-aligned text needs no measuring. In a box of 100 a line of 60 is moved by 20 when
        // centred and by 40 when right aligned.
        if(aligned) {
            const int32_t line_w = lv_txt_get_width(text + start, end - start, dsc.font, dsc.letter_space, dsc.flag);
            x += dsc.align == LV_TEXT_ALIGN_CENTER ? (box_w - line_w) / 2 : box_w - line_w;
        }
        _lv_draw_label_line(draw_ctx, &dsc, x, (int32_t)y, text + start, end - start);
    }
    return true;
}

#if LV_LABEL_TEXT_SELECTION
/* The selection's colours are read only when something is selected. */
void add_selection(lv_obj_t * obj, lv_draw_label_dsc_t * dsc)
{
    const lv_label_t * label = as<lv_label_t>(obj);
    // Both ends must be set; otherwise the descriptor keeps its initial state without a selection.
    if(label->sel_start == LV_LABEL_TEXT_SELECTION_OFF || label->sel_end == LV_LABEL_TEXT_SELECTION_OFF) return;
    dsc->sel_start = label->sel_start;
    dsc->sel_end = label->sel_end;
    dsc->sel_bg_color = lv_obj_get_style_bg_color(obj, LV_PART_SELECTED);
    lv_color_t text = lv_obj_get_style_text_color(obj, LV_PART_SELECTED);
    const lv_color_filter_dsc_t * filter = lv_obj_get_style_color_filter_dsc(obj, LV_PART_SELECTED);
    const lv_opa_t filter_opa = lv_obj_get_style_color_filter_opa(obj, LV_PART_SELECTED);
    if(filter != nullptr && filter->filter_cb != nullptr && filter_opa != LV_OPA_TRANSP) {
        text = filter->filter_cb(filter, text, filter_opa);
    }
    dsc->sel_color = text;
}
#endif

void draw_main(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_label_t * label = as<lv_label_t>(obj);
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    if(label->text == nullptr || label->text[0] == '\0') return;

    lv_area_t txt_coords;
    lv_obj_get_content_coords(obj, &txt_coords);

    lv_draw_label_dsc_t dsc;
    lv_draw_label_dsc_init(&dsc);
    dsc.ofs_x = label->offset.x;
    dsc.ofs_y = label->offset.y;
    dsc.flag = label_flags(obj);
    /* A label as wide as its text must not wrap it again because of rounding. */
    if(width_from_text(obj) && wrap_width(obj) == LV_COORD_MAX) dsc.flag |= LV_TEXT_FLAG_EXPAND;
    lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, &dsc);
    dsc.align = lv_obj_calculate_style_text_align(obj, LV_PART_MAIN, label->text);
    if(dsc.opa <= LV_OPA_MIN) return;
#if LV_LABEL_TEXT_SELECTION
    add_selection(obj, &dsc);
#endif

    lv_area_t clip;
    // The clip is taken from the content box before the scroll position moves the text, so
    // scrolled text stays out of the padding.
    if(!_lv_area_intersect(&clip, &txt_coords, draw_ctx->clip_area)) return;

    if(label->long_mode == LV_LABEL_LONG_WRAP) {
        lv_coord_t s = lv_obj_get_scroll_top(obj);
        lv_area_move(&txt_coords, 0, (lv_coord_t)-s);
        txt_coords.y2 = obj->coords.y2;
    }

    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    if(draw_visible_lines(obj, draw_ctx, dsc, txt_coords)) return;
    lv_draw_label_hint_t * hint = nullptr;
#if LV_LABEL_LONG_TXT_HINT
    if(label->long_mode == LV_LABEL_LONG_WRAP && lv_area_get_height(&txt_coords) >= kHintHeightLimit)
        hint = &label->hint;
#endif
    lv_draw_label(draw_ctx, &dsc, &txt_coords, shown_text(label), hint);
    if(label->long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR && (label->offset.x != 0 || label->offset.y != 0)) {
        /* The text follows itself round: a second copy fills the gap behind the first. */
        lv_point_t size;
        // The second copy keeps the text's length and the gap behind the first. For a width of
        // 300, a gap of 15 and an offset of -120 it starts at 195, and it reaches 0 when the
        // animation ends at -315.
        text_size(obj, &size);
        if(label->offset.x != 0) dsc.ofs_x = (lv_coord_t)(dsc.ofs_x + size.x + circular_gap(obj));
        else dsc.ofs_y = (lv_coord_t)(dsc.ofs_y + size.y + lv_font_get_line_height(dsc.font));
        lv_draw_label(draw_ctx, &dsc, &txt_coords, label->text, nullptr);
    }
}

void label_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_label_t * label = as<lv_label_t>(obj);
    label->text = nullptr;
    label->static_txt = 0;
    label->recolor = 0;
    label->dot_end = 0xFFFFFFFF;
    // The cache fields must be set before lv_label_set_long_mode, because its refr_text call would
    // free whatever line_starts held.
    label->size_cache_w = -1;
    label->line_starts = nullptr;
    label->line_cnt = 0;
#if LV_LABEL_LONG_TXT_HINT
    label->hint.line_start = -1;
#endif
#if LV_LABEL_TEXT_SELECTION
    label->sel_start = LV_LABEL_TEXT_SELECTION_OFF;
    label->sel_end = LV_LABEL_TEXT_SELECTION_OFF;
#endif
    label->long_mode = LV_LABEL_LONG_WRAP;
    label->offset.x = 0;
    label->offset.y = 0;
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_label_set_long_mode(obj, LV_LABEL_LONG_WRAP);
    // Comes last: while the text is null, lv_label_set_long_mode does no layout, so the first one
    // happens here.
    lv_label_set_text(obj, "Text");
}

void label_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    // Releases the text and the dotted copy; the line table is a separate allocation, which
    // forget_size frees.
    free_text(as<lv_label_t>(obj));
    forget_size(as<lv_label_t>(obj));
}

void label_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    // A result other than LV_RES_OK can mean that the object was deleted, so it is not touched
    // after that.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;

    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t * obj = lv_event_get_target(e);
    if(code == LV_EVENT_STYLE_CHANGED) {
        refr_text(obj);
    }
    else if(code == LV_EVENT_SIZE_CHANGED) {
        // The layout is kept because text_size compares the wrap width itself: a label that merely
        // grew taller keeps its lines. Dots and scrolling depend on the new size and are set up
        // again.
        refr_text(obj, true);
    }
    else if(code == LV_EVENT_GET_SELF_SIZE) {
        lv_point_t size;
        text_size(obj, &size);
        lv_point_t * p = lv_event_get_self_size_info(e);
        lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
        // One letter space is added to the measured width. The larger value is reported, so a
        // bigger demand already in p stands.
        if(size.x + letter_space > p->x) p->x = (lv_coord_t)(size.x + letter_space);
        if(size.y > p->y) p->y = size.y;
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        draw_main(e);
    }
}

} // namespace

extern "C" {

const lv_obj_class_t lv_label_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = label_constructor,
    .destructor_cb = label_destructor,
    .user_data = nullptr,
    .event_cb = label_event,
    .width_def = LV_SIZE_CONTENT,
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_label_t),
};

lv_obj_t * lv_label_create(lv_obj_t * parent)
{
    return lv_widgets::create(MY_CLASS, parent);
}

void lv_label_set_text(lv_obj_t * obj, const char * text)
{
    lv_label_t * label = as<lv_label_t>(obj);
    lv_obj_invalidate(obj);
    // Null means the present text, which is laid out again; if it is static, it goes through the
    // copying branch below.
    if(text == nullptr) text = label->text;
    if(text == nullptr) return;

    if(label->text == text && !label->static_txt) {
        /* Same buffer: nothing to copy, the size may still have changed. */
    }
    else {
        size_t len = std::strlen(text) + 1;
        // Copying before free_text lets text point into the current string, and a failed
        // allocation leaves the old text in place.
        char * copy = static_cast<char *>(lv_mem_alloc(len));
        if(copy == nullptr) return;
        std::memcpy(copy, text, len);
        free_text(label);
        label->text = copy;
        label->static_txt = 0;
    }
    refr_text(obj);
}

void lv_label_set_text_fmt(lv_obj_t * obj, const char * fmt, ...)
{
    if(fmt == nullptr) return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after the first pass.
    va_copy(copy, args);
    int len = lv_vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if(len < 0) {
        va_end(args);
        return;
    }
    char * buf = static_cast<char *>(lv_mem_alloc((size_t)len + 1));
    if(buf == nullptr) {
        va_end(args);
        return;
    }
    // Written to a new buffer while the old text still exists, so the label's own text may be
    // among the arguments.
    lv_vsnprintf(buf, (size_t)len + 1, fmt, args);
    va_end(args);

    lv_label_t * label = as<lv_label_t>(obj);
    lv_obj_invalidate(obj);
    free_text(label);
    label->text = buf;
    label->static_txt = 0;
    refr_text(obj);
}

// The text is not copied and must stay valid while the label uses it. Passing the same buffer
// again lays it out afresh after its content has changed.
void lv_label_set_text_static(lv_obj_t * obj, const char * text)
{
    lv_label_t * label = as<lv_label_t>(obj);
    lv_obj_invalidate(obj);
    if(text != nullptr) {
        if(label->text != text) free_text(label);
        label->static_txt = 1;
        label->text = const_cast<char *>(text);
    }
    refr_text(obj);
}

void lv_label_set_long_mode(lv_obj_t * obj, lv_label_long_mode_t long_mode)
{
    lv_label_t * label = as<lv_label_t>(obj);
    label->long_mode = long_mode;
    label->offset.x = 0;
    label->offset.y = 0;
    /* Only wrapping and dotted labels break lines at their width. */
    label->expand = (long_mode == LV_LABEL_LONG_SCROLL || long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR ||
                     long_mode == LV_LABEL_LONG_CLIP)
                        ? 1
                        : 0;
    // Runs even when the mode is unchanged, so setting it again restarts scrolling from the
    // beginning.
    refr_text(obj);
}

void lv_label_set_recolor(lv_obj_t * obj, bool en)
{
    lv_label_t * label = as<lv_label_t>(obj);
    if((label->recolor != 0) == en) return;
    label->recolor = en ? 1 : 0;
    // Recolouring changes which characters take up width, so a new layout is needed and not just a
    // redraw.
    refr_text(obj);
}

// A selection changes colours and not the layout, so a redraw is enough. Nothing is highlighted
// until both ends are set.
void lv_label_set_text_sel_start(lv_obj_t * obj, uint32_t index)
{
#if LV_LABEL_TEXT_SELECTION
    as<lv_label_t>(obj)->sel_start = index;
    lv_obj_invalidate(obj);
#else
    LV_UNUSED(obj);
    LV_UNUSED(index);
#endif
}

void lv_label_set_text_sel_end(lv_obj_t * obj, uint32_t index)
{
#if LV_LABEL_TEXT_SELECTION
    as<lv_label_t>(obj)->sel_end = index;
    lv_obj_invalidate(obj);
#else
    LV_UNUSED(obj);
    LV_UNUSED(index);
#endif
}

uint32_t lv_label_get_text_selection_start(const lv_obj_t * obj)
{
#if LV_LABEL_TEXT_SELECTION
    return as<lv_label_t>(obj)->sel_start;
#else
    LV_UNUSED(obj);
    return LV_LABEL_TEXT_SELECTION_OFF;
#endif
}

uint32_t lv_label_get_text_selection_end(const lv_obj_t * obj)
{
#if LV_LABEL_TEXT_SELECTION
    return as<lv_label_t>(obj)->sel_end;
#else
    LV_UNUSED(obj);
    return LV_LABEL_TEXT_SELECTION_OFF;
#endif
}

// Returns the full text even when dots are shown. The pointer refers to the label's own buffer or
// the caller's static text, and a later change of text can free it.
char * lv_label_get_text(const lv_obj_t * obj)
{
    return as<lv_label_t>(obj)->text;
}

lv_label_long_mode_t lv_label_get_long_mode(const lv_obj_t * obj)
{
    return as<lv_label_t>(obj)->long_mode;
}

bool lv_label_get_recolor(const lv_obj_t * obj)
{
    return as<lv_label_t>(obj)->recolor;
}

// Breaks the text from the top, then measures what precedes the character on its line. In "ab\ncd"
// with a line height of 20 and a spacing of 4, character 4 is on the line starting at byte 3: y is
// 24 and x is the width of "c". The alignment of the line is not added.
void lv_label_get_letter_pos(const lv_obj_t * obj, uint32_t char_id, lv_point_t * pos)
{
    const lv_label_t * label = as<lv_label_t>(obj);
    pos->x = 0;
    pos->y = 0;
    if(label->text == nullptr) return;
    const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
    lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
    lv_coord_t line_space = lv_obj_get_style_text_line_space(obj, LV_PART_MAIN);
    lv_coord_t letter_height = lv_font_get_line_height(font);
    lv_text_flag_t flag = label_flags(obj);
    lv_coord_t max_w = wrap_width(obj);
    const char * txt = label->text;
    // Line lengths are in bytes, so the character index is converted first; the two differ once a
    // character takes several bytes.
    uint32_t byte_id = _lv_txt_encoded_get_byte_id(txt, char_id);
    uint32_t line_start = 0;
    lv_coord_t y = 0;
    while(txt[line_start] != '\0') {
        uint32_t len = _lv_txt_get_next_line(&txt[line_start], font, letter_space, max_w, nullptr, flag);
        if(len == 0 || line_start + len > byte_id) break;
        /* The end of a text that does not end in a line break is on its last line. */
        if(txt[line_start + len] == '\0' && txt[line_start + len - 1] != '\n') break;
        line_start += len;
        y = (lv_coord_t)(y + letter_height + line_space);
    }
    pos->x = lv_txt_get_width(&txt[line_start], byte_id - line_start, font, letter_space, flag);
    pos->y = y;
}

uint32_t lv_label_get_letter_on(const lv_obj_t * obj, lv_point_t * pos_in)
{
    const lv_label_t * label = as<lv_label_t>(obj);
    if(label->text == nullptr) return 0;
    const lv_font_t * font = lv_obj_get_style_text_font(obj, LV_PART_MAIN);
    lv_coord_t letter_space = lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN);
    lv_coord_t line_space = lv_obj_get_style_text_line_space(obj, LV_PART_MAIN);
    lv_coord_t letter_height = lv_font_get_line_height(font);
    lv_text_flag_t flag = label_flags(obj);
    lv_coord_t max_w = wrap_width(obj);
    const char * txt = label->text;
    uint32_t line_start = 0;
    lv_coord_t y = 0;
    while(txt[line_start] != '\0') {
        uint32_t len = _lv_txt_get_next_line(&txt[line_start], font, letter_space, max_w, nullptr, flag);
        if(len == 0) break;
        // The last line also takes every point below it.
        if(pos_in->y <= y + letter_height + line_space || txt[line_start + len] == '\0') {
            uint32_t i = line_start;
            while(i < line_start + len) {
                uint32_t next = i;
                _lv_txt_encoded_next(txt, &next);
                // Measured from the line's start each time, looking for the first right edge
                // beyond x. With letters 10 wide and no letter spacing, x of 15 passes the first
                // letter at 10 and stops at the second, whose edge is 20.
                lv_coord_t w = lv_txt_get_width(&txt[line_start], next - line_start, font, letter_space, flag);
                if(w > pos_in->x) break;
                i = next;
            }
            return _lv_txt_encoded_get_char_id(txt, i);
        }
        line_start += len;
        y = (lv_coord_t)(y + letter_height + line_space);
    }
    // Reached by an empty text, for which it gives 0, or when line breaking returns a length of 0.
    return _lv_txt_get_encoded_length(txt);
}

// Tests the box around the whole text, so the blank space beside a short line counts as well.
bool lv_label_is_char_under_pos(const lv_obj_t * obj, lv_point_t * pos)
{
    lv_point_t size;
    text_size(obj, &size);
    return pos->x >= 0 && pos->y >= 0 && pos->x < size.x && pos->y < size.y;
}

void lv_label_ins_text(lv_obj_t * obj, uint32_t pos, const char * txt)
{
    lv_label_t * label = as<lv_label_t>(obj);
    if(txt == nullptr || label->text == nullptr) return;
    size_t old_len = std::strlen(label->text);
    size_t ins_len = std::strlen(txt);
    // Working in a new buffer leaves a static text unchanged and lets txt point into the label's
    // own text.
    char * buf = static_cast<char *>(lv_mem_alloc(old_len + ins_len + 1));
    if(buf == nullptr) return;
    std::memcpy(buf, label->text, old_len + 1);
    // Positions count characters, so appending uses the encoded length and not old_len, which is
    // in bytes.
    if(pos == LV_LABEL_POS_LAST) pos = _lv_txt_get_encoded_length(buf);
    _lv_txt_ins(buf, pos, txt);
    lv_obj_invalidate(obj);
    free_text(label);
    label->text = buf;
    label->static_txt = 0;
    refr_text(obj);
}

void lv_label_cut_text(lv_obj_t * obj, uint32_t pos, uint32_t cnt)
{
    lv_label_t * label = as<lv_label_t>(obj);
    if(label->text == nullptr) return;
    if(label->static_txt) {
        // A static text handed back to lv_label_set_text takes its copying branch, because the
        // shortcut for the same buffer requires an owned text.
        lv_label_set_text(obj, label->text);
    }
    lv_obj_invalidate(obj);
    // The text changes where it lies, so the cached line starts are out of date until refr_text
    // runs.
    _lv_txt_cut(label->text, pos, cnt);
    refr_text(obj);
}

} // extern "C"

#endif /* LV_USE_LABEL */
