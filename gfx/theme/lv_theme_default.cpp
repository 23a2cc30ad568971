#include "lv_theme_default.h"

#if LV_USE_THEME_DEFAULT /* lv_conf.h leaves the default theme out when 0 */
#include "core/lv_obj.h"

/* A widget switched off in lv_conf.h leaves its header empty, and its looks below are left out. */
#include "widgets/lv_btn.h"
#include "widgets/lv_dropdown.h"
#include "widgets/lv_menu.h"
#include "widgets/lv_textarea.h"
#include "widgets/lv_label.h"
#include "widgets/lv_img.h"
#include "widgets/lv_bar.h"
#include "widgets/lv_slider.h"
#include "widgets/lv_chart.h"
#include "widgets/lv_switch.h"
#include "widgets/lv_arc.h"
#include "widgets/lv_meter.h"
#include "widgets/lv_btnmatrix.h"
#include "widgets/lv_list.h"
#include "widgets/lv_msgbox.h"
#include "widgets/lv_tabview.h"

namespace {

/* Every style of the theme, listed once: the struct, initialisation and release all walk these
 * lists. The base styles are shared by several widgets; the others belong to one widget each and
 * exist only when it is built. */
#define THEME_BASE_STYLES(X)                                                                                           \
    X(scr)                                                                                                             \
    X(scrollbar)                                                                                                       \
    X(scrollbar_scrolled)                                                                                              \
    X(card)                                                                                                            \
    X(btn)                                                                                                             \
    X(pressed)                                                                                                         \
    X(disabled)                                                                                                        \
    X(outline_primary)                                                                                                 \
    X(outline_secondary)                                                                                               \
    X(transition_delayed)                                                                                              \
    X(transition_normal)                                                                                               \
    X(circle)                                                                                                          \
    X(bg_color_primary)                                                                                                \
    X(bg_color_primary_muted)                                                                                          \
    X(bg_color_grey)                                                                                                   \
    X(bg_color_white)                                                                                                  \
    X(knob)                                                                                                            \
    X(pad_small)

#if LV_USE_BTN
#define THEME_BTN_STYLES(X) X(grow) X(bg_color_secondary)
#else
// Each widget list has an empty twin for when the widget is off, so THEME_DEFAULT_STYLES can name
// them all without further conditions and the unused styles take no memory.
#define THEME_BTN_STYLES(X)
#endif

#if LV_USE_SWITCH
#define THEME_SWITCH_STYLES(X) X(switch_knob) X(anim_fast)
#else
#define THEME_SWITCH_STYLES(X)
#endif

#if LV_USE_ARC
#define THEME_ARC_STYLES(X) X(arc_indic) X(arc_indic_primary)
#else
#define THEME_ARC_STYLES(X)
#endif

#if LV_USE_DROPDOWN
#define THEME_DROPDOWN_STYLES(X) X(clip_corner) X(dropdown_list)
#else
#define THEME_DROPDOWN_STYLES(X)
#endif

#if LV_USE_TEXTAREA
#define THEME_TEXTAREA_STYLES(X) X(ta_cursor) X(ta_placeholder)
#else
#define THEME_TEXTAREA_STYLES(X)
#endif

#if LV_USE_MENU
#define THEME_MENU_STYLES(X)                                                                                           \
    X(menu_bg)                                                                                                         \
    X(menu_cont)                                                                                                       \
    X(menu_cont_checked)                                                                                               \
    X(menu_sidebar_cont)                                                                                               \
    X(menu_main_cont)                                                                                                  \
    X(menu_page)                                                                                                       \
    X(menu_header_cont)                                                                                                \
    X(menu_header_btn)                                                                                                 \
    X(menu_section)                                                                                                    \
    X(menu_pressed)                                                                                                    \
    X(menu_separator)
#else
#define THEME_MENU_STYLES(X)
#endif

#if LV_USE_CHART
#define THEME_CHART_STYLES(X) X(chart_bg) X(chart_series) X(chart_indic) X(chart_ticks)
#else
#define THEME_CHART_STYLES(X)
#endif

#if LV_USE_METER
#define THEME_METER_STYLES(X) X(meter_indic)
#else
#define THEME_METER_STYLES(X)
#endif

#if LV_USE_TABVIEW
#define THEME_TABVIEW_STYLES(X) X(pad_zero) X(pad_normal) X(tab_btn)
#else
#define THEME_TABVIEW_STYLES(X)
#endif

#if LV_USE_LIST
#define THEME_LIST_STYLES(X) X(list_bg) X(list_btn) X(list_item_grow)
#else
#define THEME_LIST_STYLES(X)
#endif

#if LV_USE_MSGBOX
#define THEME_MSGBOX_STYLES(X) X(msgbox_backdrop) X(msgbox_btns)
#else
#define THEME_MSGBOX_STYLES(X)
#endif

// No name may appear in two of these lists, because each one becomes a member of Styles and a
// duplicate would not compile.
#define THEME_DEFAULT_STYLES(X)                                                                                        \
    THEME_BASE_STYLES(X)                                                                                               \
    THEME_BTN_STYLES(X)                                                                                                \
    THEME_SWITCH_STYLES(X)                                                                                             \
    THEME_ARC_STYLES(X)                                                                                                \
    THEME_DROPDOWN_STYLES(X)                                                                                           \
    THEME_TEXTAREA_STYLES(X)                                                                                           \
    THEME_MENU_STYLES(X)                                                                                               \
    THEME_CHART_STYLES(X)                                                                                              \
    THEME_METER_STYLES(X)                                                                                              \
    THEME_TABVIEW_STYLES(X)                                                                                            \
    THEME_LIST_STYLES(X)                                                                                               \
    THEME_MSGBOX_STYLES(X)

struct Styles {
#define THEME_DEFAULT_DECLARE_STYLE(name) lv_style_t name;
    THEME_DEFAULT_STYLES(THEME_DEFAULT_DECLARE_STYLE)
#undef THEME_DEFAULT_DECLARE_STYLE
};

// Calls visit with a pointer to each style in list order, so that setup and release cover the same
// set. The visitor may be a lambda, as in init_styles, or a plain function such as lv_style_reset.
template <typename Visit> void for_each_style(Styles & s, Visit visit)
{
#define THEME_DEFAULT_VISIT_STYLE(name) visit(&s.name);
    THEME_DEFAULT_STYLES(THEME_DEFAULT_VISIT_STYLE)
#undef THEME_DEFAULT_VISIT_STYLE
}

/* The bit of lv_theme_t::flags that says the theme is dark. */
constexpr uint32_t MODE_DARK = 1;

struct Theme {
    lv_theme_t base;
    Styles styles;
    lv_color_t color_scr;
    lv_color_t color_text;
    lv_color_t color_card;
    lv_color_t color_grey;
    lv_coord_t pad_def;
    lv_coord_t pad_small;
    lv_coord_t pad_tiny;
    lv_coord_t radius_def;
    lv_coord_t radius_btn;
    // Styles keep pointers to these descriptors and to the filters below, so they live in the
    // static theme and not on the stack of init_base_styles.
    lv_style_transition_dsc_t trans_delayed;
    lv_style_transition_dsc_t trans_normal;
    lv_color_filter_dsc_t dark_filter;
    lv_color_filter_dsc_t grey_filter;
    // Tells init_styles whether the styles may hold properties to release (true) or have yet to be
    // initialised (false). It starts out false because the theme object has static storage and is
    // zeroed.
    bool inited;
};

// The one instance: a second init, even for another display, overwrites the colours, sizes and
// styles for all objects that use them.
Theme theme;

bool is_dark()
{
    // Reads the flag word itself, so base.flags must be set before the style setup asks for the
    // mode.
    return (theme.base.flags & MODE_DARK) != 0;
}

lv_color_t dark_color_filter_cb(const lv_color_filter_dsc_t * f, lv_color_t c, lv_opa_t opa)
{
    LV_UNUSED(f);
    // opa is the strength set in the style that carries the filter: at 35 of 255 a pressed part is
    // mixed about 14 percent towards black.
    return lv_color_darken(c, opa);
}

/* A disabled part fades towards a grey of the theme's own brightness. */
lv_color_t grey_filter_cb(const lv_color_filter_dsc_t * f, lv_color_t color, lv_opa_t opa)
{
    LV_UNUSED(f);
    lv_color_t grey = is_dark() ? lv_palette_darken(LV_PALETTE_GREY, 2) : lv_palette_lighten(LV_PALETTE_GREY, 2);
    // opa is the share of the first colour, so at LV_OPA_50 a disabled part comes out about half
    // grey and half its own colour. The grey is chosen on each call and thus follows the current
    // mode.
    return lv_color_mix(grey, color, opa);
}

/* A scrollbar that is faint at rest and solid while its object scrolls. */
void add_scrollbar(lv_obj_t * obj)
{
    lv_obj_add_style(obj, &theme.styles.scrollbar, LV_PART_SCROLLBAR);
    lv_obj_add_style(obj, &theme.styles.scrollbar_scrolled, (lv_style_selector_t)LV_PART_SCROLLBAR | LV_STATE_SCROLLED);
}

/* The rings of a part focused by keys and of one being edited. */
void add_focus_outlines(lv_obj_t * obj, lv_style_selector_t part = LV_PART_MAIN)
{
    lv_obj_add_style(obj, &theme.styles.outline_primary, part | LV_STATE_FOCUS_KEY);
    // outline_secondary sets no outline pad, so a part that is focused by keys and edited at once
    // takes the secondary colour but keeps the gap of outline_primary.
    lv_obj_add_style(obj, &theme.styles.outline_secondary, part | LV_STATE_EDITED);
}

// Turns a length meant for a 160 dpi screen into pixels of disp, so that things keep roughly the
// same physical size. At 130 dpi an input of 4 gives 3. The cast brings the result of the macro
// back to lv_coord_t.
lv_coord_t dpx(lv_disp_t * disp, lv_coord_t n)
{
    return (lv_coord_t)_LV_DPX_CALC(lv_disp_get_dpi(disp), n);
}

/* The screen, boxes and buttons, the pressed, disabled and focused looks, and the pieces the
 * value widgets (bars, sliders, switches, arcs) share: a pale track, a primary indicator, a round
 * knob. */
void init_base_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    lv_color_t primary = theme.base.color_primary;

