#include "lv_draw.h"
#include "lv_draw_clip_scope.h"
#include "lv_draw_label_line.h"
#include "font/lv_txt_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t recolor_param_len = 6;
/* A label taller than this remembers where a line about this far above the screen starts. */
constexpr int32_t hint_height_limit = 1024;
constexpr int32_t hint_update_threshold = 1024;

void draw_decor(lv_draw_ctx_t * ctx, const lv_draw_label_dsc_t * dsc, const lv_font_t * font, lv_coord_t x1,
                lv_coord_t x2, lv_coord_t line_y, lv_color_t color)
{
    if(x2 < x1) return;
    lv_draw_rect_dsc_t r;
    lv_draw_rect_dsc_init(&r);
    r.bg_color = color;
    r.bg_opa = dsc->opa;
    const lv_coord_t thick = font->underline_thickness > 0 ? font->underline_thickness : 1;
    if(dsc->decor & LV_TEXT_DECOR_UNDERLINE) {
        const lv_coord_t y =
            static_cast<lv_coord_t>(line_y + font->line_height - font->base_line - font->underline_position);
        const lv_area_t a = {x1, y, x2, static_cast<lv_coord_t>(y + thick - 1)};
        lv_draw_rect(ctx, &r, &a);
    }
    if(dsc->decor & LV_TEXT_DECOR_STRIKETHROUGH) {
        const lv_coord_t y = static_cast<lv_coord_t>(line_y + (font->line_height - font->base_line) / 2 + 1);
        const lv_area_t a = {x1, y, x2, static_cast<lv_coord_t>(y + thick - 1)};
        lv_draw_rect(ctx, &r, &a);
    }
}

/* Follows "#RRGGBB text#" commands: which characters belong to a command and what colour the
 * others get. */
class Recolor {
public:
    explicit Recolor(lv_color_t base) : base_(base), color_(base) {}

    /* True when the letter at byte index at is part of a command and is not drawn. */
    bool feed(const char * txt, uint32_t at, uint32_t letter)
    {
        const _lv_txt_cmd_state_t before = state_;
        if(!_lv_txt_is_cmd(&state_, letter)) return false;
        if(before == _LV_TXT_CMD_STATE_WAIT && state_ == _LV_TXT_CMD_STATE_PAR) par_start_ = at + 1;
        if(before == _LV_TXT_CMD_STATE_PAR && state_ == _LV_TXT_CMD_STATE_IN) {
            /* Anything but six hex digits before the blank keeps the text's own colour. */
            if(at - par_start_ != recolor_param_len || !_lv_txt_parse_recolor(&txt[par_start_], &color_)) {
                color_ = base_;
            }
        }
        return true;
    }
    lv_color_t current() const { return state_ == _LV_TXT_CMD_STATE_IN ? color_ : base_; }

private:
    lv_color_t base_;
    lv_color_t color_;
    _lv_txt_cmd_state_t state_ = _LV_TXT_CMD_STATE_WAIT;
    uint32_t par_start_ = 0;
};

/* The lines of one text in one area, walked from top to bottom, with the recolour state that
 * runs on over line breaks, in the line breaking as in the colours. */
class LineWalker {
public:
    LineWalker(const lv_draw_label_dsc_t * dsc, const lv_font_t * font, const char * txt, lv_coord_t w)
        : dsc_(dsc), font_(font), txt_(txt), w_(w), rc_(dsc->color), recolor_((dsc->flag & LV_TEXT_FLAG_RECOLOR) != 0)
    {}

    /* The walk starts at the line that begins at byte start. */
    void start_at(uint32_t start)
    {
        line_start_ = start;
        line_end_ = next_line(start);
    }
    /* False when the text has no further line. */
    bool advance()
    {
        line_start_ = line_end_;
        if(txt_[line_start_] == '\0') return false;
        line_end_ = next_line(line_start_);
        return true;
    }
    /* A line that is not drawn still moves the colour on. */
    void skip_colours()
    {
        if(!recolor_) return;
        for(uint32_t i = line_start_; i < line_end_;) {
            const uint32_t at = i;
            rc_.feed(txt_, at, _lv_txt_encoded_next(txt_, &i));
        }
    }

