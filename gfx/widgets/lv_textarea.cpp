/*
 * Implements an editable text field: a label inside a scrollable object, with a blinking cursor, a
 * placeholder, a password mode and input filters. Typing and deleting send LV_EVENT_INSERT first,
 * so a handler can replace or refuse the input; then the filters run, text and cursor change, and
 * LV_EVENT_VALUE_CHANGED goes out last. Positions count characters, not bytes. In password mode
 * the real text lives in pwd_tmp and the label holds one letter per character, so one index fits
 * both. The cursor's box is derived from the label's layout and must be refreshed after text,
 * position or scroll changes.
 */
#include "lv_textarea.h"

#if LV_USE_TEXTAREA
#include "lv_widgets_internal.h"
#include "core/lv_obj_state_scope.h"
#include "draw/lv_draw_clip_scope.h"
#include "core/lv_group.h"
#include "core/lv_indev.h"
#include "font/lv_symbol_def.h"
#include "font/lv_txt.h"
#include "misc/lv_anim.h"
#include "misc/lv_mem.h"

#include <algorithm>
#include <cstring>

#define MY_CLASS &lv_textarea_class

using lv_widgets::as;

namespace {

// An array rather than a pointer, so that sizeof(kBullet) - 1 gives the bullet's byte length
// without the terminator.
const char kBullet[] = LV_SYMBOL_BULLET;
/* What an LV_EVENT_INSERT handler asked to insert instead, while the event runs. */
const char * insert_replace = nullptr;

/* The characters of c in UTF-8; returns the byte count (0 for no valid character). */
size_t encode_utf8(uint32_t c, char out[5])
{
    // The range of c decides the length: a lead byte carries the top bits and each following byte
    // six more. For 0xE9 the lead is 0xC0 | 3 = 0xC3 and the next byte is 0x80 | 0x29 = 0xA9. Four
    // bytes at most plus the terminator fill the five of out.
    size_t n = 0;
    if(c < 0x80) out[n++] = (char)c;
    else if(c < 0x800) {
        out[n++] = (char)(0xC0 | (c >> 6));
        out[n++] = (char)(0x80 | (c & 0x3F));
    }
    else if(c < 0x10000) {
        out[n++] = (char)(0xE0 | (c >> 12));
        out[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
        out[n++] = (char)(0x80 | (c & 0x3F));
    }
    else if(c < 0x110000) {
        out[n++] = (char)(0xF0 | (c >> 18));
        out[n++] = (char)(0x80 | ((c >> 12) & 0x3F));
        out[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
        out[n++] = (char)(0x80 | (c & 0x3F));
    }
    // Values from 0x110000 up match no branch, so out becomes an empty string and the count is 0.
    out[n] = '\0';
    return n;
}

/* The text as typed: the label's, or the hidden one in password mode. */
const char * real_text(const lv_obj_t * obj)
{
    // The source depends on pwd_mode alone, so code that switches the mode must have pwd_tmp ready
    // before setting the flag and must read the text before the switch. The result points into the
    // widget's own storage, and a missing buffer reads as an empty string.
    const lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(ta->pwd_mode) return ta->pwd_tmp ? ta->pwd_tmp : "";
    const char * t = lv_label_get_text(ta->label);
    return t ? t : "";
}

// Counts the characters of the real text, not of the label and not in bytes, so cursor limits and
// max_length mean the same in both modes.
uint32_t char_count(const lv_obj_t * obj)
{
    return _lv_txt_get_encoded_length(real_text(obj));
}

/* The label shows one bullet per character in password mode. */
void show_bullets(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    uint32_t n = char_count(obj);
    // The buffer takes n bullets and a terminator: with a three-byte bullet, 4 characters need 4 *
    // 3 + 1 = 13 bytes.
    size_t blen = sizeof(kBullet) - 1;
    char * buf = static_cast<char *>(lv_mem_alloc(n * blen + 1));
    if(buf == nullptr) return;
    for(uint32_t i = 0; i < n; i++) std::memcpy(buf + i * blen, kBullet, blen);
    buf[n * blen] = '\0';
    // The label is given its text with lv_label_set_text, which keeps its own copy, so the buffer
    // can be freed right after.
    lv_label_set_text(ta->label, buf);
    lv_mem_free(buf);
}

// Does nothing on purpose: the animation serves only as a timer for pwd_hide_ready. The function's
// address is also the key with which lv_anim_del finds and stops that timer, so it must stay
// distinct from the blink callback.
void pwd_hide_exec(void * var, int32_t v)
{
    LV_UNUSED(var);
    LV_UNUSED(v);
}

void pwd_hide_ready(lv_anim_t * a)
{
    lv_obj_t * obj = static_cast<lv_obj_t *>(a->var);
    if(!as<lv_textarea_t>(obj)->pwd_mode) return;
    show_bullets(obj);
    // The position stays the same, but a bullet and the letter it replaces can differ in width, so
    // the cursor's box has to be worked out again.
    lv_textarea_set_cursor_pos(obj, (int32_t)as<lv_textarea_t>(obj)->cursor.pos);
}

/* Bullets with the characters [from, from + n) readable, until the show time ends. */
void show_typed(lv_obj_t * obj, uint32_t from, uint32_t n)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // A timer still running from the previous character would hide the new one too early, so it is
    // stopped before a new one starts.
    lv_anim_del(obj, pwd_hide_exec);
    if(ta->pwd_show_time == 0 || ta->pwd_tmp == nullptr) {
        show_bullets(obj);
        return;
    }
    const char * real = ta->pwd_tmp;
    // from and n count characters while the copy below needs bytes, so both ends of the readable
    // part are converted to byte offsets in the hidden text.
    uint32_t b1 = _lv_txt_encoded_get_byte_id(real, from);
    uint32_t b2 = _lv_txt_encoded_get_byte_id(real, from + n);
    uint32_t total = _lv_txt_get_encoded_length(real);
    size_t blen = sizeof(kBullet) - 1;
    // Bullets for the hidden characters plus the real bytes of the readable ones. For "aéb" with
    // only the "é" readable and a three-byte bullet: b1 = 1, b2 = 3, total = 3, so len = 2 * 3 + 2
    // = 8.
    size_t len = (size_t)(total - n) * blen + (b2 - b1);
    char * buf = static_cast<char *>(lv_mem_alloc(len + 1));
    if(buf == nullptr) {
        show_bullets(obj);
        return;
    }
    char * w = buf;
    for(uint32_t i = 0; i < from; i++, w += blen) std::memcpy(w, kBullet, blen);
    std::memcpy(w, real + b1, b2 - b1);
    w += b2 - b1;
    for(uint32_t i = from + n; i < total; i++, w += blen) std::memcpy(w, kBullet, blen);
    *w = '\0';
    lv_label_set_text(ta->label, buf);
    lv_mem_free(buf);

    // The values 0 to 1 carry no meaning; only the duration and the ready callback matter. When
    // the time is up, pwd_hide_ready turns the whole label into bullets.
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_exec_cb(&a, pwd_hide_exec);
    lv_anim_set_values(&a, 0, 1);
    lv_anim_set_time(&a, ta->pwd_show_time);
    lv_anim_set_ready_cb(&a, pwd_hide_ready);
    lv_anim_start(&a);
}

// Runs on each animation step, so it returns early while the visibility stays the same and asks
// for a redraw only when the cursor appears or disappears.
void cursor_blink_cb(void * var, int32_t v)
{
    lv_obj_t * obj = static_cast<lv_obj_t *>(var);
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(ta->cursor.show == (v ? 1 : 0)) return;
    ta->cursor.show = v ? 1 : 0;
    /* Only a cursor the current state draws needs a redraw. */
    if(lv_obj_get_style_border_width(obj, LV_PART_CURSOR) == 0 && lv_obj_get_style_bg_opa(obj, LV_PART_CURSOR) == 0) {
        return;
    }
    // cursor.area is kept relative to the text area's corner, so it stays right when the widget
    // moves; invalidating needs screen coordinates, hence the shift on a copy.
    lv_area_t a = ta->cursor.area;
    lv_area_move(&a, obj->coords.x1, obj->coords.y1);
    lv_obj_invalidate_area(obj, &a);
}

/* Shows the cursor and starts its blink over, so it is seen right after every change. */
void restart_blink(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // The old blink must go first, or it could switch the cursor off again while the new one is
    // being set up.
    lv_anim_del(obj, cursor_blink_cb);
    cursor_blink_cb(obj, 1);
    /* The blink is timed by the cursor's look when focused, whatever the state now. */
    uint32_t t;
    {
        lv_obj_state_scope focused(obj, static_cast<lv_state_t>(obj->state | LV_STATE_FOCUSED));
        t = lv_obj_get_style_anim_time(obj, LV_PART_CURSOR);
    }
    // With a zero animation time the cursor doesn't blink: it simply stays visible, as set above.
    if(t == 0) return;
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_exec_cb(&a, cursor_blink_cb);
    // The step path holds the start value until the time is over, then jumps to the end value, and
    // the playback does the same in reverse. With t = 400 the cursor is visible for 400 ms and
    // hidden for 400 ms, over and over.
    lv_anim_set_values(&a, 1, 0);
    lv_anim_set_time(&a, t);
    lv_anim_set_playback_time(&a, t);
    lv_anim_set_path_cb(&a, lv_anim_path_step);
    lv_anim_set_repeat_count(&a, LV_ANIM_REPEAT_INFINITE);
    lv_anim_start(&a);
    ta->cursor.show = 1;
}

/* The cursor's box around the letter it stands before, relative to the text area. */
void refresh_cursor_area(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // The letter position read below depends on the label's final size and place, so pending
    // layout work is done first.
    lv_obj_update_layout(obj);
    const char * shown = lv_label_get_text(ta->label);
    if(shown == nullptr) shown = "";
    const lv_font_t * font = lv_obj_get_style_text_font(ta->label, LV_PART_MAIN);
    if(font == nullptr) return;
    lv_coord_t line_h = lv_font_get_line_height(font);

    // The offset is into the label's text, which in password mode is made of bullets, so it isn't
    // an offset into the hidden text. The letter measured next is likewise the one on screen.
    uint32_t byte = _lv_txt_encoded_get_byte_id(shown, ta->cursor.pos);
    ta->cursor.txt_byte_pos = byte;
    uint32_t letter = 0;
    uint32_t next = byte;
    if(shown[byte] != '\0') letter = _lv_txt_encoded_next(shown, &next);
    lv_coord_t letter_w;
    // At the end of the text or before a line break there is no visible letter to measure, so a
    // space's width gives the cursor box its size.
    if(letter == 0 || letter == '\n' || letter == '\r') letter_w = lv_font_get_glyph_width(font, ' ', 0);
    else letter_w = lv_font_get_glyph_width(font, letter, 0);

    lv_point_t pos;
    lv_label_get_letter_pos(ta->label, ta->cursor.pos, &pos);
    lv_area_t lc;
    lv_obj_get_content_coords(ta->label, &lc);
    // The label's content corner is in screen coordinates and already includes the scroll offset;
    // subtracting the text area's corner makes the result relative to the widget.
    lv_coord_t x = (lv_coord_t)(lc.x1 + pos.x - obj->coords.x1);
    lv_coord_t y = (lv_coord_t)(lc.y1 + pos.y - obj->coords.y1);

    lv_coord_t left = lv_obj_get_style_pad_left(obj, LV_PART_CURSOR);
    lv_coord_t right = lv_obj_get_style_pad_right(obj, LV_PART_CURSOR);
    lv_coord_t top = lv_obj_get_style_pad_top(obj, LV_PART_CURSOR);
    lv_coord_t bottom = lv_obj_get_style_pad_bottom(obj, LV_PART_CURSOR);
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_CURSOR);

    lv_area_t old = ta->cursor.area;
    /* A negative left padding puts the bar just before the letter, touching the previous one. */
    ta->cursor.area.x1 = (lv_coord_t)(x + left);
    ta->cursor.area.y1 = (lv_coord_t)(y - top);
    ta->cursor.area.x2 = (lv_coord_t)(x + letter_w + right - 1);
    // Areas include their last pixel, so a box of width w ends at x1 + w - 1. A narrow letter or a
    // negative right padding must not make the box thinner than the border: with bw = 2, x2 is at
    // least x1 + 1.
    if(ta->cursor.area.x2 < ta->cursor.area.x1 + bw - 1) ta->cursor.area.x2 = (lv_coord_t)(ta->cursor.area.x1 + bw - 1);
    ta->cursor.area.y2 = (lv_coord_t)(y + line_h + bottom - 1);

    // Both places need a redraw: the old one to wipe the cursor there, the new one to show it.
    lv_area_move(&old, obj->coords.x1, obj->coords.y1);
    lv_obj_invalidate_area(obj, &old);
    lv_area_t now = ta->cursor.area;
    lv_area_move(&now, obj->coords.x1, obj->coords.y1);
    lv_obj_invalidate_area(obj, &now);
}

/* Scrolls so the cursor's letter is inside the text area. */
void scroll_to_cursor(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    lv_area_t content;
    lv_obj_get_content_coords(obj, &content);
    // Relies on cursor.area being current, so refresh_cursor_area has to run first.
    lv_area_t cur = ta->cursor.area;
    lv_area_move(&cur, obj->coords.x1, obj->coords.y1);
    const lv_font_t * font = lv_obj_get_style_text_font(ta->label, LV_PART_MAIN);
    lv_coord_t margin = font ? lv_font_get_glyph_width(font, ' ', 0) : 0;
    /* Sideways only the bar itself must be seen: the box behind the last letter reaches past
     * what can be scrolled. */
    lv_coord_t bw = lv_obj_get_style_border_width(obj, LV_PART_CURSOR);
    lv_coord_t bar_x2 = (lv_coord_t)(cur.x1 + (bw > 0 ? bw : 1) - 1);
    lv_coord_t dx = 0, dy = 0;
    // At the left edge a space's width is added so that some of the preceding text shows. With
    // content.x1 = 10, cur.x1 = 4 and a margin of 5, dx is 11, and a scroll of 30 becomes 19. The
    // other edges move just far enough.
    if(cur.x1 < content.x1) dx = (lv_coord_t)(content.x1 - cur.x1 + margin);
    else if(bar_x2 > content.x2) dx = (lv_coord_t)(content.x2 - bar_x2);
    if(cur.y1 < content.y1) dy = (lv_coord_t)(content.y1 - cur.y1);
    else if(cur.y2 > content.y2) dy = (lv_coord_t)(content.y2 - cur.y2);
    if(dx == 0 && dy == 0) return;
    lv_coord_t sx = lv_obj_get_scroll_x(obj);
    lv_coord_t sy = lv_obj_get_scroll_y(obj);
    lv_coord_t tx = (lv_coord_t)(sx - dx);
    lv_coord_t ty = (lv_coord_t)(sy - dy);
    // The start of the content is at scroll 0, so the added margin must not pull the text beyond
    // it.
    if(tx < 0) tx = 0;
    if(ty < 0) ty = 0;
    lv_obj_scroll_to(obj, tx, ty, LV_ANIM_OFF);
    // Scrolling moves the label inside the text area, so the box computed before it no longer
    // matches the letter.
    refresh_cursor_area(obj);
}

// The common last step after the text, position or layout changes. The order matters: scrolling
// reads the box that the refresh computes, and the blink restarts once the cursor has its final
// place.
void cursor_moved(lv_obj_t * obj)
{
    refresh_cursor_area(obj);
    scroll_to_cursor(obj);
    restart_blink(obj);
}

// A false result can mean that the text is full or that the character isn't in the list;
// add_filtered checks the length again to tell the two apart. A max_length of 0 means no limit,
// and a null list accepts every character.
bool char_accepted(const lv_obj_t * obj, uint32_t c)
{
    const lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(ta->max_length > 0 && char_count(obj) >= ta->max_length) return false;
    if(ta->accepted_chars == nullptr) return true;
    uint32_t i = 0;
    const char * list = ta->accepted_chars;
    // The list is read as UTF-8, character by character, so non-ASCII characters can be listed as
    // well; _lv_txt_encoded_next moves i past each one.
    while(list[i] != '\0') {
        if(_lv_txt_encoded_next(list, &i) == c) return true;
    }
    return false;
}

/* Puts txt at the cursor as it stands; the filters have already run. */
void insert_raw(lv_obj_t * obj, const char * txt)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(txt[0] == '\0') return;
    uint32_t n = _lv_txt_get_encoded_length(txt);
    // In password mode the insertion is done in a larger copy of the hidden text, and pwd_tmp is
    // swapped only when that copy is complete. If the allocation fails, both the text and the
    // cursor stay as they were.
    if(ta->pwd_mode) {
        const char * old = ta->pwd_tmp ? ta->pwd_tmp : "";
        size_t old_len = std::strlen(old), add = std::strlen(txt);
        char * buf = static_cast<char *>(lv_mem_alloc(old_len + add + 1));
        if(buf == nullptr) return;
        std::memcpy(buf, old, old_len + 1);
        _lv_txt_ins(buf, ta->cursor.pos, txt);
        if(ta->pwd_tmp) lv_mem_free(ta->pwd_tmp);
        ta->pwd_tmp = buf;
        // Runs after the swap because it reads pwd_tmp, and before the cursor moves because
        // cursor.pos still marks the first new character.
        show_typed(obj, ta->cursor.pos, n);
    }
    else {
        lv_label_ins_text(ta->label, ta->cursor.pos, txt);
    }
    // Moving by characters puts the cursor behind the inserted text, which lets add_filtered
    // insert one character after another in the right order.
    ta->cursor.pos += n;
}