    lv_style_set_bg_opa(&s.scr, LV_OPA_COVER);
    lv_style_set_bg_color(&s.scr, theme.color_scr);
    lv_style_set_text_color(&s.scr, theme.color_text);
    // LVGL inherits text font and colour from the parent, so setting them on the screen reaches
    // the widgets below that have no value of their own. font_normal is the only one of the three
    // theme fonts that these styles read.
    lv_style_set_text_font(&s.scr, theme.base.font_normal);
    lv_style_set_pad_row(&s.scr, theme.pad_small);
    lv_style_set_pad_column(&s.scr, theme.pad_small);

    lv_style_set_bg_color(&s.scrollbar,
                          is_dark() ? lv_palette_darken(LV_PALETTE_GREY, 2) : lv_palette_main(LV_PALETTE_GREY));
    lv_style_set_radius(&s.scrollbar, LV_RADIUS_CIRCLE);
    lv_style_set_pad_right(&s.scrollbar, dpx(disp, 7));
    lv_style_set_pad_top(&s.scrollbar, dpx(disp, 7));
    lv_style_set_pad_bottom(&s.scrollbar, dpx(disp, 7));
    lv_style_set_pad_left(&s.scrollbar, dpx(disp, 7));
    lv_style_set_size(&s.scrollbar, dpx(disp, 5));
    lv_style_set_bg_opa(&s.scrollbar, LV_OPA_40);

    lv_style_set_bg_opa(&s.scrollbar_scrolled, LV_OPA_COVER);

    lv_style_set_radius(&s.card, theme.radius_def);
    lv_style_set_bg_opa(&s.card, LV_OPA_COVER);
    lv_style_set_bg_color(&s.card, theme.color_card);
    lv_style_set_border_color(&s.card, theme.color_grey);
    lv_style_set_border_width(&s.card, dpx(disp, 2));
    // Draws the border after the children, so that a child reaching the edge of the card, such as
    // a list row, does not paint over it. The chart turns this off again through chart_bg.
    lv_style_set_border_post(&s.card, true);
    lv_style_set_text_color(&s.card, theme.color_text);
    lv_style_set_pad_all(&s.card, theme.pad_def);
    lv_style_set_pad_row(&s.card, theme.pad_small);
    lv_style_set_pad_column(&s.card, theme.pad_small);
    lv_style_set_line_color(&s.card, lv_palette_main(LV_PALETTE_GREY));
    lv_style_set_line_width(&s.card, dpx(disp, 1));

