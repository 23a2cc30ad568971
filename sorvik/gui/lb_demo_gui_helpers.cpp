/* The design grid and the small widget helpers every screen is built from. */
#include "sorvik/gui/lb_demo_gui.h"

#include "sorvik/assets/sorvik_assets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kButtonColor = 0x2A289D;
constexpr uint32_t kStatusBarColor = 0xB5B5B5;
const char kBlank[] = " ";
/* Room left and right of a button's label, in grid units. */
constexpr int32_t kButtonTextMargin = 4;
/* The most of the screen's height the status bar may take, in percent: the screen above stays usable. */
constexpr int32_t kStatusBarMaxShare = 25;
/* Pixels of rounding between the grid's bottom of the screen content and the status bar's top. */
constexpr lv_coord_t kStatusBarJoin = 2;

/* Formats "%s%s" or "%s %s" into a heap buffer; the label copies it, so it is freed right after. */
char * join_texts(const char * prefix, const char * text, bool spaced)
{
    // The sum counts the separating space, if asked for, and the terminator: "ab" and "cd" spaced
    // need 2 + 2 + 1 + 1 = 6 bytes. A null return means that the allocation failed; otherwise the
    // caller owns the buffer.
    const size_t len = std::strlen(prefix) + std::strlen(text) + (spaced ? 1 : 0) + 1;
    char * joined = static_cast<char *>(std::malloc(len));
    if(joined == nullptr) return nullptr;
    std::snprintf(joined, len, spaced ? "%s %s" : "%s%s", prefix, text);
    return joined;
}

/* Grows a button about the middle of its grid rectangle until a finger can hit it and its label
 * fits with a small margin each side, so a label never runs over the button's edge. */
void place_button(const lb_demo_gui_ctx * ctx, lv_obj_t * btn, const lb_demo_gui_rect * rect, const char * text)
{
    const lv_coord_t x = lb_demo_gui_scale_x(ctx, rect->x);
    const lv_coord_t y = lb_demo_gui_scale_y(ctx, rect->y);
    const lv_coord_t grid_w = lb_demo_gui_scale_x(ctx, rect->w);
    const lv_coord_t grid_h = lb_demo_gui_scale_y(ctx, rect->h);
    const lv_coord_t margin = std::max<lv_coord_t>(lb_demo_gui_scale_pad(ctx, kButtonTextMargin), 2);
    const lv_coord_t w = std::max({grid_w, static_cast<lv_coord_t>(lb_demo_gui_text_width(ctx, text) + 2 * margin),
                                   static_cast<lv_coord_t>(LB_DEMO_GUI_MIN_TOUCH)});
    const lv_coord_t h = std::max(grid_h, static_cast<lv_coord_t>(LB_DEMO_GUI_MIN_TOUCH));
    lv_obj_align(btn, LV_ALIGN_TOP_LEFT, static_cast<lv_coord_t>(x - (w - grid_w) / 2),
                 static_cast<lv_coord_t>(y - (h - grid_h) / 2));
    lv_obj_set_size(btn, w, h);
}

/* The status bar takes the lines its text needs, up to its greatest height (beyond that its text
 * scrolls), and what ended at the bar's top still does, so nothing above it hides under it. */