/* The text to insert after LV_EVENT_INSERT, or NULL when the handler deleted the text area. */
const char * ask_insert(lv_obj_t * obj, const char * txt, bool * deleted)
{
    // The pointer is shared by all text areas, so it is cleared before the event to ignore a stray
    // earlier value, and after it so nothing is left for the next insertion.
    insert_replace = nullptr;
    *deleted = lv_event_send(obj, LV_EVENT_INSERT, const_cast<char *>(txt)) != LV_RES_OK;
    const char * use = insert_replace ? insert_replace : txt;
    insert_replace = nullptr;
    return use;
}

/* Whether text must pass character by character: a list of accepted characters, a length
 * limit or a single line. */
bool filtering(const lv_textarea_t * ta)
{
    return ta->accepted_chars != nullptr || ta->max_length > 0 || ta->one_line;
}

// Without filters the text goes in as one piece. With them each character is inserted by its own
// insert_raw call, so in password mode only the last one accepted stays readable for the show
// time.
void add_filtered(lv_obj_t * obj, const char * txt)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(!filtering(ta)) {
        insert_raw(obj, txt);
        return;
    }
    uint32_t i = 0;
    while(txt[i] != '\0') {
        uint32_t start = i;
        uint32_t c = _lv_txt_encoded_next(txt, &i);
        // Line breaks are dropped from longer text rather than ending the insertion, so "ab\ncd"
        // becomes "abcd" in a one-line field.
        if(ta->one_line && (c == '\n' || c == '\r')) continue;
        if(!char_accepted(obj, c)) {
            // A full text ends the loop, since nothing further can fit, while an unlisted
            // character is just skipped. With "12" present, a limit of 3 and only digits accepted,
            // inserting "a345" skips "a", adds "3" and stops at "4", giving "123".
            if(ta->max_length > 0 && char_count(obj) >= ta->max_length) break;
            continue;
        }
        // A UTF-8 character takes up to four bytes, so there is room for it and the terminator
        // that insert_raw needs.
        char one[8];
        size_t len = i - start;
        if(len >= sizeof(one)) continue;
        std::memcpy(one, txt + start, len);
        one[len] = '\0';
        insert_raw(obj, one);
    }
}