    lv_style_set_radius(&s.btn, theme.radius_btn);
    lv_style_set_bg_opa(&s.btn, LV_OPA_COVER);
    lv_style_set_bg_color(&s.btn, primary);
    /* On a dark screen a shadow would not show, so dark buttons have none. */
    if(!is_dark()) {
        lv_style_set_shadow_color(&s.btn, lv_palette_main(LV_PALETTE_GREY));
        lv_style_set_shadow_width(&s.btn, dpx(disp, 3));
        lv_style_set_shadow_opa(&s.btn, LV_OPA_50);
        /* The reference look scales this offset by the DPI twice; at the default 130 dpi its
         * buttons' shadows sit 2 px low, not 3, and programs were laid out against that look. */
        lv_style_set_shadow_ofs_y(&s.btn, dpx(disp, dpx(disp, 4)));
    }
    // White is fixed in both modes because it sits on the primary colour. A style that swaps the
    // background afterwards, such as bg_color_grey on matrix buttons, has to bring its own text
    // colour.
    lv_style_set_text_color(&s.btn, lv_color_white());
    lv_style_set_pad_hor(&s.btn, theme.pad_def);
    lv_style_set_pad_ver(&s.btn, theme.pad_small);

    // The descriptors only name a callback; the strength comes from color_filter_opa in the styles
    // below. Since pressed and disabled change colours by filter and not by value, they work on
    // top of any background, for example that of a checked button in the secondary colour.
    lv_color_filter_dsc_init(&theme.dark_filter, dark_color_filter_cb);
    lv_color_filter_dsc_init(&theme.grey_filter, grey_filter_cb);

    lv_style_set_color_filter_dsc(&s.pressed, &theme.dark_filter);
    lv_style_set_color_filter_opa(&s.pressed, 35);

    lv_style_set_color_filter_dsc(&s.disabled, &theme.grey_filter);
    lv_style_set_color_filter_opa(&s.disabled, LV_OPA_50);

    /* Pressing shows at once-ish; letting go waits a moment so a quick tap is still seen. */
    static const lv_style_prop_t trans_props[] = {
        LV_STYLE_BG_OPA,           LV_STYLE_BG_COLOR,         LV_STYLE_TRANSFORM_WIDTH, LV_STYLE_TRANSFORM_HEIGHT,
        LV_STYLE_TRANSLATE_Y,      LV_STYLE_TRANSLATE_X,      LV_STYLE_TRANSFORM_ZOOM,  LV_STYLE_TRANSFORM_ANGLE,
        LV_STYLE_COLOR_FILTER_OPA, LV_STYLE_COLOR_FILTER_DSC, LV_STYLE_PROP_INV};
    // The descriptor keeps a pointer to trans_props, which is why that array is static;
    // LV_STYLE_PROP_INV ends it, and a property missing from it changes at once. LVGL takes the
    // transition of the state being entered, so the 70 ms delay belongs to the style that widgets
    // put on their resting state.
    lv_style_transition_dsc_init(&theme.trans_delayed, trans_props, lv_anim_path_linear,
                                 LV_THEME_DEFAULT_TRANSITION_TIME, 70, nullptr);
    lv_style_transition_dsc_init(&theme.trans_normal, trans_props, lv_anim_path_linear,
                                 LV_THEME_DEFAULT_TRANSITION_TIME, 0, nullptr);
    lv_style_set_transition(&s.transition_delayed, &theme.trans_delayed);
    lv_style_set_transition(&s.transition_normal, &theme.trans_normal);

    /* Focus from keys shows an outline; pointer focus shows nothing. */
    lv_style_set_outline_color(&s.outline_primary, primary);
    lv_style_set_outline_width(&s.outline_primary, dpx(disp, 3));
    lv_style_set_outline_pad(&s.outline_primary, dpx(disp, 3));
    lv_style_set_outline_opa(&s.outline_primary, LV_OPA_50);

    lv_style_set_outline_color(&s.outline_secondary, theme.base.color_secondary);
    lv_style_set_outline_width(&s.outline_secondary, dpx(disp, 3));
    lv_style_set_outline_opa(&s.outline_secondary, LV_OPA_50);

    lv_style_set_radius(&s.circle, LV_RADIUS_CIRCLE);

    lv_style_set_bg_color(&s.bg_color_primary, primary);
    lv_style_set_text_color(&s.bg_color_primary, lv_color_white());
    lv_style_set_bg_opa(&s.bg_color_primary, LV_OPA_COVER);

    lv_style_set_bg_color(&s.bg_color_primary_muted, primary);
    // With a 20 percent background the area stays close to whatever lies behind it, so the text
    // takes the primary colour where white would be hard to read.
    lv_style_set_text_color(&s.bg_color_primary_muted, primary);
    lv_style_set_bg_opa(&s.bg_color_primary_muted, LV_OPA_20);

    lv_style_set_bg_color(&s.bg_color_grey, theme.color_grey);
    lv_style_set_bg_opa(&s.bg_color_grey, LV_OPA_COVER);
    // Needed where this style lies over btn, whose white text would be lost on the pale grey of
    // the light theme.
    lv_style_set_text_color(&s.bg_color_grey, theme.color_text);

    /* The card's colour: white in the light theme. */
    lv_style_set_bg_color(&s.bg_color_white, theme.color_card);
    lv_style_set_bg_opa(&s.bg_color_white, LV_OPA_COVER);
    lv_style_set_text_color(&s.bg_color_white, theme.color_text);

    lv_style_set_bg_color(&s.knob, primary);
    lv_style_set_bg_opa(&s.knob, LV_OPA_COVER);
    // Padding enlarges a knob beyond the thickness of its track; switch_knob later replaces it
    // with a negative value to shrink the knob.
    lv_style_set_pad_all(&s.knob, dpx(disp, 6));
    lv_style_set_radius(&s.knob, LV_RADIUS_CIRCLE);

    lv_style_set_pad_all(&s.pad_small, theme.pad_small);
    lv_style_set_pad_gap(&s.pad_small, theme.pad_small);
}

/* The looks of one widget: its own styles, and how its parts get them. apply is false when obj is
 * none of the widget's parts. */
struct WidgetLook {
    // Null when a widget gets by with styles set up elsewhere; init_styles tests for that. It runs
    // on each init, after the colours and paddings of the theme are known.
    void (*init)(lv_disp_t * disp);
    // Must add styles only when it returns true, so that a refused object reaches the next look
    // untouched.
    bool (*apply)(lv_obj_t * obj, lv_obj_t * parent);
};