void fit_status_bar(lv_obj_t * label)
{
    lv_obj_t * bar = lv_obj_get_parent(label);
    lv_obj_t * screen = lv_obj_get_parent(bar);
    if(bar == nullptr || screen == nullptr) return;
    lv_obj_update_layout(label);
    const lv_coord_t old_h = lv_obj_get_height(bar);
    const lv_coord_t old_top = lv_obj_get_y(bar);
    const lv_coord_t pad_top = lv_obj_get_style_pad_top(bar, LV_PART_MAIN);
    /* The last line may sit in the bottom padding, as a two-line text always has. */
    const lv_coord_t room_below = std::max<lv_coord_t>(2, static_cast<lv_coord_t>(pad_top / 4));
    const lv_coord_t needed = static_cast<lv_coord_t>(pad_top + lv_obj_get_height(label) + room_below +
                                                      2 * lv_obj_get_style_border_width(bar, LV_PART_MAIN));
    lv_obj_set_height(bar, needed);
    lv_obj_update_layout(bar);
    const lv_coord_t grown = static_cast<lv_coord_t>(lv_obj_get_height(bar) - old_h);
    if(grown == 0) return;
    for(uint32_t i = 0; i < lv_obj_get_child_cnt(screen); i++) {
        lv_obj_t * above = lv_obj_get_child(screen, static_cast<int32_t>(i));
        if(above == bar) continue;
        const lv_coord_t bottom = static_cast<lv_coord_t>(lv_obj_get_y(above) + lv_obj_get_height(above));
        if(bottom > old_top || bottom < old_top - kStatusBarJoin) continue;
        lv_obj_set_height(above, static_cast<lv_coord_t>(lv_obj_get_height(above) - grown));
    }
}

} // namespace

// Maps a horizontal grid position or length to pixels. The product comes before the division
// because dividing first would turn every x below the grid width into 0. On a display half as wide
// as the grid, 96 becomes 48; fractions are cut off.
lv_coord_t lb_demo_gui_scale_x(const lb_demo_gui_ctx * ctx, int32_t x)
{
    return static_cast<lv_coord_t>(x * ctx->hor_res / LB_DEMO_GUI_GRID_W);
}

lv_coord_t lb_demo_gui_scale_y(const lb_demo_gui_ctx * ctx, int32_t y)
{
    return static_cast<lv_coord_t>(y * ctx->ver_res / LB_DEMO_GUI_GRID_H);
}

// Position and size are scaled one by one and count from the parent's content area. Nothing of the
// rectangle is kept, so a caller may pass one from its stack, as lb_demo_gui_add_option_row()
// does.
void lb_demo_gui_place(const lb_demo_gui_ctx * ctx, lv_obj_t * obj, const lb_demo_gui_rect * rect)
{
    lv_obj_align(obj, LV_ALIGN_TOP_LEFT, lb_demo_gui_scale_x(ctx, rect->x), lb_demo_gui_scale_y(ctx, rect->y));
    lv_obj_set_size(obj, lb_demo_gui_scale_x(ctx, rect->w), lb_demo_gui_scale_y(ctx, rect->h));
}

const lv_font_t * lb_demo_gui_font(const lb_demo_gui_ctx * ctx)
{
    return lb_demo_font_for_display(ctx->hor_res, ctx->ver_res);
}

lv_coord_t lb_demo_gui_scale_pad(const lb_demo_gui_ctx * ctx, int32_t pad)
{
    /* The side that shrinks more decides, as it does for the font. */
    const int32_t by_width = pad * ctx->hor_res / LB_DEMO_GUI_GRID_W;
    const int32_t by_height = pad * ctx->ver_res / LB_DEMO_GUI_GRID_H;
    return static_cast<lv_coord_t>(by_width < by_height ? by_width : by_height);
}

void lb_demo_gui_fit_padding(const lb_demo_gui_ctx * ctx, lv_obj_t * obj, int32_t pad, int32_t gap)
{
    lv_obj_set_style_pad_all(obj, lb_demo_gui_scale_pad(ctx, pad), 0);
    lv_obj_set_style_pad_row(obj, lb_demo_gui_scale_pad(ctx, gap), 0);
    lv_obj_set_style_pad_column(obj, lb_demo_gui_scale_pad(ctx, gap), 0);
}

int32_t lb_demo_gui_grid_height(const lb_demo_gui_ctx * ctx, int32_t grid_h, lv_coord_t px)
{
    const int32_t needed = (px * LB_DEMO_GUI_GRID_H + ctx->ver_res - 1) / ctx->ver_res;
    return needed > grid_h ? needed : grid_h;
}