// The event goes out last, when text and cursor already agree. A handler may delete the text area,
// so the callers here make this their final step and don't touch obj afterwards.
void text_changed(lv_obj_t * obj)
{
    /* The selected characters stay; only the selection goes. */
    lv_textarea_clear_selection(obj);
    cursor_moved(obj);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void draw_placeholder(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(ta->placeholder_txt == nullptr || ta->placeholder_txt[0] == '\0') return;
    // Asks the real text rather than the label, so the placeholder gives way as soon as there is a
    // first character in either mode.
    if(real_text(obj)[0] != '\0') return;
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    lv_draw_label_dsc_t dsc;
    lv_draw_label_dsc_init(&dsc);
    lv_obj_init_draw_label_dsc(obj, LV_PART_TEXTAREA_PLACEHOLDER, &dsc);
    // The expand flag ignores the width limit, so a long placeholder stays on one line instead of
    // wrapping.
    if(ta->one_line) dsc.flag |= LV_TEXT_FLAG_EXPAND;
    lv_area_t area;
    lv_obj_get_content_coords(obj, &area);
    // The text's area follows the scroll offset, while the clip below stays at the unscrolled
    // content box, so scrolled text is cut at the padding.
    lv_area_move(&area, (lv_coord_t)-lv_obj_get_scroll_x(obj), (lv_coord_t)-lv_obj_get_scroll_y(obj));
    lv_area_t clip;
    lv_area_t content;
    lv_obj_get_content_coords(obj, &content);
    if(!_lv_area_intersect(&clip, &content, draw_ctx->clip_area)) return;
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    lv_draw_label(draw_ctx, &dsc, &area, ta->placeholder_txt, nullptr);
}

// Skips drawing in the hidden half of the blink, and also when the cursor part has neither border
// nor background in the current state, which is how a style can hide it without focus.
void draw_cursor(lv_event_t * e)
{
    lv_obj_t * obj = lv_event_get_target(e);
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(!ta->cursor.show) return;
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_CURSOR, &dsc);
    if(dsc.border_width == 0 && dsc.bg_opa == 0) return;
    lv_draw_ctx_t * draw_ctx = lv_event_get_draw_ctx(e);
    lv_area_t area = ta->cursor.area;
    lv_area_move(&area, obj->coords.x1, obj->coords.y1);
    /* The cursor stays inside the text area's frame. */
    const lv_area_t inside = lv_widgets::inside_border(obj);
    lv_area_t clip;
    if(!_lv_area_intersect(&clip, &inside, draw_ctx->clip_area)) return;
    lv_draw_clip_scope clip_scope(draw_ctx, &clip);
    lv_draw_rect(draw_ctx, &dsc, &area);
}