#if LV_USE_DROPDOWN
void init_dropdown_styles(lv_disp_t * disp)
{
    LV_UNUSED(disp);
    Styles & s = theme.styles;
    // Cuts the selection band off at the round corners of the card; without it the square band
    // would stick out at the first and last entry.
    lv_style_set_clip_corner(&s.clip_corner, true);
    // These two use the compile-time LV_DPI_DEF and not the dpi of disp: with 130 they come to 260
    // and 16 pixels on any display. A longer list scrolls, hence the scrollbar in apply_dropdown.
    lv_style_set_max_height(&s.dropdown_list, LV_DPI_DEF * 2);
    lv_style_set_text_line_space(&s.dropdown_list, LV_DPI_DEF / 8);
}

/* A card with small padding; its list shows the chosen entry on a primary band. */
bool apply_dropdown(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(lv_obj_check_type(obj, &lv_dropdown_class)) {
        lv_obj_add_style(obj, &s.card, 0);
        lv_obj_add_style(obj, &s.pad_small, 0);
        lv_obj_add_style(obj, &s.transition_delayed, 0);
        lv_obj_add_style(obj, &s.transition_normal, LV_STATE_PRESSED);
        lv_obj_add_style(obj, &s.pressed, LV_STATE_PRESSED);
        add_focus_outlines(obj);
        lv_obj_add_style(obj, &s.disabled, LV_STATE_DISABLED);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_dropdownlist_class)) {
        lv_obj_add_style(obj, &s.card, 0);
        lv_obj_add_style(obj, &s.clip_corner, 0);
        lv_obj_add_style(obj, &s.dropdown_list, 0);
        add_scrollbar(obj);
        lv_obj_add_style(obj, &s.bg_color_primary, (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_CHECKED);
        lv_obj_add_style(obj, &s.bg_color_primary_muted, (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_PRESSED);
        return true;
    }
    return false;
}
#endif

#if LV_USE_TEXTAREA
void init_textarea_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    /* A bar at the left edge of the letter after the cursor, a little taller than the line. */
    lv_style_set_border_color(&s.ta_cursor, theme.color_text);
    lv_style_set_border_width(&s.ta_cursor, dpx(disp, 2));
    lv_style_set_border_side(&s.ta_cursor, LV_BORDER_SIDE_LEFT);
    lv_style_set_pad_left(&s.ta_cursor, (lv_coord_t)-dpx(disp, 1));
    lv_style_set_pad_top(&s.ta_cursor, dpx(disp, 2));
    lv_style_set_pad_bottom(&s.ta_cursor, dpx(disp, 2));
    lv_style_set_anim_time(&s.ta_cursor, 400);

    lv_style_set_text_color(&s.ta_placeholder,
                            is_dark() ? lv_palette_darken(LV_PALETTE_GREY, 2) : lv_palette_lighten(LV_PALETTE_GREY, 1));
}

bool apply_textarea(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(!lv_obj_check_type(obj, &lv_textarea_class)) return false;
    lv_obj_add_style(obj, &s.card, 0);
    lv_obj_add_style(obj, &s.pad_small, 0);
    add_focus_outlines(obj);
    add_scrollbar(obj);
    lv_obj_add_style(obj, &s.ta_cursor, (lv_style_selector_t)LV_PART_CURSOR | LV_STATE_FOCUSED);
    lv_obj_add_style(obj, &s.ta_placeholder, LV_PART_TEXTAREA_PLACEHOLDER);
    lv_obj_add_style(obj, &s.disabled, LV_STATE_DISABLED);
    return true;
}
#endif

#if LV_USE_MENU
/* The menu fills its frame with flat rows; the sidebar entry whose page is shown is highlighted. */
void init_menu_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    lv_color_t primary = theme.base.color_primary;

    /* No padding, gaps, corners or visible border. */
    lv_style_set_pad_all(&s.menu_bg, 0);
    lv_style_set_pad_gap(&s.menu_bg, 0);
    lv_style_set_radius(&s.menu_bg, 0);
    lv_style_set_clip_corner(&s.menu_bg, true);
    lv_style_set_border_side(&s.menu_bg, LV_BORDER_SIDE_NONE);

    lv_style_set_radius(&s.menu_section, theme.radius_def);
    lv_style_set_clip_corner(&s.menu_section, true);
    lv_style_set_bg_opa(&s.menu_section, LV_OPA_COVER);
    lv_style_set_bg_color(&s.menu_section, theme.color_card);
    lv_style_set_text_color(&s.menu_section, theme.color_text);

    lv_style_set_pad_hor(&s.menu_cont, theme.pad_small);
    lv_style_set_pad_ver(&s.menu_cont, theme.pad_small);
    lv_style_set_pad_gap(&s.menu_cont, theme.pad_small);
    lv_style_set_border_width(&s.menu_cont, dpx(disp, 1));
    lv_style_set_border_opa(&s.menu_cont, LV_OPA_10);
    lv_style_set_border_color(&s.menu_cont, theme.color_grey);
    lv_style_set_border_side(&s.menu_cont, LV_BORDER_SIDE_NONE);

    lv_style_set_bg_color(&s.menu_cont_checked, primary);
    lv_style_set_bg_opa(&s.menu_cont_checked, LV_OPA_20);
    lv_style_set_text_color(&s.menu_cont_checked, primary);
    lv_style_set_radius(&s.menu_cont_checked, theme.radius_def);

    lv_style_set_pad_all(&s.menu_sidebar_cont, 0);
    lv_style_set_pad_gap(&s.menu_sidebar_cont, 0);
    lv_style_set_border_width(&s.menu_sidebar_cont, dpx(disp, 1));
    lv_style_set_border_opa(&s.menu_sidebar_cont, LV_OPA_10);
    lv_style_set_border_color(&s.menu_sidebar_cont, theme.color_text);
    lv_style_set_border_side(&s.menu_sidebar_cont, LV_BORDER_SIDE_RIGHT);

    lv_style_set_pad_all(&s.menu_main_cont, 0);
    lv_style_set_pad_gap(&s.menu_main_cont, 0);

    lv_style_set_pad_hor(&s.menu_header_cont, theme.pad_small);
    lv_style_set_pad_ver(&s.menu_header_cont, theme.pad_tiny);
    lv_style_set_pad_gap(&s.menu_header_cont, theme.pad_small);

    lv_style_set_pad_hor(&s.menu_header_btn, theme.pad_tiny);
    lv_style_set_pad_ver(&s.menu_header_btn, theme.pad_tiny);
    lv_style_set_shadow_opa(&s.menu_header_btn, LV_OPA_TRANSP);
    lv_style_set_bg_opa(&s.menu_header_btn, LV_OPA_TRANSP);
    lv_style_set_text_color(&s.menu_header_btn, theme.color_text);

    lv_style_set_pad_hor(&s.menu_page, 0);
    lv_style_set_pad_gap(&s.menu_page, 0);

    lv_style_set_bg_opa(&s.menu_pressed, LV_OPA_20);
    lv_style_set_bg_color(&s.menu_pressed, lv_palette_main(LV_PALETTE_GREY));

    lv_style_set_bg_opa(&s.menu_separator, LV_OPA_TRANSP);
    lv_style_set_pad_ver(&s.menu_separator, theme.pad_tiny);
}