    uint32_t line_start() const { return line_start_; }
    uint32_t line_end() const { return line_end_; }
    const char * txt() const { return txt_; }
    bool recolor() const { return recolor_; }
    Recolor & colours() { return rc_; }
    _lv_txt_cmd_state_t line_state() const { return line_state_; }

private:
    uint32_t next_line(uint32_t start)
    {
        line_state_ = break_state_;
        return start + _lv_txt_get_next_line_in(&txt_[start], font_, dsc_->letter_space, w_, nullptr, dsc_->flag,
                                                &break_state_);
    }

    const lv_draw_label_dsc_t * dsc_;
    const lv_font_t * font_;
    const char * txt_;
    lv_coord_t w_;
    Recolor rc_;
    bool recolor_;
    uint32_t line_start_ = 0;
    uint32_t line_end_ = 0;
    _lv_txt_cmd_state_t line_state_ = _LV_TXT_CMD_STATE_WAIT; /* at the current line's start */
    _lv_txt_cmd_state_t break_state_ = _LV_TXT_CMD_STATE_WAIT; /* at its end */
};

/* The width lines are broken at: the area's, or the text's own when it may grow. */
lv_coord_t wrap_width(const lv_draw_label_dsc_t * dsc, const lv_font_t * font, const lv_area_t * coords,
                      const char * txt)
{
    if((dsc->flag & LV_TEXT_FLAG_EXPAND) == 0) return lv_area_get_width(coords);
    lv_point_t p;
    lv_txt_get_size(&p, txt, font, dsc->letter_space, dsc->line_space, LV_COORD_MAX, dsc->flag);
    return p.x;
}

/* Long texts start from a remembered line near the visible part instead of the top. Returns the
 * line to start from and moves pos_y down to it. */
uint32_t seek_hint(lv_draw_label_hint_t * hint, const lv_area_t * coords, const char * txt, int32_t line_height,
                   int32_t * pos_y)
{
    if(hint->line_start >= 0 && std::abs(hint->coord_y - coords->y1) > hint_update_threshold - 2 * line_height) {
        hint->line_start = -1;
    }
    if(hint->line_start >= 0 && static_cast<size_t>(hint->line_start) < std::strlen(txt)) {
        *pos_y += hint->y;
        return static_cast<uint32_t>(hint->line_start);
    }
    hint->line_start = -1;
    return 0;
}

/* What the letters of every drawn line share. */
struct LineLook {
    lv_draw_ctx_t * ctx;
    const lv_draw_label_dsc_t * dsc;
    const lv_font_t * font;
    const lv_area_t * coords;
    lv_coord_t w;
    int32_t line_height;
    /* Letters wholly left or right of these are not handed to the renderer. */
    int32_t draw_x1;
    int32_t draw_x2;
    bool has_sel;
    uint32_t sel_start;
    uint32_t sel_end;
};

void draw_selection_bg(const LineLook & look, int32_t pos_x, int32_t pos_y, int32_t letter_w)
{
    lv_draw_rect_dsc_t sel_bg;
    lv_draw_rect_dsc_init(&sel_bg);
    sel_bg.bg_color = look.dsc->sel_bg_color;
    const lv_area_t a = {static_cast<lv_coord_t>(pos_x), static_cast<lv_coord_t>(pos_y),
                         static_cast<lv_coord_t>(pos_x + letter_w + look.dsc->letter_space - 1),
                         static_cast<lv_coord_t>(pos_y + look.line_height - 1)};
    lv_draw_rect(look.ctx, &sel_bg, &a);
}

/* Draws the walker's current line with its top at pos_y; char_id counts the characters along
 * for the selection. */