/* The character nearest to a screen point. */
uint32_t pos_at_point(lv_obj_t * obj, const lv_point_t * p)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    lv_area_t lc;
    lv_obj_get_content_coords(ta->label, &lc);
    lv_point_t rel = {(lv_coord_t)(p->x - lc.x1), (lv_coord_t)(p->y - lc.y1)};
    // Points left of or above the label count as its edge, so a press in the padding still picks a
    // letter.
    if(rel.x < 0) rel.x = 0;
    if(rel.y < 0) rel.y = 0;
    uint32_t id = lv_label_get_letter_on(ta->label, &rel);
    /* Past the letter's middle the cursor goes behind it. */
    uint32_t cnt = char_count(obj);
    if(id < cnt) {
        lv_point_t at, after;
        lv_label_get_letter_pos(ta->label, id, &at);
        lv_label_get_letter_pos(ta->label, id + 1, &after);
        // A letter from x = 20 to x = 30 has its middle at 25: a press at 27 gives the next
        // position, one at 23 keeps this one. When the following letter is on another line, its x
        // says nothing about this letter's width, so the comparison is left out.
        if(after.y == at.y && rel.x > (at.x + after.x) / 2) {
            const char * shown = lv_label_get_text(ta->label);
            uint32_t byte = _lv_txt_encoded_get_byte_id(shown, id);
            // Stepping over a line break would put the cursor at the start of the next line
            // instead of the end of the one pressed.
            if(shown[byte] != '\n') id++;
        }
    }
    return id;
}