void lb_demo_gui_fit_touch_area(lv_obj_t * obj)
{
    lv_obj_update_layout(obj);
    const lv_coord_t w = lv_obj_get_width(obj);
    const lv_coord_t h = lv_obj_get_height(obj);
    const lv_coord_t shorter = w < h ? w : h;
    if(shorter < LB_DEMO_GUI_MIN_TOUCH) {
        lv_obj_set_ext_click_area(obj, static_cast<lv_coord_t>((LB_DEMO_GUI_MIN_TOUCH - shorter + 1) / 2));
    }
}

void lb_demo_gui_fit_height_to_text(lv_obj_t * label)
{
    lv_obj_update_layout(label);
    lv_obj_set_style_min_height(label, lv_obj_get_height(label), 0);
    lv_obj_set_height(label, LV_SIZE_CONTENT);
}

lv_coord_t lb_demo_gui_text_width(const lb_demo_gui_ctx * ctx, const char * text)
{
    lv_point_t size;
    lv_txt_get_size(&size, text, lb_demo_gui_font(ctx), 0, 0, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
    return size.x;
}

// The label keeps the text pointer instead of a copy, so the text has to live as long as the label
// shows it. Text that is built in a local buffer needs lv_label_set_text() on the returned label.
lv_obj_t * lb_demo_gui_create_label(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                    const char * text)
{
    if(ctx == nullptr || parent == nullptr || rect == nullptr) return nullptr;
    lv_obj_t * label = lv_label_create(parent);
    if(label == nullptr) return nullptr;
    lb_demo_gui_place(ctx, label, rect);
    lv_label_set_text_static(label, text != nullptr ? text : kBlank);
    return label;
}

// With a prefix the joined text is copied into the label, and the caller's strings are free to go
// afterwards. Without one the call falls back to the plain label, which keeps the pointer to the
// text. If joining fails, the label is still returned and stays blank.
lv_obj_t * lb_demo_gui_create_prefixed_label(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                             const char * prefix, const char * text, bool spaced)
{
    if(prefix == nullptr) return lb_demo_gui_create_label(ctx, parent, rect, text);
    lv_obj_t * label = lb_demo_gui_create_label(ctx, parent, rect, nullptr);
    if(label == nullptr) return nullptr;
    char * joined = join_texts(prefix, text != nullptr ? text : "", spaced);
    if(joined != nullptr) {
        lv_label_set_text(label, joined);
        std::free(joined);
    }
    return label;
}

lv_obj_t * lb_demo_gui_create_framed_label(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                           const char * text, uint32_t rgb)
{
    if(ctx == nullptr || parent == nullptr || rect == nullptr) return nullptr;
    lv_obj_t * box = lv_obj_create(parent);
    if(box == nullptr) return nullptr;
    lb_demo_gui_place(ctx, box, rect);
    lv_obj_set_style_bg_color(box, lv_color_hex(rgb), 0);
    lv_obj_set_style_bg_opa(box, LV_OPA_COVER, 0);
    lb_demo_gui_fit_padding(ctx, box, LB_DEMO_GUI_THEME_PAD, LB_DEMO_GUI_THEME_PAD_SMALL);
    lv_obj_t * label = lv_label_create(box);
    if(label == nullptr) return nullptr;
    lv_label_set_text_static(label, text != nullptr ? text : kBlank);
    return label;
}

lv_obj_t * lb_demo_gui_create_button(lb_demo_gui_ctx * ctx, lv_obj_t * parent, const lb_demo_gui_rect * rect,
                                     const char * text)
{
    if(ctx == nullptr || parent == nullptr || rect == nullptr || text == nullptr) return nullptr;
    lv_obj_t * btn = lv_btn_create(parent);
    if(btn == nullptr) return nullptr;
    place_button(ctx, btn, rect, text);
    lv_obj_set_style_bg_color(btn, lv_color_hex(kButtonColor), 0);
    lv_obj_add_style(btn, &ctx->disabled_style, LV_STATE_DISABLED);
    lv_obj_t * label = lv_label_create(btn);
    if(label == nullptr) return nullptr;
    lv_label_set_text_static(label, text);
    lv_obj_align(label, LV_ALIGN_CENTER, 0, 0);
    return btn;
}

lv_obj_t * lb_demo_gui_create_quit_button(lb_demo_gui_ctx * ctx, lv_obj_t * parent)
{
    static const lb_demo_gui_rect rect = {1792, 16, 96, 64};
    if(ctx == nullptr || parent == nullptr) return nullptr;
    lv_obj_t * btn = lb_demo_gui_create_button(ctx, parent, &rect, "Quit");
    if(btn != nullptr) lv_obj_add_event_cb(btn, lb_demo_gui_exit_dialog_event_cb, LV_EVENT_CLICKED, ctx);
    return btn;
}

void lb_demo_gui_create_status_bar(lb_demo_gui_ctx * ctx, lv_obj_t * parent, lv_obj_t ** out_label)
{
    const lv_coord_t bar_h = static_cast<lv_coord_t>(ctx->ver_res * 96 / LB_DEMO_GUI_GRID_H);
    lv_obj_t * bar = lv_obj_create(parent);
    lv_obj_align(bar, LV_ALIGN_BOTTOM_LEFT, 0, 0);
    lv_obj_set_size(bar, ctx->hor_res, bar_h);
    /* The grid's height is the least the bar takes; a longer outcome grows it upwards. */
    lv_obj_set_style_min_height(bar, bar_h, 0);
    lv_obj_set_style_max_height(bar, static_cast<lv_coord_t>(ctx->ver_res * kStatusBarMaxShare / 100), 0);
    lv_obj_set_style_bg_color(bar, lv_color_hex(kStatusBarColor), 0);
    lb_demo_gui_fit_padding(ctx, bar, LB_DEMO_GUI_THEME_PAD, LB_DEMO_GUI_THEME_PAD_SMALL);

    lv_obj_t * label = lv_label_create(bar);
    lv_obj_align(label, LV_ALIGN_TOP_LEFT, static_cast<lv_coord_t>(ctx->hor_res / 30), 0);
    lv_obj_set_width(label, static_cast<lv_coord_t>(ctx->hor_res * 1792 / LB_DEMO_GUI_GRID_W));
    lv_label_set_recolor(label, true);
    lv_label_set_text_static(label, LB_DEMO_GUI_STATUS_PREFIX);
    *out_label = label;
}

void lb_demo_gui_set_status(lv_obj_t * label, const char * message)
{
    if(label == nullptr) return;
    if(message == nullptr) {
        lv_label_set_text_static(label, LB_DEMO_GUI_STATUS_PREFIX);
        fit_status_bar(label);
        return;
    }
    char * joined = join_texts(LB_DEMO_GUI_STATUS_PREFIX, message, false);
    if(joined == nullptr) {
        std::fputs("ERROR!! malloc() failed.\n", stderr);
        return;
    }
    lv_label_set_text(label, joined);
    std::free(joined);
    fit_status_bar(label);
}

size_t lb_demo_gui_escape_recolor(char * out, size_t size, const char * text, uint32_t rgb)
{
    if(out == nullptr || size == 0) return 0;
    /* Inside a coloured span a hash sign ends the span, and only outside one is "##" a hash
     * sign: so the span is closed, the sign written, and the span opened again. */
    char reopen[16];
    std::snprintf(reopen, sizeof reopen, "####%06X ", static_cast<unsigned>(rgb & 0xFFFFFF));
    const size_t reopen_len = std::strlen(reopen);
    size_t len = 0;
    out[0] = '\0';
    for(const char * c = text != nullptr ? text : ""; *c != '\0'; c++) {
        const size_t need = *c == '#' ? reopen_len : 1;
        if(len + need >= size) break;
        if(*c == '#') {
            std::memcpy(out + len, reopen, reopen_len);
        }
        else {
            out[len] = *c;
        }
        len += need;
        out[len] = '\0';
    }
    return len;
}
