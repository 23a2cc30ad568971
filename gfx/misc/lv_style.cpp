/*
 * Stores a style as a growable array of (property, value) pairs and answers look-ups with a linear
 * search. Setting and removing properties keep the has_group mask in step with the array, so
 * lv_style_get_prop can turn away many misses without searching. Changes to styles and newly
 * registered properties advance a shared epoch, which marks remembered look-ups as stale. Flags
 * and defaults depend on the property id alone: switches serve the built-in ids and a table holds
 * the flags of registered ones.
 */
#include "lv_style.h"
#include "lv_mem.h"
#include "lv_style_epoch.h"

#include <cstdlib>
#include <cstring>

#if LV_FONT_MONTSERRAT_14
/* The default font is built in the font layer above this one; a style only needs its address. */
extern "C" const lv_font_t lv_font_montserrat_14;
#endif

namespace {

constexpr uint8_t kInherit = LV_STYLE_PROP_INHERIT;
constexpr uint8_t kExtDraw = LV_STYLE_PROP_EXT_DRAW;
constexpr uint8_t kLayout = LV_STYLE_PROP_LAYOUT_REFR;
constexpr uint8_t kParentLayout = LV_STYLE_PROP_PARENT_LAYOUT_REFR;

/* Custom properties (flex and friends) get ids after the built-in ones. */
constexpr int kMaxCustomProps = 64;
// Slot 0 belongs to id 112, the first after the built-in range, and slot 63 to id 175.
uint8_t custom_prop_flags[kMaxCustomProps];
lv_style_prop_t custom_prop_cnt = 0;

// An id without a case gets 0, so a new built-in property that is inherited, affects layout or
// draws outside its object needs an entry here.
uint8_t built_in_flags(lv_style_prop_t prop)
{
    switch(prop) {
        case LV_STYLE_WIDTH:
        case LV_STYLE_MIN_WIDTH:
        case LV_STYLE_MAX_WIDTH:
        case LV_STYLE_HEIGHT:
        case LV_STYLE_MIN_HEIGHT:
        case LV_STYLE_MAX_HEIGHT:
        case LV_STYLE_X:
        case LV_STYLE_Y:
        case LV_STYLE_ALIGN:
        case LV_STYLE_PAD_TOP:
        case LV_STYLE_PAD_BOTTOM:
        case LV_STYLE_PAD_LEFT:
        case LV_STYLE_PAD_RIGHT:
        case LV_STYLE_PAD_ROW:
        case LV_STYLE_PAD_COLUMN:
        case LV_STYLE_LAYOUT:
            return kLayout;
        case LV_STYLE_TRANSLATE_X:
        case LV_STYLE_TRANSLATE_Y:
            return kLayout | kParentLayout;
        case LV_STYLE_TRANSFORM_WIDTH:
        case LV_STYLE_TRANSFORM_HEIGHT:
        case LV_STYLE_TRANSFORM_ZOOM:
        case LV_STYLE_TRANSFORM_ANGLE:
        case LV_STYLE_OUTLINE_WIDTH:
        case LV_STYLE_OUTLINE_PAD:
        case LV_STYLE_OUTLINE_OPA:
        case LV_STYLE_SHADOW_WIDTH:
        case LV_STYLE_SHADOW_OFS_X:
        case LV_STYLE_SHADOW_OFS_Y:
        case LV_STYLE_SHADOW_SPREAD:
        case LV_STYLE_SHADOW_OPA:
            return kExtDraw;
        case LV_STYLE_TEXT_COLOR:
        case LV_STYLE_TEXT_OPA:
        case LV_STYLE_TEXT_DECOR:
        /* A pressed or disabled button darkens or greys its label through its own filter. */
        case LV_STYLE_COLOR_FILTER_DSC:
        case LV_STYLE_COLOR_FILTER_OPA:
            return kInherit;
        case LV_STYLE_TEXT_FONT:
        case LV_STYLE_TEXT_LETTER_SPACE:
        case LV_STYLE_TEXT_LINE_SPACE:
        case LV_STYLE_TEXT_ALIGN:
        case LV_STYLE_BASE_DIR:
            return kInherit | kLayout;
        case LV_STYLE_BORDER_WIDTH:
            return kLayout;
        default:
            return 0;
    }
}

} // namespace