#if LV_LABEL_TEXT_SELECTION
/* The label shows the characters between where the drag began and where it is now. */
void show_selection(lv_obj_t * obj)
{
    const lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // sel_start is where the drag began and may lie after sel_end. Dragging from 7 back to 3 shows
    // 3 to 7, and a drag that returns to its start shows no selection.
    uint32_t start = std::min(ta->sel_start, ta->sel_end);
    uint32_t end = std::max(ta->sel_start, ta->sel_end);
    if(start == end) start = end = LV_LABEL_TEXT_SELECTION_OFF;
    if(lv_label_get_text_selection_start(ta->label) != start) lv_label_set_text_sel_start(ta->label, start);
    if(lv_label_get_text_selection_end(ta->label) != end) lv_label_set_text_sel_end(ta->label, end);
}

/* A press on the text starts a selection there; a press anywhere drops the one shown. */
void begin_selection(lv_obj_t * obj, const lv_point_t * p, uint32_t pos)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    lv_textarea_clear_selection(obj);
    lv_area_t lc;
    lv_obj_get_content_coords(ta->label, &lc);
    lv_point_t rel = {(lv_coord_t)(p->x - lc.x1), (lv_coord_t)(p->y - lc.y1)};
    // A press beside the letters starts no selection, though handle_pointer still moves the cursor
    // there.
    if(!lv_label_is_char_under_pos(ta->label, &rel)) return;
    ta->sel_start = pos;
    ta->sel_end = pos;
    ta->text_sel_in_prog = 1;
    /* The drag selects: it must not scroll the text area's parents. */
    const lv_obj_flag_t chain = obj->flags & LV_OBJ_FLAG_SCROLL_CHAIN;
    // Only the chain flags that were set are saved, shifted down to fit the one-byte field.
    // end_selection shifts them back, so a text area that had chaining off doesn't get it switched
    // on.
    ta->sel_saved_chain = (uint8_t)(chain >> 8);
    lv_obj_clear_flag(obj, chain);
}

void end_selection(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // Without a selection in progress sel_saved_chain may be left from an earlier drag, so the
    // flags are restored only once per selection.
    if(!ta->text_sel_in_prog) return;
    ta->text_sel_in_prog = 0;
    lv_obj_add_flag(obj, (lv_obj_flag_t)((uint32_t)ta->sel_saved_chain << 8));
}
#endif

/* A press puts the cursor under the pointer, and a drag moves it along (selecting, if on). */
void handle_pointer(lv_obj_t * obj, lv_event_code_t code)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
#if LV_LABEL_TEXT_SELECTION
    // Handled ahead of the checks on click_pos and the input device, so the scroll chain flags
    // come back even if those settings changed during the drag.
    if(code == LV_EVENT_RELEASED || code == LV_EVENT_PRESS_LOST) {
        end_selection(obj);
        return;
    }
#endif
    if(code != LV_EVENT_PRESSED && code != LV_EVENT_PRESSING) return;
    lv_indev_t * indev = lv_indev_get_act();
    if(!ta->cursor.click_pos || indev == nullptr || lv_indev_get_type(indev) != LV_INDEV_TYPE_POINTER) return;
    // Once the pointer is scrolling something, its movement isn't meant for the text, so the
    // cursor stays put.
    if(lv_indev_get_scroll_obj(indev) != nullptr) return;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    uint32_t pos = pos_at_point(obj, &p);
#if LV_LABEL_TEXT_SELECTION
    if(code == LV_EVENT_PRESSED && ta->text_sel_en) begin_selection(obj, &p, pos);
    else if(code == LV_EVENT_PRESSING && ta->text_sel_in_prog && ta->text_sel_en) {
        ta->sel_end = pos;
        show_selection(obj);
    }
#endif
    // While dragging, the cursor is updated only when the position changes. A new press updates it
    // even at the same position, which brings it into view and restarts the blink.
    if(pos != ta->cursor.pos || code == LV_EVENT_PRESSED) lv_textarea_set_cursor_pos(obj, (int32_t)pos);
}

void handle_key(lv_obj_t * obj, uint32_t key)
{
    switch(key) {
        case LV_KEY_RIGHT:
            lv_textarea_cursor_right(obj);
            break;
        case LV_KEY_LEFT:
            lv_textarea_cursor_left(obj);
            break;
        case LV_KEY_UP:
            lv_textarea_cursor_up(obj);
            break;
        case LV_KEY_DOWN:
            lv_textarea_cursor_down(obj);
            break;
        case LV_KEY_BACKSPACE:
            lv_textarea_del_char(obj);
            break;
        case LV_KEY_DEL:
            lv_textarea_del_char_forward(obj);
            break;
        case LV_KEY_HOME:
            lv_textarea_set_cursor_pos(obj, 0);
            break;
        case LV_KEY_END:
            lv_textarea_set_cursor_pos(obj, LV_TEXTAREA_CURSOR_LAST);
            break;
        case LV_KEY_ENTER:
            // Enter takes the same path as typed text, so a one-line field turns it into
            // LV_EVENT_READY and a multi-line one gets a line break.
            lv_textarea_add_char(obj, '\n');
            break;
        default:
            // Codes below 0x20 are control keys with no printable character, so those not handled
            // above are ignored.
            if(key >= 0x20 && key != LV_KEY_DEL) lv_textarea_add_char(obj, key);
            break;
    }
}

void textarea_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    ta->placeholder_txt = nullptr;
    ta->pwd_tmp = nullptr;
    // Holds the caller's pointer, not a copy, which is why the destructor doesn't free it.
    ta->accepted_chars = nullptr;
    ta->max_length = 0;
    ta->pwd_show_time = LV_TEXTAREA_DEF_PWD_SHOW_TIME;
    ta->pwd_mode = 0;
    ta->one_line = 0;
    ta->cursor.valid_x = 0;
    ta->cursor.pos = 0;
    ta->cursor.txt_byte_pos = 0;
    ta->cursor.show = 1;
    ta->cursor.click_pos = 1;
    ta->cursor.area = {0, 0, 0, 0};
#if LV_LABEL_TEXT_SELECTION
    ta->sel_start = LV_LABEL_TEXT_SELECTION_OFF;
    ta->sel_end = LV_LABEL_TEXT_SELECTION_OFF;
    ta->text_sel_in_prog = 0;
    ta->text_sel_en = 0;
    ta->sel_saved_chain = 0;