bool is_menu_header(const lv_obj_t * obj)
{
    // Used twice: apply_menu asks about the object itself, apply_btn about a button's parent to
    // recognise the back button.
    return lv_obj_check_type(obj, &lv_menu_sidebar_header_cont_class) ||
           lv_obj_check_type(obj, &lv_menu_main_header_cont_class);
}

bool apply_menu(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(lv_obj_check_type(obj, &lv_menu_class)) {
        lv_obj_add_style(obj, &s.card, 0);
        lv_obj_add_style(obj, &s.menu_bg, 0);
    }
    else if(lv_obj_check_type(obj, &lv_menu_sidebar_cont_class)) {
        lv_obj_add_style(obj, &s.menu_sidebar_cont, 0);
        add_scrollbar(obj);
    }
    else if(lv_obj_check_type(obj, &lv_menu_main_cont_class)) {
        lv_obj_add_style(obj, &s.menu_main_cont, 0);
        add_scrollbar(obj);
    }
    else if(lv_obj_check_type(obj, &lv_menu_cont_class)) {
        lv_obj_add_style(obj, &s.menu_cont, 0);
        lv_obj_add_style(obj, &s.menu_pressed, LV_STATE_PRESSED);
        lv_obj_add_style(obj, &s.menu_cont_checked, LV_STATE_CHECKED);
        lv_obj_add_style(obj, &s.outline_primary, LV_STATE_FOCUS_KEY);
    }
    else if(is_menu_header(obj)) {
        lv_obj_add_style(obj, &s.menu_header_cont, 0);
    }
    else if(lv_obj_check_type(obj, &lv_menu_page_class)) {
        lv_obj_add_style(obj, &s.menu_page, 0);
        add_scrollbar(obj);
    }
    else if(lv_obj_check_type(obj, &lv_menu_section_class)) {
        lv_obj_add_style(obj, &s.menu_section, 0);
    }
    else if(lv_obj_check_type(obj, &lv_menu_separator_class)) {
        lv_obj_add_style(obj, &s.menu_separator, 0);
    }
    else {
        return false;
    }
    return true;
}
#endif

#if LV_USE_TABVIEW
void init_tabview_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    // Cancels the row and column gaps of the screen style; the tab view gets scr first and this on
    // top.
    lv_style_set_pad_all(&s.pad_zero, 0);
    lv_style_set_pad_row(&s.pad_zero, 0);
    lv_style_set_pad_column(&s.pad_zero, 0);

    lv_style_set_pad_all(&s.pad_normal, theme.pad_def);
    lv_style_set_pad_row(&s.pad_normal, theme.pad_def);
    lv_style_set_pad_column(&s.pad_normal, theme.pad_def);

    /* The active tab is underlined. */
    lv_style_set_border_color(&s.tab_btn, theme.base.color_primary);
    // Scaling before doubling always gives an even width; scaling 4 in one go would give 3 at 130
    // dpi.
    lv_style_set_border_width(&s.tab_btn, (lv_coord_t)(dpx(disp, 2) * 2));
    lv_style_set_border_side(&s.tab_btn, LV_BORDER_SIDE_BOTTOM);
}

/* The tab view, its tab buttons, its content and the tabs' pages. */
bool apply_tabview(lv_obj_t * obj, lv_obj_t * parent)
{
    Styles & s = theme.styles;
    lv_obj_t * grandparent = parent ? lv_obj_get_parent(parent) : nullptr;

    if(lv_obj_check_type(obj, &lv_obj_class) && lv_obj_check_type(parent, &lv_tabview_class)) {
        /* The tab view's content: a bare scroller, the tab view's background shows through. */
        return true;
    }
    if(lv_obj_check_type(obj, &lv_obj_class) && lv_obj_check_type(grandparent, &lv_tabview_class)) {
        lv_obj_add_style(obj, &s.pad_normal, 0);
        add_scrollbar(obj);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_tabview_class)) {
        lv_obj_add_style(obj, &s.scr, 0);
        lv_obj_add_style(obj, &s.pad_zero, 0);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_btnmatrix_class) && lv_obj_check_type(parent, &lv_tabview_class)) {
        lv_obj_add_style(obj, &s.bg_color_white, 0);
        lv_obj_add_style(obj, &s.outline_primary, LV_STATE_FOCUS_KEY);
        lv_obj_add_style(obj, &s.pressed, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_PRESSED);
        lv_obj_add_style(obj, &s.bg_color_primary_muted, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
        lv_obj_add_style(obj, &s.tab_btn, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
        add_focus_outlines(obj, LV_PART_ITEMS);
        return true;
    }
    return false;
}
#endif

#if LV_USE_BTNMATRIX
/* A matrix's buttons: grey buttons, primary when checked, with focus rings. */
void add_btnmatrix_items(lv_obj_t * obj)
{
    Styles & s = theme.styles;
    add_focus_outlines(obj);
    lv_obj_add_style(obj, &s.btn, LV_PART_ITEMS);
    lv_obj_add_style(obj, &s.bg_color_grey, LV_PART_ITEMS);
    lv_obj_add_style(obj, &s.disabled, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_DISABLED);
    lv_obj_add_style(obj, &s.pressed, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_PRESSED);
    lv_obj_add_style(obj, &s.bg_color_primary, (lv_style_selector_t)LV_PART_ITEMS | LV_STATE_CHECKED);
    add_focus_outlines(obj, LV_PART_ITEMS);
}

bool apply_btnmatrix(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    if(!lv_obj_check_type(obj, &lv_btnmatrix_class)) return false;
    lv_obj_add_style(obj, &theme.styles.card, 0);
    add_btnmatrix_items(obj);
    return true;
}
#endif

#if LV_USE_MSGBOX
void init_msgbox_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    lv_style_set_bg_color(&s.msgbox_backdrop, lv_palette_main(LV_PALETTE_GREY));
    lv_style_set_bg_opa(&s.msgbox_backdrop, LV_OPA_50);

    lv_style_set_pad_all(&s.msgbox_btns, dpx(disp, 4));
    lv_style_set_pad_row(&s.msgbox_btns, dpx(disp, 10));
    lv_style_set_pad_column(&s.msgbox_btns, dpx(disp, 10));
}