void draw_line(const LineLook & look, LineWalker & lines, int32_t pos_y, uint32_t * char_id)
{
    const lv_draw_label_dsc_t * dsc = look.dsc;
    const lv_font_t * font = look.font;
    const char * txt = lines.txt();
    const uint32_t line_start = lines.line_start();
    const uint32_t line_end = lines.line_end();

    int32_t pos_x = look.coords->x1 + dsc->ofs_x;
    if(dsc->align == LV_TEXT_ALIGN_CENTER || dsc->align == LV_TEXT_ALIGN_RIGHT) {
        const int32_t line_w = _lv_txt_get_width_in(&txt[line_start], line_end - line_start, font, dsc->letter_space,
                                                    dsc->flag, lines.line_state());
        pos_x += dsc->align == LV_TEXT_ALIGN_CENTER ? (look.w - line_w) / 2 : look.w - line_w;
    }
    const int32_t line_x = pos_x;

    uint32_t i = line_start;
    while(i < line_end) {
        const uint32_t at = i;
        uint32_t letter, letter_next;
        _lv_txt_encoded_letter_next_2(txt, &letter, &letter_next, &i);
        if(i > line_end) letter_next = 0;
        const bool selected = look.has_sel && *char_id >= look.sel_start && *char_id < look.sel_end;
        (*char_id)++;

        if(lines.recolor() && lines.colours().feed(txt, at, letter)) continue;

        const int32_t letter_w = lv_font_get_glyph_width(font, letter, letter_next);
        lv_color_t color = lines.colours().current();
        if(selected) {
            draw_selection_bg(look, pos_x, pos_y, letter_w);
            color = dsc->sel_color;
        }

        /* Past the clip's right edge nothing more of this line shows; only a colour or a
         * decoration still needs the rest of the line read. */
        if(pos_x > look.draw_x2 && !lines.recolor() && dsc->decor == LV_TEXT_DECOR_NONE) break;
        if(letter_w > 0 && pos_x <= look.draw_x2 && pos_x + letter_w >= look.draw_x1 && !_lv_txt_is_marker(letter) &&
           letter != ' ' && letter != '\t') {
            lv_draw_label_dsc_t one = *dsc;
            one.font = font;
            one.color = color;
            const lv_point_t p = {static_cast<lv_coord_t>(pos_x), static_cast<lv_coord_t>(pos_y)};
            lv_draw_letter(look.ctx, &one, &p, letter);
        }
        if(letter_w > 0) pos_x += letter_w + dsc->letter_space;
    }
    /* A broken character that ran over the line's end or a stop at the clip's edge leaves the
     * next line's index to be looked up. */
    if(look.has_sel && i != line_end) *char_id = _lv_txt_encoded_get_char_id(txt, line_end);

    if(dsc->decor != LV_TEXT_DECOR_NONE) {
        draw_decor(look.ctx, dsc, font, static_cast<lv_coord_t>(line_x),
                   static_cast<lv_coord_t>(pos_x - dsc->letter_space - 1), static_cast<lv_coord_t>(pos_y), dsc->color);
    }
}

} // namespace