#endif
    // The label is a child object and so is deleted together with the text area. If it can't be
    // created, lv_textarea_create notices the null pointer and gives up.
    ta->label = lv_label_create(obj);
    if(ta->label) {
        lv_obj_set_width(ta->label, LV_PCT(100));
        lv_label_set_text(ta->label, "");
    }
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    lv_obj_set_scrollbar_mode(obj, LV_SCROLLBAR_MODE_AUTO);
}

void textarea_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // Both animations hold obj as their variable and would call back into a deleted object if left
    // running.
    lv_anim_del(obj, cursor_blink_cb);
    lv_anim_del(obj, pwd_hide_exec);
    if(ta->placeholder_txt) lv_mem_free(ta->placeholder_txt);
    if(ta->pwd_tmp) lv_mem_free(ta->pwd_tmp);
    ta->placeholder_txt = nullptr;
    ta->pwd_tmp = nullptr;
}

void textarea_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    lv_event_code_t code = lv_event_get_code(e);
    /* The cursor goes over the text but under the scrollbar and border the base draws. */
    if(code == LV_EVENT_DRAW_POST) {
        // The usual order is turned round for this event: whatever is drawn first lies underneath.
        draw_cursor(e);
        lv_obj_event_base(MY_CLASS, e);
        return;
    }
    // Any result other than LV_RES_OK can mean the object is gone, so obj isn't used after it.
    if(lv_obj_event_base(MY_CLASS, e) != LV_RES_OK) return;
    lv_obj_t * obj = lv_event_get_target(e);

    if(code == LV_EVENT_PRESSED || code == LV_EVENT_PRESSING || code == LV_EVENT_RELEASED ||
       code == LV_EVENT_PRESS_LOST) {
        handle_pointer(obj, code);
    }
    else if(code == LV_EVENT_KEY) {
        handle_key(obj, lv_event_get_key(e));
    }
    else if(code == LV_EVENT_FOCUSED) {
        restart_blink(obj);
    }
    else if(code == LV_EVENT_SIZE_CHANGED || code == LV_EVENT_STYLE_CHANGED) {
        // A new size or style can move the letters or change the cursor's padding, so its box is
        // computed again without scrolling or restarting the blink.
        refresh_cursor_area(obj);
    }
    else if(code == LV_EVENT_DRAW_MAIN) {
        // The base class has drawn the background by now, so the placeholder lands on top of it.
        draw_placeholder(e);
    }
}

} // namespace

extern "C" {

// Editable makes an encoder enter an edit mode on the widget, and group_def adds new text areas to
// the default group if there is one. The default size is two inches by one at the configured DPI,
// and instance_size reserves room for the lv_textarea_t fields.
const lv_obj_class_t lv_textarea_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = textarea_constructor,
    .destructor_cb = textarea_destructor,
    .user_data = nullptr,
    .event_cb = textarea_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_DPI_DEF,
    .editable = LV_OBJ_CLASS_EDITABLE_TRUE,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_TRUE,
    .instance_size = sizeof(lv_textarea_t),
};

lv_obj_t * lv_textarea_create(lv_obj_t * parent)
{
    lv_obj_t * obj = lv_widgets::create(MY_CLASS, parent);
    if(obj == nullptr) return nullptr;
    // The other functions use the label without checking it, so a text area without one is never
    // handed out.
    if(as<lv_textarea_t>(obj)->label == nullptr) {
        lv_obj_del(obj);
        return nullptr;
    }
    restart_blink(obj);
    return obj;
}

void lv_textarea_add_char(lv_obj_t * obj, uint32_t c)
{
    char buf[5];
    // A value out of range encodes to nothing and is ignored. Character 0 encodes to an empty
    // string, which lv_textarea_add_text drops.
    if(encode_utf8(c, buf) == 0) return;
    lv_textarea_add_text(obj, buf);
}

void lv_textarea_add_text(lv_obj_t * obj, const char * txt)
{
    if(txt == nullptr || txt[0] == '\0') return;
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // Only a lone line break counts as Enter in a one-line field. It sends LV_EVENT_READY without
    // LV_EVENT_INSERT and leaves the text alone.
    if(ta->one_line && (std::strcmp(txt, "\n") == 0 || std::strcmp(txt, "\r") == 0)) {
        lv_event_send(obj, LV_EVENT_READY, nullptr);
        return;
    }
    bool deleted = false;
    const char * use = ask_insert(obj, txt, &deleted);
    // A handler refuses the input by setting an empty replacement.
    if(deleted || use == nullptr || use[0] == '\0') return;
    /* The handler's text may be its own buffer: work on a copy. */
    char * copy = lv_widgets::copy_text(use);
    if(copy == nullptr) return;
    uint32_t before = char_count(obj);
    add_filtered(obj, copy);
    lv_mem_free(copy);
    // An insertion can only lengthen the text, so an equal count means the filters let nothing
    // through and no change is reported.
    if(char_count(obj) != before) text_changed(obj);
}

void lv_textarea_del_char(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if(ta->cursor.pos == 0) return;
    /* Handlers of LV_EVENT_INSERT see a deletion as the delete key. */
    char del[2] = {(char)LV_KEY_DEL, '\0'};
    bool deleted = false;
    const char * use = ask_insert(obj, del, &deleted);
    // A handler lets the deletion happen by leaving the text as it is; any other replacement
    // cancels it, and the replacement isn't inserted.
    if(deleted || use == nullptr || std::strcmp(use, del) != 0) return;
    if(ta->pwd_mode) {
        // The hidden text is cut first, because show_bullets takes the number of bullets from it.
        // A character still readable from typing is hidden at the same time.
        if(ta->pwd_tmp) _lv_txt_cut(ta->pwd_tmp, ta->cursor.pos - 1, 1);
        lv_anim_del(obj, pwd_hide_exec);
        show_bullets(obj);
    }
    else {
        lv_label_cut_text(ta->label, ta->cursor.pos - 1, 1);
    }
    ta->cursor.pos--;
    text_changed(obj);
}