bool apply_msgbox(lv_obj_t * obj, lv_obj_t * parent)
{
    Styles & s = theme.styles;
    if(lv_obj_check_type(obj, &lv_btnmatrix_class) && lv_obj_check_type(parent, &lv_msgbox_class)) {
        // Unlike apply_btnmatrix this adds no card: the buttons lie on the message box's own card,
        // with a narrow padding around them.
        lv_obj_add_style(obj, &s.msgbox_btns, 0);
        add_btnmatrix_items(obj);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_msgbox_backdrop_class)) {
        lv_obj_add_style(obj, &s.msgbox_backdrop, 0);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_msgbox_class)) {
        lv_obj_add_style(obj, &s.card, 0);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_msgbox_content_class)) {
        add_scrollbar(obj);
        return true;
    }
    return false;
}
#endif

#if LV_USE_LIST
void init_list_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    /* Rows run from border to border; only their content keeps the card's side padding. */
    lv_style_set_pad_hor(&s.list_bg, theme.pad_def);
    // Replaces the card's padding: top and bottom go to 0, so the first and last row touch the
    // border, and the round corners then have to clip them.
    lv_style_set_pad_ver(&s.list_bg, 0);
    lv_style_set_pad_row(&s.list_bg, 0);
    lv_style_set_pad_column(&s.list_bg, 0);
    lv_style_set_clip_corner(&s.list_bg, true);

    lv_style_set_border_width(&s.list_btn, dpx(disp, 1));
    lv_style_set_border_color(&s.list_btn, theme.color_grey);
    lv_style_set_border_side(&s.list_btn, LV_BORDER_SIDE_BOTTOM);
    lv_style_set_pad_all(&s.list_btn, theme.pad_small);
    lv_style_set_pad_column(&s.list_btn, theme.pad_small);

    // transform_width widens what is drawn by this much on each side without changing the layout.
    // pad_def is also the side padding of list_bg, so a grown row covers that padding on both
    // sides.
    lv_style_set_transform_width(&s.list_item_grow, theme.pad_def);
}

bool apply_list(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(lv_obj_check_type(obj, &lv_list_class)) {
        lv_obj_add_style(obj, &s.card, 0);
        lv_obj_add_style(obj, &s.list_bg, 0);
        add_scrollbar(obj);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_list_text_class)) {
        lv_obj_add_style(obj, &s.bg_color_grey, 0);
        // Text rows are grown in every state, as their grey band would otherwise stop short of the
        // sides.
        lv_obj_add_style(obj, &s.list_item_grow, 0);
        return true;
    }
    if(lv_obj_check_type(obj, &lv_list_btn_class)) {
        // At rest a button has the colour of the card, so its fill blends in with the strips
        // beside it. Only a focused or pressed row, which shows a different colour, has to grow.
        lv_obj_add_style(obj, &s.bg_color_white, 0);
        lv_obj_add_style(obj, &s.list_btn, 0);
        lv_obj_add_style(obj, &s.bg_color_primary, LV_STATE_FOCUS_KEY);
        lv_obj_add_style(obj, &s.list_item_grow, LV_STATE_FOCUS_KEY);
        lv_obj_add_style(obj, &s.list_item_grow, LV_STATE_PRESSED);
        lv_obj_add_style(obj, &s.pressed, LV_STATE_PRESSED);
        return true;
    }
    return false;
}
#endif

#if LV_USE_METER
/* The meter's hub: a dot in the text colour over the needles' root. */
void init_meter_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    lv_style_set_radius(&s.meter_indic, LV_RADIUS_CIRCLE);
    lv_style_set_bg_color(&s.meter_indic, theme.color_text);
    lv_style_set_bg_opa(&s.meter_indic, LV_OPA_COVER);
    lv_style_set_size(&s.meter_indic, dpx(disp, 15));
}

bool apply_meter(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    if(!lv_obj_check_type(obj, &lv_meter_class)) return false;
    lv_obj_add_style(obj, &theme.styles.card, 0);
    // circle follows card to replace its radius, which leaves a round dial with the card's fill
    // and border.
    lv_obj_add_style(obj, &theme.styles.circle, 0);
    lv_obj_add_style(obj, &theme.styles.meter_indic, LV_PART_INDICATOR);
    return true;
}
#endif

#if LV_USE_CHART
/* Light division lines, series 2-3 px wide, round markers. */
void init_chart_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    lv_style_set_border_post(&s.chart_bg, false);
    // Gap between the groups of bars of neighbouring points; the pad_column in chart_series is the
    // one between bars of the same point.
    lv_style_set_pad_column(&s.chart_bg, dpx(disp, 10));
    lv_style_set_line_color(&s.chart_bg, theme.color_grey);

    // chart_series also goes on the cursor part, so a change here reaches the chart's cursors as
    // well as its data.
    lv_style_set_line_width(&s.chart_series, dpx(disp, 3));
    lv_style_set_radius(&s.chart_series, dpx(disp, 3));
    lv_style_set_size(&s.chart_series, dpx(disp, 8));
    lv_style_set_pad_column(&s.chart_series, dpx(disp, 2));

    lv_style_set_radius(&s.chart_indic, LV_RADIUS_CIRCLE);
    lv_style_set_size(&s.chart_indic, dpx(disp, 8));
    lv_style_set_bg_color(&s.chart_indic, theme.base.color_primary);
    lv_style_set_bg_opa(&s.chart_indic, LV_OPA_COVER);

    lv_style_set_line_width(&s.chart_ticks, dpx(disp, 1));
    lv_style_set_line_color(&s.chart_ticks, theme.color_text);
    lv_style_set_pad_all(&s.chart_ticks, dpx(disp, 2));
    lv_style_set_text_color(&s.chart_ticks, lv_palette_main(LV_PALETTE_GREY));
}