namespace lv_style_epoch {

// Steps over 0 when the counter wraps, so a call never leaves the epoch at 0.
void advance()
{
    if(++detail::current == 0) detail::current = 1;
}

} // namespace lv_style_epoch

extern "C" {

void lv_style_init(lv_style_t * style)
{
    // lv_style_reset relies on this advance and makes none of its own.
    lv_style_epoch::advance();
    std::memset(style, 0, sizeof(*style));
    style->sentinel = LV_STYLE_SENTINEL_VALUE;
}

void lv_style_reset(lv_style_t * style)
{
    // The array is freed first because lv_style_init clears the only pointer to it. A style
    // without properties passes NULL, which lv_mem_free ignores.
    lv_mem_free(style->props);
    lv_style_init(style);
}

lv_style_prop_t lv_style_register_prop(uint8_t flag)
{
    if(custom_prop_cnt >= kMaxCustomProps) return LV_STYLE_PROP_INV;
    lv_style_epoch::advance();
    custom_prop_flags[custom_prop_cnt] = flag;
    custom_prop_cnt++;
    // The count is already raised here, so the first registration returns 111 + 1 = 112.
    return (lv_style_prop_t)(_LV_STYLE_LAST_BUILT_IN_PROP + custom_prop_cnt);
}

lv_style_prop_t lv_style_get_num_custom_props(void)
{
    return custom_prop_cnt;
}

bool lv_style_remove_prop(lv_style_t * style, lv_style_prop_t prop)
{
    for(uint32_t i = 0; i < style->prop_cnt; i++) {
        if(style->props[i].prop != prop) continue;
        lv_style_epoch::advance();
        // Closes the gap and keeps the order: with 5 entries and i = 2, entries 3 and 4 move down
        // by one. For the last entry the length is 0.
        std::memmove(&style->props[i], &style->props[i + 1], (style->prop_cnt - i - 1) * sizeof(style->props[0]));
        style->prop_cnt--;
        // Another property may share the removed one's group bit, so the mask is rebuilt from what
        // remains instead of clearing that bit.
        style->has_group = 0;
        for(uint32_t j = 0; j < style->prop_cnt; j++) style->has_group |= lv_style_prop_group_bit(style->props[j].prop);
        // Clearing props with the free lets the next lv_style_set_prop start a new array and keeps
        // lv_style_reset from freeing this one again.
        if(style->prop_cnt == 0) {
            lv_mem_free(style->props);
            style->props = nullptr;
        }
        return true;
    }
    return false;
}

void lv_style_set_prop(lv_style_t * style, lv_style_prop_t prop, lv_style_value_t value)
{
    if(prop == LV_STYLE_PROP_INV) return;
    // Overwriting a match in place keeps each property in the array at most once, which lets
    // look-ups and removal stop at the first hit.
    for(uint32_t i = 0; i < style->prop_cnt; i++) {
        if(style->props[i].prop == prop) {
            /* the same value again (a timer restating a colour) leaves remembered look-ups be */
            if(std::memcmp(&style->props[i].value, &value, sizeof value) == 0) return;
            lv_style_epoch::advance();
            style->props[i].value = value;
            return;
        }
    }
    // A 256th entry would wrap the 8-bit prop_cnt to 0. Properties already present were handled
    // above, so a full style can still be updated.
    if(style->prop_cnt == UINT8_MAX) return;
    lv_style_epoch::advance();
    // With props NULL this is a plain allocation. The result gets its own pointer because a
    // refused request leaves the old array valid, and the style then keeps its previous
    // properties.
    auto * grown = static_cast<lv_style_const_prop_t *>(
        lv_mem_realloc(style->props, (style->prop_cnt + 1) * sizeof(lv_style_const_prop_t)));
    if(grown == nullptr) return;
    style->props = grown;
    style->props[style->prop_cnt].prop = prop;
    style->props[style->prop_cnt].value = value;
    style->prop_cnt++;
    style->has_group |= lv_style_prop_group_bit(prop);
    style->sentinel = LV_STYLE_SENTINEL_VALUE;
}

lv_style_res_t lv_style_get_prop(const lv_style_t * style, lv_style_prop_t prop, lv_style_value_t * value)
{
    // A clear bit proves the property absent; a set bit only says that something in its group is
    // present, so the search still has to run.
    if((style->has_group & lv_style_prop_group_bit(prop)) == 0) return LV_STYLE_RES_NOT_FOUND;
    for(uint32_t i = 0; i < style->prop_cnt; i++) {
        if(style->props[i].prop == prop) {
            *value = style->props[i].value;
            return LV_STYLE_RES_FOUND;
        }
    }
    return LV_STYLE_RES_NOT_FOUND;
}

bool lv_style_is_empty(const lv_style_t * style)
{
    return style->prop_cnt == 0;
}

lv_style_value_t lv_style_prop_get_default(lv_style_prop_t prop)
{
    lv_style_value_t value;
    // Clearing the pointer first makes properties without a case read as 0 or NULL.
    value.ptr = nullptr;
    switch(prop) {
        case LV_STYLE_TRANSFORM_ZOOM:
            value.num = LV_IMG_ZOOM_NONE;
            break;
        case LV_STYLE_BG_COLOR:
            value.color = lv_color_white();
            break;
        case LV_STYLE_BG_GRAD_COLOR:
        case LV_STYLE_BORDER_COLOR:
        case LV_STYLE_SHADOW_COLOR:
        case LV_STYLE_OUTLINE_COLOR:
        case LV_STYLE_ARC_COLOR:
        case LV_STYLE_LINE_COLOR:
        case LV_STYLE_TEXT_COLOR:
        case LV_STYLE_IMG_RECOLOR:
        case LV_STYLE_BG_IMG_RECOLOR:
            value.color = lv_color_black();
            break;
        // LV_STYLE_BG_OPA and the recolour opacities are not in this group, so they default to 0
        // instead of full cover.
        case LV_STYLE_OPA:
        case LV_STYLE_BORDER_OPA:
        case LV_STYLE_TEXT_OPA:
        case LV_STYLE_IMG_OPA:
        case LV_STYLE_BG_IMG_OPA:
        case LV_STYLE_OUTLINE_OPA:
        case LV_STYLE_SHADOW_OPA:
        case LV_STYLE_LINE_OPA:
        case LV_STYLE_ARC_OPA:
            value.num = LV_OPA_COVER;
            break;
        case LV_STYLE_BG_GRAD_STOP:
            value.num = 255;
            break;
        case LV_STYLE_BORDER_SIDE:
            value.num = LV_BORDER_SIDE_FULL;
            break;
        case LV_STYLE_TEXT_FONT:
            value.ptr = LV_FONT_DEFAULT;
            break;
        case LV_STYLE_MAX_WIDTH:
        case LV_STYLE_MAX_HEIGHT:
            value.num = LV_COORD_MAX;
            break;
        default:
            break;
    }
    return value;
}

uint8_t lv_style_prop_get_flags(lv_style_prop_t prop)
{
    if(prop > _LV_STYLE_LAST_BUILT_IN_PROP) {
        // Id 112 gives index 0. An id that was not registered, LV_STYLE_PROP_ANY included, gives
        // an index at or above the count and gets no flags.
        uint32_t idx = prop - _LV_STYLE_LAST_BUILT_IN_PROP - 1;
        return idx < custom_prop_cnt ? custom_prop_flags[idx] : 0;
    }
    return built_in_flags(prop);
}

bool lv_style_prop_is_inherited(lv_style_prop_t prop)
{
    return (lv_style_prop_get_flags(prop) & LV_STYLE_PROP_INHERIT) != 0;
}

void lv_style_transition_dsc_init(lv_style_transition_dsc_t * tr, const lv_style_prop_t props[],
                                  lv_anim_path_cb_t path_cb, uint32_t time, uint32_t delay, void * user_data)
{
    std::memset(tr, 0, sizeof(*tr));
    tr->props = props;
    tr->path_xcb = path_cb;
    tr->time = time;
    tr->delay = delay;
    tr->user_data = user_data;
}

void lv_color_filter_dsc_init(lv_color_filter_dsc_t * dsc, lv_color_filter_cb_t cb)
{
    dsc->filter_cb = cb;
    dsc->user_data = nullptr;
}

} // extern "C"