void lv_textarea_del_char_forward(lv_obj_t * obj)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // Nothing follows the cursor at the end of the text. Otherwise it steps over the next
    // character and deletes backwards: at 2 in "abcd" it goes to 3, "c" is cut, and it is back at
    // 2.
    if(ta->cursor.pos >= char_count(obj)) return;
    ta->cursor.pos++;
    lv_textarea_del_char(obj);
}

void lv_textarea_set_text(lv_obj_t * obj, const char * txt)
{
    if(txt == nullptr) return;
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    // txt may point into this widget's own text, as lv_textarea_get_text returns it, so it is
    // copied before that storage is freed or overwritten.
    char * copy = lv_widgets::copy_text(txt);
    if(copy == nullptr) return;
    const bool filter = filtering(ta);
    if(ta->pwd_mode) {
        if(ta->pwd_tmp) lv_mem_free(ta->pwd_tmp);
        ta->pwd_tmp = lv_widgets::copy_text("");
    }
    else {
        // With a filter the label starts empty and add_filtered fills it; without one the whole
        // text is set at once. Neither way sends LV_EVENT_INSERT.
        lv_label_set_text(ta->label, filter ? "" : copy);
    }
    // insert_raw inserts at the cursor, so it must be at 0 before the text is added.
    ta->cursor.pos = 0;
    if(filter || ta->pwd_mode) add_filtered(obj, copy);
    lv_mem_free(copy);
    /* A text set by the program is hidden at once. */
    if(ta->pwd_mode) {
        lv_anim_del(obj, pwd_hide_exec);
        show_bullets(obj);
    }
    ta->cursor.pos = char_count(obj);
    text_changed(obj);
}

void lv_textarea_set_placeholder_text(lv_obj_t * obj, const char * txt)
{
    if(txt == nullptr) return;
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    char * copy = lv_widgets::copy_text(txt);
    // The old placeholder is freed only after the copy succeeded, so a failed allocation keeps it.
    if(copy == nullptr) return;
    if(ta->placeholder_txt) lv_mem_free(ta->placeholder_txt);
    ta->placeholder_txt = copy;
    lv_obj_invalidate(obj);
}

void lv_textarea_set_cursor_pos(lv_obj_t * obj, int32_t pos)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    int32_t len = (int32_t)char_count(obj);
    // Positions past the end are cut to the end, which lets lv_textarea_cursor_right pass pos + 1
    // unchecked.
    if(pos == LV_TEXTAREA_CURSOR_LAST || pos > len) pos = len;
    // Negative positions count back from the end: with 5 characters, -1 gives 4. One that reaches
    // before the start, such as -9, ends at 0.
    if(pos < 0) pos = len + pos;
    if(pos < 0) pos = 0;
    ta->cursor.pos = (uint32_t)pos;
    cursor_moved(obj);
    // Read after cursor_moved, since only then does the box belong to the new position. This is
    // the column that moving up and down aims for.
    ta->cursor.valid_x = ta->cursor.area.x1;
}

void lv_textarea_set_cursor_click_pos(lv_obj_t * obj, bool en)
{
    as<lv_textarea_t>(obj)->cursor.click_pos = en ? 1 : 0;
}

void lv_textarea_set_password_mode(lv_obj_t * obj, bool en)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if((ta->pwd_mode != 0) == en) return;
    if(en) {
        // Read while pwd_mode is still off, when real_text returns the label's text; after the
        // flag is set it would look in pwd_tmp. If the copy fails, the mode stays off.
        char * real = lv_widgets::copy_text(real_text(obj));
        if(real == nullptr) return;
        ta->pwd_tmp = real;
        ta->pwd_mode = 1;
        show_bullets(obj);
    }
    else {
        ta->pwd_mode = 0;
        lv_anim_del(obj, pwd_hide_exec);
        // The label gets the real text before the hidden copy is freed. The cursor keeps its
        // position, but the letters differ in width from the bullets, so its box is refreshed at
        // the end.
        lv_label_set_text(ta->label, ta->pwd_tmp ? ta->pwd_tmp : "");
        if(ta->pwd_tmp) lv_mem_free(ta->pwd_tmp);
        ta->pwd_tmp = nullptr;
    }
    cursor_moved(obj);
}

void lv_textarea_set_password_show_time(lv_obj_t * obj, uint16_t time)
{
    // Applies from the next insertion, as a timer already running keeps its duration. With 0,
    // typed characters show as bullets at once.
    as<lv_textarea_t>(obj)->pwd_show_time = time;
}

uint16_t lv_textarea_get_password_show_time(lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->pwd_show_time;
}

void lv_textarea_set_one_line(lv_obj_t * obj, bool en)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    if((ta->one_line != 0) == en) return;
    ta->one_line = en ? 1 : 0;
    if(en) {
        // A label as wide as its content keeps the text on one line and lets it grow past the
        // field, which then scrolls sideways. Text already present isn't changed, so line breaks
        // in it remain.
        lv_obj_set_width(ta->label, LV_SIZE_CONTENT);
        lv_obj_set_height(obj, LV_SIZE_CONTENT);
        lv_obj_set_scroll_dir(obj, LV_DIR_HOR);
    }
    else {
        lv_obj_set_width(ta->label, LV_PCT(100));
        lv_obj_set_height(obj, LV_DPI_DEF);
        lv_obj_set_scroll_dir(obj, LV_DIR_ALL);
    }
    lv_obj_scroll_to(obj, 0, 0, LV_ANIM_OFF);
    cursor_moved(obj);
}

void lv_textarea_set_accepted_chars(lv_obj_t * obj, const char * list)
{
    // The pointer is stored as it is, so the list must outlive its use here. Text already entered
    // isn't checked against it, and NULL accepts everything.
    as<lv_textarea_t>(obj)->accepted_chars = list;
}

void lv_textarea_set_max_length(lv_obj_t * obj, uint32_t num)
{
    // Counted in characters, with 0 for no limit. Longer text already present isn't cut; the limit
    // only stops further characters.
    as<lv_textarea_t>(obj)->max_length = num;
}