bool apply_chart(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(!lv_obj_check_type(obj, &lv_chart_class)) return false;
    lv_obj_add_style(obj, &s.card, 0);
    lv_obj_add_style(obj, &s.pad_small, 0);
    // Must come after card and pad_small, because it overrides the card's border order and line
    // colour and the column gap of both.
    lv_obj_add_style(obj, &s.chart_bg, 0);
    add_scrollbar(obj);
    lv_obj_add_style(obj, &s.chart_series, LV_PART_ITEMS);
    lv_obj_add_style(obj, &s.chart_indic, LV_PART_INDICATOR);
    lv_obj_add_style(obj, &s.chart_ticks, LV_PART_TICKS);
    lv_obj_add_style(obj, &s.chart_series, LV_PART_CURSOR);
    return true;
}
#endif

/* A plain object is a card. */
bool apply_plain_obj(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    // lv_obj_check_type compares the exact class. That is why this look can stand before those of
    // buttons and arcs in widget_looks: their classes derive from lv_obj_class and would otherwise
    // end up as cards here.
    if(!lv_obj_check_type(obj, &lv_obj_class)) return false;
    lv_obj_add_style(obj, &theme.styles.card, 0);
    add_scrollbar(obj);
    add_focus_outlines(obj);
    return true;
}

#if LV_USE_BTN
void init_btn_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    // Only the drawn area grows, on each side, so a pressed button does not push its neighbours
    // away. Both properties are listed in trans_props, which makes the growth animated.
    lv_style_set_transform_width(&s.grow, dpx(disp, 3));
    lv_style_set_transform_height(&s.grow, dpx(disp, 3));

    lv_style_set_bg_color(&s.bg_color_secondary, theme.base.color_secondary);
    lv_style_set_text_color(&s.bg_color_secondary, lv_color_white());
}

bool apply_btn(lv_obj_t * obj, lv_obj_t * parent)
{
    Styles & s = theme.styles;
    if(!lv_obj_check_type(obj, &lv_btn_class)) return false;
    lv_obj_add_style(obj, &s.btn, 0);
    lv_obj_add_style(obj, &s.transition_delayed, 0);
    lv_obj_add_style(obj, &s.pressed, LV_STATE_PRESSED);
    lv_obj_add_style(obj, &s.transition_normal, LV_STATE_PRESSED);
    // A configuration constant decides; when it is 0 the style is still set up but not attached to
    // a button.
    if(LV_THEME_DEFAULT_GROW) lv_obj_add_style(obj, &s.grow, LV_STATE_PRESSED);
    add_focus_outlines(obj);
    lv_obj_add_style(obj, &s.bg_color_secondary, LV_STATE_CHECKED);
    lv_obj_add_style(obj, &s.disabled, LV_STATE_DISABLED);
#if LV_USE_MENU
    /* A menu header's back button is a bare symbol. */
    if(is_menu_header(parent)) lv_obj_add_style(obj, &s.menu_header_btn, 0);
#else
    LV_UNUSED(parent);
#endif
    return true;
}
#endif

#if LV_USE_ARC
void init_arc_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    lv_style_set_arc_color(&s.arc_indic, theme.color_grey);
    lv_style_set_arc_width(&s.arc_indic, dpx(disp, 15));
    lv_style_set_arc_rounded(&s.arc_indic, true);

    // Only the colour: the indicator gets arc_indic first for width and round ends and then this
    // on top, so track and indicator share one thickness.
    lv_style_set_arc_color(&s.arc_indic_primary, theme.base.color_primary);
}

bool apply_arc(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(!lv_obj_check_type(obj, &lv_arc_class)) return false;
    lv_obj_add_style(obj, &s.arc_indic, 0);
    lv_obj_add_style(obj, &s.arc_indic, LV_PART_INDICATOR);
    lv_obj_add_style(obj, &s.arc_indic_primary, LV_PART_INDICATOR);
    lv_obj_add_style(obj, &s.knob, LV_PART_KNOB);
    add_focus_outlines(obj);
    return true;
}
#endif

#if LV_USE_SWITCH
void init_switch_styles(lv_disp_t * disp)
{
    Styles & s = theme.styles;
    /* The knob sits inside the track. */
    lv_style_set_pad_all(&s.switch_knob, (lv_coord_t)-dpx(disp, 4));
    // In the dark theme bg_color_white holds the dark card colour, so this true white, added after
    // it, keeps the knob white in both modes.
    lv_style_set_bg_color(&s.switch_knob, lv_color_white());

    lv_style_set_anim_time(&s.anim_fast, 120);
}

bool apply_switch(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    Styles & s = theme.styles;
    if(!lv_obj_check_type(obj, &lv_switch_class)) return false;
    lv_obj_add_style(obj, &s.bg_color_grey, 0);
    lv_obj_add_style(obj, &s.circle, 0);
    lv_obj_add_style(obj, &s.anim_fast, 0);
    lv_obj_add_style(obj, &s.disabled, LV_STATE_DISABLED);
    add_focus_outlines(obj);
    lv_obj_add_style(obj, &s.bg_color_primary, (lv_style_selector_t)LV_PART_INDICATOR | LV_STATE_CHECKED);
    lv_obj_add_style(obj, &s.circle, LV_PART_INDICATOR);
    lv_obj_add_style(obj, &s.disabled, (lv_style_selector_t)LV_PART_INDICATOR | LV_STATE_DISABLED);
    lv_obj_add_style(obj, &s.knob, LV_PART_KNOB);
    lv_obj_add_style(obj, &s.bg_color_white, LV_PART_KNOB);
    lv_obj_add_style(obj, &s.switch_knob, LV_PART_KNOB);
    lv_obj_add_style(obj, &s.disabled, (lv_style_selector_t)LV_PART_KNOB | LV_STATE_DISABLED);
    lv_obj_add_style(obj, &s.transition_normal, (lv_style_selector_t)LV_PART_INDICATOR | LV_STATE_CHECKED);
    lv_obj_add_style(obj, &s.transition_normal, LV_PART_INDICATOR);
    return true;
}
#endif

#if LV_USE_BAR
/* A muted primary track with a primary indicator, both round. */
void add_bar_styles(lv_obj_t * obj)
{
    Styles & s = theme.styles;
    lv_obj_add_style(obj, &s.bg_color_primary_muted, 0);
    lv_obj_add_style(obj, &s.circle, 0);
    add_focus_outlines(obj);
    lv_obj_add_style(obj, &s.bg_color_primary, LV_PART_INDICATOR);
    lv_obj_add_style(obj, &s.circle, LV_PART_INDICATOR);
}

bool apply_bar(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    if(!lv_obj_check_type(obj, &lv_bar_class)) return false;
    add_bar_styles(obj);
    return true;
}
#endif