extern "C" {

void lv_draw_label(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, const lv_area_t * coords,
                   const char * txt, lv_draw_label_hint_t * hint)
{
    if(draw_ctx == nullptr || dsc == nullptr || coords == nullptr || txt == nullptr || txt[0] == '\0') return;
    if(dsc->opa <= LV_OPA_MIN) return;
    const lv_font_t * font = dsc->font != nullptr ? dsc->font : LV_FONT_DEFAULT;

    lv_area_t visible;
    if(!_lv_area_intersect(&visible, coords, draw_ctx->clip_area)) return;
    /* Text stays inside its own area, as glyphs that overhang it would spill over neighbours. */
    lv_draw_clip_scope clip_scope(draw_ctx, &visible);

    const lv_coord_t w = wrap_width(dsc, font, coords, txt);
    const int32_t line_height_font = lv_font_get_line_height(font);
    const int32_t line_height = line_height_font + dsc->line_space;
    int32_t pos_y = coords->y1 + dsc->ofs_y;

    /* The recolour state before a remembered line is not kept, so recoloured texts always start
     * at the top. */
    const bool use_hint =
        hint != nullptr && lv_area_get_height(coords) > hint_height_limit && (dsc->flag & LV_TEXT_FLAG_RECOLOR) == 0;
    LineWalker lines(dsc, font, txt, w);
    lines.start_at(use_hint ? seek_hint(hint, coords, txt, line_height, &pos_y) : 0);

    /* Lines above the visible part are skipped, keeping the colour they leave. */
    while(pos_y + line_height_font < draw_ctx->clip_area->y1) {
        lines.skip_colours();
        if(!lines.advance()) return;
        pos_y += line_height;
        if(use_hint && hint->line_start < 0 && pos_y >= -hint_update_threshold) {
            hint->line_start = static_cast<int32_t>(lines.line_start());
            hint->y = pos_y - coords->y1 - dsc->ofs_y;
            hint->coord_y = coords->y1;
        }
    }

    LineLook look{};
    look.ctx = draw_ctx;
    look.dsc = dsc;
    look.font = font;
    look.coords = coords;
    look.w = w;
    look.line_height = line_height;
    /* A glyph may overhang its advance, by less than a line height. */
    look.draw_x1 = draw_ctx->clip_area->x1 - line_height_font;
    look.draw_x2 = draw_ctx->clip_area->x2 + line_height_font;
    look.has_sel = dsc->sel_start != LV_DRAW_LABEL_NO_TXT_SEL && dsc->sel_end != LV_DRAW_LABEL_NO_TXT_SEL &&
                   dsc->sel_start != dsc->sel_end;
    look.sel_start = look.has_sel ? std::min(dsc->sel_start, dsc->sel_end) : 0;
    look.sel_end = look.has_sel ? std::max(dsc->sel_start, dsc->sel_end) : 0;
    /* The character index of the letter at hand, counted along rather than looked up per letter. */
    uint32_t char_id = look.has_sel ? _lv_txt_encoded_get_char_id(txt, lines.line_start()) : 0;

    while(txt[lines.line_start()] != '\0') {
        draw_line(look, lines, pos_y, &char_id);
        if(!lines.advance()) return;
        pos_y += line_height;
        if(pos_y > draw_ctx->clip_area->y2) return;
    }
}

void _lv_draw_label_line(lv_draw_ctx_t * draw_ctx, const lv_draw_label_dsc_t * dsc, int32_t x, int32_t y,
                         const char * txt, uint32_t len)
{
    if(draw_ctx == nullptr || dsc == nullptr || txt == nullptr || dsc->opa <= LV_OPA_MIN) return;
    const lv_font_t * font = dsc->font != nullptr ? dsc->font : LV_FONT_DEFAULT;
    const lv_area_t * clip = draw_ctx->clip_area;
    const int32_t line_height_font = lv_font_get_line_height(font);
    if(y > clip->y2 || y + line_height_font < clip->y1) return;
    const int32_t draw_x1 = clip->x1 - line_height_font;
    const int32_t draw_x2 = clip->x2 + line_height_font;
    lv_draw_label_dsc_t one = *dsc;
    one.font = font;
    int32_t pos_x = x;
    for(uint32_t i = 0; i < len && pos_x <= draw_x2;) {
        uint32_t letter, letter_next;
        _lv_txt_encoded_letter_next_2(txt, &letter, &letter_next, &i);
        if(i > len) letter_next = 0;
        const int32_t letter_w = lv_font_get_glyph_width(font, letter, letter_next);
        if(letter_w <= 0) continue;
        if(pos_x + letter_w >= draw_x1 && !_lv_txt_is_marker(letter) && letter != ' ' && letter != '\t') {
            const lv_point_t p = {static_cast<lv_coord_t>(pos_x), static_cast<lv_coord_t>(y)};
            lv_draw_letter(draw_ctx, &one, &p, letter);
        }
        pos_x += letter_w + dsc->letter_space;
    }
}
}