void lv_textarea_set_insert_replace(lv_obj_t * obj, const char * txt)
{
    LV_UNUSED(obj);
    // Has an effect only from inside an LV_EVENT_INSERT handler, since ask_insert clears the
    // pointer on both sides of the event. The text isn't copied here, so it must stay valid after
    // the handler returns; a buffer local to the handler won't do.
    insert_replace = txt;
}

void lv_textarea_set_align(lv_obj_t * obj, lv_text_align_t align)
{
    // Set on both objects because the placeholder is drawn with the text area's styles and the
    // typed text with the label's.
    lv_obj_set_style_text_align(obj, align, 0);
    lv_obj_set_style_text_align(as<lv_textarea_t>(obj)->label, align, 0);
    cursor_moved(obj);
}

void lv_textarea_set_text_selection(lv_obj_t * obj, bool en)
{
#if LV_LABEL_TEXT_SELECTION
    as<lv_textarea_t>(obj)->text_sel_en = en ? 1 : 0;
    // Turning selection off also removes one already shown, which could otherwise stay
    // highlighted.
    if(!en) lv_textarea_clear_selection(obj);
#else
    LV_UNUSED(obj);
    LV_UNUSED(en);
#endif
}

bool lv_textarea_get_text_selection(lv_obj_t * obj)
{
#if LV_LABEL_TEXT_SELECTION
    return as<lv_textarea_t>(obj)->text_sel_en;
#else
    LV_UNUSED(obj);
    return false;
#endif
}

bool lv_textarea_text_is_selected(const lv_obj_t * obj)
{
#if LV_LABEL_TEXT_SELECTION
    const lv_obj_t * label = as<lv_textarea_t>(obj)->label;
    // The label holds what is actually highlighted, so it is asked rather than sel_start and
    // sel_end, which keep the last drag's values after a selection is cleared.
    return lv_label_get_text_selection_start(label) != LV_LABEL_TEXT_SELECTION_OFF ||
           lv_label_get_text_selection_end(label) != LV_LABEL_TEXT_SELECTION_OFF;
#else
    LV_UNUSED(obj);
    return false;
#endif
}

void lv_textarea_clear_selection(lv_obj_t * obj)
{
#if LV_LABEL_TEXT_SELECTION
    lv_obj_t * label = as<lv_textarea_t>(obj)->label;
    if(!lv_textarea_text_is_selected(obj)) return;
    lv_label_set_text_sel_start(label, LV_LABEL_TEXT_SELECTION_OFF);
    lv_label_set_text_sel_end(label, LV_LABEL_TEXT_SELECTION_OFF);
#else
    LV_UNUSED(obj);
#endif
}

const char * lv_textarea_get_text(const lv_obj_t * obj)
{
    // Returns the readable text even in password mode. The pointer belongs to the widget and may
    // become invalid with the next change, so callers that keep the text need a copy.
    return real_text(obj);
}

const char * lv_textarea_get_placeholder_text(lv_obj_t * obj)
{
    const lv_textarea_t * ta = as<lv_textarea_t>(obj);
    return ta->placeholder_txt ? ta->placeholder_txt : "";
}

lv_obj_t * lv_textarea_get_label(const lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->label;
}

uint32_t lv_textarea_get_cursor_pos(const lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->cursor.pos;
}

bool lv_textarea_get_cursor_click_pos(lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->cursor.click_pos;
}

bool lv_textarea_get_password_mode(const lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->pwd_mode;
}

bool lv_textarea_get_one_line(const lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->one_line;
}

const char * lv_textarea_get_accepted_chars(lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->accepted_chars;
}

uint32_t lv_textarea_get_max_length(lv_obj_t * obj)
{
    return as<lv_textarea_t>(obj)->max_length;
}

void lv_textarea_cursor_right(lv_obj_t * obj)
{
    lv_textarea_set_cursor_pos(obj, (int32_t)(as<lv_textarea_t>(obj)->cursor.pos + 1));
}

void lv_textarea_cursor_left(lv_obj_t * obj)
{
    uint32_t pos = as<lv_textarea_t>(obj)->cursor.pos;
    if(pos > 0) lv_textarea_set_cursor_pos(obj, (int32_t)(pos - 1));
}

/* Up and down keep to the column the cursor was last put in. */
void move_line(lv_obj_t * obj, int dir)
{
    lv_textarea_t * ta = as<lv_textarea_t>(obj);
    const lv_font_t * font = lv_obj_get_style_text_font(ta->label, LV_PART_MAIN);
    if(font == nullptr) return;
    // The distance from one line's top to the next: a font height of 16 and a line space of 4 give
    // 20.
    lv_coord_t pitch =
        (lv_coord_t)(lv_font_get_line_height(font) + lv_obj_get_style_text_line_space(ta->label, LV_PART_MAIN));
    lv_point_t pos;
    lv_label_get_letter_pos(ta->label, ta->cursor.pos, &pos);
    lv_coord_t y = (lv_coord_t)(pos.y + dir * pitch);
    // Above the first line there is nowhere to go, so the cursor stays.
    if(y < 0) return;
    lv_area_t lc;
    lv_obj_get_content_coords(ta->label, &lc);
    lv_coord_t valid_x = ta->cursor.valid_x;
    // Aims at the remembered column and the middle of the target line, in screen coordinates as
    // pos_at_point expects. With a pitch of 20, going down from y = 20 gives y = 40 and a point 50
    // pixels below the label's top.
    lv_point_t p = {(lv_coord_t)(valid_x + obj->coords.x1), (lv_coord_t)(lc.y1 + y + pitch / 2)};
    uint32_t target = pos_at_point(obj, &p);
    // Set directly rather than through lv_textarea_set_cursor_pos, which would replace the
    // remembered column. A pass through a short line thus doesn't lose the column for the longer
    // line after it.
    ta->cursor.pos = target;
    cursor_moved(obj);
    ta->cursor.valid_x = valid_x;
}

void lv_textarea_cursor_down(lv_obj_t * obj)
{
    move_line(obj, 1);
}

void lv_textarea_cursor_up(lv_obj_t * obj)
{
    move_line(obj, -1);
}

} // extern "C"

#endif /* LV_USE_TEXTAREA */