#if LV_USE_SLIDER
/* A bar with a knob. */
bool apply_slider(lv_obj_t * obj, lv_obj_t * parent)
{
    LV_UNUSED(parent);
    if(!lv_obj_check_type(obj, &lv_slider_class)) return false;
    add_bar_styles(obj);
    // Here the base knob keeps its positive padding and primary colour, so it stands out over the
    // track, the opposite of the switch.
    lv_obj_add_style(obj, &theme.styles.knob, LV_PART_KNOB);
    return true;
}
#endif

/* The first look whose apply takes an object styles it, so special cases come before the general
 * ones: a tab view's plain parts before the plain object, a message box's and a tab view's button
 * matrix before the button matrix. */
constexpr WidgetLook widget_looks[] = {
#if LV_USE_DROPDOWN
    {init_dropdown_styles, apply_dropdown},
#endif
#if LV_USE_TEXTAREA
    {init_textarea_styles, apply_textarea},
#endif
#if LV_USE_MENU
    {init_menu_styles, apply_menu},
#endif
#if LV_USE_TABVIEW
    {init_tabview_styles, apply_tabview},
#endif
#if LV_USE_MSGBOX
    {init_msgbox_styles, apply_msgbox},
#endif
#if LV_USE_BTNMATRIX
    {nullptr, apply_btnmatrix},
#endif
#if LV_USE_LIST
    {init_list_styles, apply_list},
#endif
#if LV_USE_METER
    {init_meter_styles, apply_meter},
#endif
#if LV_USE_CHART
    {init_chart_styles, apply_chart},
#endif
    {nullptr, apply_plain_obj},
#if LV_USE_BTN
    {init_btn_styles, apply_btn},
#endif
#if LV_USE_ARC
    {init_arc_styles, apply_arc},
#endif
#if LV_USE_SWITCH
    {init_switch_styles, apply_switch},
#endif
#if LV_USE_BAR
    {nullptr, apply_bar},
#endif
#if LV_USE_SLIDER
    {nullptr, apply_slider},
#endif
};

void init_styles(lv_disp_t * disp)
{
    /* A repeated init first releases what the previous one set. */
    for_each_style(theme.styles, [](lv_style_t * style) {
        // Reset frees the property memory a style has gathered, while init only clears the struct;
        // calling init on a filled style would lose that memory.
        if(theme.inited) lv_style_reset(style);
        else lv_style_init(style);
    });
    // The order of base and widget setup is free: each function writes only its own styles and
    // reads nothing but the theme's colours, sizes and mode.
    init_base_styles(disp);
    for(const WidgetLook & look : widget_looks) {
        if(look.init) look.init(disp);
    }
}

void apply_cb(lv_theme_t * th, lv_obj_t * obj)
{
    LV_UNUSED(th);
    lv_obj_t * parent = lv_obj_get_parent(obj);
    // Screens have no parent in LVGL. They must be caught before the looks are tried, because a
    // screen made as a plain lv_obj would otherwise become a card with border and round corners.
    if(parent == nullptr) {
        lv_obj_add_style(obj, &theme.styles.scr, 0);
        add_scrollbar(obj);
        return;
    }
    for(const WidgetLook & look : widget_looks) {
        // An object that no look accepts, such as a label, gets no styles and shows the text
        // colour and font it inherits.
        if(look.apply(obj, parent)) return;
    }
}

} // namespace

extern "C" {

void lv_theme_default_deinit(void)
{
    if(!theme.inited) return;
    for_each_style(theme.styles, lv_style_reset);
    // Makes the next init take the lv_style_init branch, and lv_theme_default_get return null
    // until then.
    theme.inited = false;
}

// Fills the one static theme and returns a pointer into it, which the caller must not free. It may
// be called again with other colours or to switch between light and dark; objects already styled
// follow, because the styles change in place.
lv_theme_t * lv_theme_default_init(lv_disp_t * disp, lv_color_t color_primary, lv_color_t color_secondary, bool dark,
                                   const lv_font_t * font)
{
    theme.base.disp = disp;
    theme.base.color_primary = color_primary;
    theme.base.color_secondary = color_secondary;
    theme.base.font_small = font;
    theme.base.font_normal = font;
    theme.base.font_large = font;
    theme.base.apply_cb = apply_cb;
    theme.base.parent = nullptr;
    theme.base.flags = dark ? MODE_DARK : 0;

    if(dark) {
        // In both modes the cards are brighter than the screen behind them: here 0x282B30 on
        // 0x15171A, in the light theme white on a pale grey.
        theme.color_scr = lv_color_hex(0x15171A);
        theme.color_text = lv_palette_lighten(LV_PALETTE_GREY, 5);
        theme.color_card = lv_color_hex(0x282B30);
        theme.color_grey = lv_color_hex(0x2F3237);
    }
    else {
        theme.color_scr = lv_palette_lighten(LV_PALETTE_GREY, 4);
        theme.color_text = lv_palette_darken(LV_PALETTE_GREY, 4);
        theme.color_card = lv_color_white();
        theme.color_grey = lv_palette_lighten(LV_PALETTE_GREY, 2);
    }

    lv_coord_t hor = lv_disp_get_hor_res(disp);
    bool large = hor >= 720;
    // Widths above 320 and below 720 are medium, so 320 is still small and 720 already large; 480
    // gives medium, 800 large.
    bool medium = hor > 320 && !large;
    theme.pad_def = dpx(disp, large ? 24 : medium ? 20 : 12);
    theme.pad_small = dpx(disp, large ? 14 : medium ? 12 : 10);
    theme.pad_tiny = dpx(disp, large ? 8 : medium ? 6 : 2);
    // Small and medium share 8 here, and small displays use 8 for buttons too, so there cards and
    // buttons are equally round.
    theme.radius_def = dpx(disp, large ? 12 : 8);
    /* Buttons round more than cards. */
    theme.radius_btn = dpx(disp, large ? 16 : medium ? 12 : 8);

    init_styles(disp);
    // Set only now, because init_styles reads the old value to choose between init and reset.
    theme.inited = true;
    // Null stands for all styles, so objects created earlier recompute their look; without this
    // they could keep drawing with old values until something else refreshed them.
    if(disp) lv_obj_report_style_change(nullptr);
    return &theme.base;
}

lv_theme_t * lv_theme_default_get(void)
{
    // Null before the first init and after deinit, so the result has to be checked.
    return theme.inited ? &theme.base : nullptr;
}

bool lv_theme_default_is_inited(void)
{
    return theme.inited;
}

} // extern "C"

#endif /* LV_USE_THEME_DEFAULT */
