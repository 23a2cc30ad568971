/* The option editors of the options panel, one per option type, and the keypad they share. */
#include "sorvik/gui/lb_demo_gui.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

/* Keys 7 and 11 are the blanks that leave a gap at the right of rows 2 and 3; key 14 is Enter. */
constexpr uint16_t kKeypadGapKeys[] = {7, 11};
constexpr uint16_t kKeypadEnterKey = 14;
/* Grid units per character of an option string written beside the value. */
constexpr int32_t kCharWidth = 28;
/* Four rows of four keys' places. */
constexpr lv_coord_t kKeypadKeysPerSide = 4;
/* Pixels between an editor's controls and what follows them. */
constexpr lv_coord_t kEditorGap = 4;

// Decides whether a value follows its option string directly, as after "--size=", or is set apart,
// as after "-s". An empty string counts as not ending in '='.
bool ends_with_equals(const char * text)
{
    const size_t len = std::strlen(text);
    return len > 0 && text[len - 1] == '=';
}

// The caption starts at x + 40 and the editors put their content at x + 320, so the caption has
// 280 grid units before the two would overlap.
void create_current_value_label(lb_demo_gui_ctx * ctx, lv_obj_t * panel, int32_t x, int32_t y)
{
    const lb_demo_gui_rect rect = {static_cast<int16_t>(x + 40), static_cast<int16_t>(y), 960, 60};
    lb_demo_gui_create_label(ctx, panel, &rect, "Current value: ");
}

/* Where an editor's control stands, in pixels of the panel's content. */
struct control_place {
    lv_coord_t x;
    lv_coord_t y;
    lv_coord_t w;
};

lv_coord_t bottom_of(lv_obj_t * obj)
{
    lv_obj_update_layout(obj);
    return static_cast<lv_coord_t>(lv_obj_get_y(obj) + lv_obj_get_height(obj));
}

/* A control goes where the grid puts it beside its option word, at grid (x, y). Where the panel has
 * no room for it there, it stands at the panel's right edge and the word wraps in the room left of
 * it; when that room would be narrower than the control, the word takes the row's width and the
 * control goes below it. It is never wider than the room right of the word's start. */
control_place place_beside_word(const lb_demo_gui_ctx * ctx, lv_obj_t * panel, lv_obj_t * word, int32_t x, int32_t y,
                                lv_coord_t w)
{
    lv_obj_update_layout(panel);
    const lv_coord_t room = lv_obj_get_content_width(panel);
    control_place place = {lb_demo_gui_scale_x(ctx, x), lb_demo_gui_scale_y(ctx, y), w};
    if(place.x + w <= room) return place;
    const lv_coord_t word_x = word != nullptr ? lv_obj_get_x(word) : place.x;
    const lv_coord_t free_w = static_cast<lv_coord_t>(room - word_x);
    place.w = std::min(w, free_w);
    place.x = static_cast<lv_coord_t>(room - place.w);
    if(word == nullptr) return place;
    lv_label_set_long_mode(word, LV_LABEL_LONG_WRAP);
    if(place.w <= free_w / 2) {
        lv_obj_set_width(word, static_cast<lv_coord_t>(place.x - kEditorGap - word_x));
        lb_demo_gui_fit_height_to_text(word);
        return place;
    }
    lv_obj_set_width(word, free_w);
    lb_demo_gui_fit_height_to_text(word);
    place.x = word_x;
    place.y = static_cast<lv_coord_t>(bottom_of(word) + kEditorGap);
    return place;
}

/* A word (and value) written beside "Current value:" wraps inside the panel rather than run past
 * its side; the row grows by the lines it takes beyond the grid's. */
int32_t fit_word_row(const lb_demo_gui_ctx * ctx, lv_obj_t * panel, lv_obj_t * word, int32_t grid_h)
{
    if(word == nullptr) return grid_h;
    lv_obj_update_layout(panel);
    const lv_coord_t room = static_cast<lv_coord_t>(lv_obj_get_content_width(panel) - lv_obj_get_x(word));
    if(lv_obj_get_width(word) > room) {
        lv_obj_set_width(word, room);
        lb_demo_gui_fit_height_to_text(word);
    }
    return lb_demo_gui_grid_height(ctx, grid_h, static_cast<lv_coord_t>(bottom_of(word) - lv_obj_get_y(word)));
}

/* A value typed or chosen by the user replaces the option's value, and a result made with the old
 * value is no longer the result of these options. False when the value was refused. */
bool store_value(lb_demo_option_info * option, const char * value)
{
    const size_t len = std::strlen(value);
    if(len == 0 || len >= LB_DEMO_TEXT_SIZE) {
        std::fprintf(stderr, "ERROR!! detected illegal length at %s.\n", option->name);
        return false;
    }
    std::memcpy(option->current_value, value, len + 1);
    option->modified |= LB_DEMO_MODIFIED_VALUE;
    lb_demo_bench_discard_result(option->bench);
    return true;
}

/* The dropdown entry of the option's value: the last equal one, or the first entry. */
uint16_t entry_of_current_value(const lb_demo_option_info * option)
{
    uint16_t entry = 0;
    for(uint16_t i = 0; i < LB_DEMO_MAX_VALUES && option->values_list[i] != nullptr; i++) {
        if(std::strcmp(option->values_list[i], option->current_value) == 0) entry = i;
    }
    return entry;
}

/* The keypad and its text area are one editor; a touch on either brings both wholly into view,
 * the keys at the far side or below the panel's edge included. */
void editor_into_view_event_cb(lv_event_t * event)
{
    auto * keypad = static_cast<lv_obj_t *>(lv_event_get_user_data(event));
    auto * textarea = static_cast<lv_obj_t *>(lv_obj_get_event_user_data(keypad, lb_demo_gui_keypad_event_cb));
    lv_obj_scroll_to_view_recursive(keypad, LV_ANIM_OFF);
    /* The field is above the keys, so this keeps the keys in view whenever the two fit together. */
    if(textarea != nullptr) lv_obj_scroll_to_view_recursive(textarea, LV_ANIM_OFF);
}

/* The keypad at the grid's size, or larger where its keys would be smaller than a finger. */
lv_obj_t * create_keypad(lb_demo_gui_ctx * ctx, lv_obj_t * panel, lv_obj_t * textarea)
{
    lv_obj_t * keypad = lv_btnmatrix_create(panel);
    lb_demo_gui_fit_padding(ctx, keypad, LB_DEMO_GUI_THEME_PAD, LB_DEMO_GUI_THEME_PAD_SMALL);
    const lv_coord_t frame =
        static_cast<lv_coord_t>(2 * (lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD) + LB_DEMO_GUI_THEME_BORDER) +
                                (kKeypadKeysPerSide - 1) * lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD_SMALL));
    const lv_coord_t least = static_cast<lv_coord_t>(frame + kKeypadKeysPerSide * LB_DEMO_GUI_MIN_TOUCH);
    lv_obj_set_size(keypad, std::max(lb_demo_gui_scale_x(ctx, 300), least),
                    std::max(lb_demo_gui_scale_y(ctx, 240), least));
    lv_obj_add_event_cb(keypad, lb_demo_gui_keypad_event_cb, LV_EVENT_VALUE_CHANGED, textarea);
    /* Pressing a key must leave the text area focused, so its cursor keeps showing. */
    lv_obj_clear_flag(keypad, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    lv_btnmatrix_set_map(keypad, lb_demo_gui_keypad_map);
    for(uint16_t key : kKeypadGapKeys) {
        lv_btnmatrix_set_btn_ctrl(
            keypad, key, static_cast<lv_btnmatrix_ctrl_t>(LV_BTNMATRIX_CTRL_HIDDEN | LV_BTNMATRIX_CTRL_DISABLED));
    }
    lv_btnmatrix_set_btn_width(keypad, kKeypadEnterKey, 2);
    return keypad;
}

} // namespace

// The option's type is the index, so the order here must match the type numbers: 0 none, 1 label,
// 2 dropdown, and both 3 and 4 the keypad.
const lb_demo_gui_option_editor lb_demo_gui_option_editors[LB_DEMO_GUI_OPTION_EDITOR_COUNT] = {
    lb_demo_gui_option_none,   lb_demo_gui_option_label,  lb_demo_gui_option_dropdown,
    lb_demo_gui_option_keypad, lb_demo_gui_option_keypad,
};

// Each "\n" starts a new row and takes no key number, and the empty string ends the map. The
// button matrix keeps a pointer to this array rather than a copy, so it must outlive every keypad.
// The key handler compares the texts "BS" and "Enter" literally.
const char * lb_demo_gui_keypad_map[] = {
    "7", "8", "9", "BS", "\n", "4", "5", "6", " ", "\n", "1", "2", "3", " ", "\n", "0", ".", "Enter", "",
};

int32_t lb_demo_gui_option_none(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                int32_t y)
{
    create_current_value_label(ctx, panel, x, y);
    const lb_demo_gui_rect rect = {static_cast<int16_t>(x + 320), static_cast<int16_t>(y), 960, 60};
    return fit_word_row(ctx, panel, lb_demo_gui_create_label(ctx, panel, &rect, option->option_str), 60);
}

int32_t lb_demo_gui_option_label(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                 int32_t y)
{
    create_current_value_label(ctx, panel, x, y);
    const lb_demo_gui_rect rect = {static_cast<int16_t>(x + 320), static_cast<int16_t>(y), 960, 60};
    lv_obj_t * word = lb_demo_gui_create_prefixed_label(ctx, panel, &rect, option->option_str, option->current_value,
                                                        !ends_with_equals(option->option_str));
    return fit_word_row(ctx, panel, word, 60);
}

int32_t lb_demo_gui_option_dropdown(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                    int32_t y)
{
    create_current_value_label(ctx, panel, x, y);
    int32_t dx = x + 320;
    lv_obj_t * word = nullptr;
    const int32_t n = static_cast<int32_t>(std::strlen(option->option_str));
    if(n > 0) {
        const lb_demo_gui_rect rect = {static_cast<int16_t>(x + 320), static_cast<int16_t>(y),
                                       static_cast<int16_t>(kCharWidth * n), 60};
        word = lb_demo_gui_create_label(ctx, panel, &rect, option->option_str);
        dx = x + 320 + kCharWidth * n + (ends_with_equals(option->option_str) ? 0 : kCharWidth);
    }

    lv_obj_t * dropdown = lv_dropdown_create(panel);
    lv_dropdown_clear_options(dropdown);
    lv_dropdown_set_symbol(dropdown, nullptr);
    /* An empty choice is an entry of its own, shown as an empty row, so that the entries keep the
     * positions of the values and the value in use is the one shown. The entries are set at once:
     * one by one, an empty first entry would be taken for no entry at all. */
    static char entries[LB_DEMO_MAX_VALUES * LB_DEMO_TEXT_SIZE];
    size_t used = 0;
    int32_t longest = 0;
    lv_coord_t longest_width = 0;
    for(uint16_t i = 0; i < LB_DEMO_MAX_VALUES && option->values_list[i] != nullptr; i++) {
        const char * value = option->values_list[i];
        const size_t len = std::strlen(value);
        if(used + len + 2 > sizeof entries) break;
        if(i > 0) entries[used++] = '\n';
        std::memcpy(entries + used, value, len);
        used += len;
        if(static_cast<int32_t>(len) > longest) longest = static_cast<int32_t>(len);
        longest_width = std::max(longest_width, lb_demo_gui_text_width(ctx, value));
    }
    entries[used] = '\0';
    if(used > 0) lv_dropdown_set_options(dropdown, entries);
    lv_dropdown_set_selected(dropdown, entry_of_current_value(option));

    /* Wide enough for the longest value and its list's padding, tall enough for a finger; the row
     * grows by what the dropdown takes beyond the grid. */
    lb_demo_gui_fit_padding(ctx, dropdown, LB_DEMO_GUI_THEME_PAD_SMALL, LB_DEMO_GUI_THEME_PAD_SMALL);
    const lv_coord_t list_room = static_cast<lv_coord_t>(
        2 * (lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD_SMALL) + LB_DEMO_GUI_THEME_BORDER));
    const lv_coord_t dd_w =
        std::max(lb_demo_gui_scale_x(ctx, 14 * longest + 56), static_cast<lv_coord_t>(longest_width + list_room));
    const lv_coord_t dd_h = std::max(lb_demo_gui_scale_y(ctx, 56), static_cast<lv_coord_t>(LB_DEMO_GUI_MIN_TOUCH));
    const control_place place = place_beside_word(ctx, panel, word, dx, y - 8, dd_w);
    lv_obj_align(dropdown, LV_ALIGN_TOP_LEFT, place.x, place.y);
    lv_obj_set_size(dropdown, place.w, dd_h);
    lv_obj_add_event_cb(dropdown, lb_demo_gui_dropdown_event_cb, LV_EVENT_ALL, option);
    lv_obj_t * list = lv_dropdown_get_list(dropdown);
    /* The list opens as wide as the dropdown, so it pads its entries as the dropdown pads its value. */
    if(list != nullptr) {
        lb_demo_gui_fit_padding(ctx, list, LB_DEMO_GUI_THEME_PAD_SMALL, LB_DEMO_GUI_THEME_PAD_SMALL);
    }
    const lv_coord_t bottom = std::max<lv_coord_t>(static_cast<lv_coord_t>(place.y + dd_h + kEditorGap),
                                                   word != nullptr ? bottom_of(word) : 0);
    return lb_demo_gui_grid_height(ctx, 72, static_cast<lv_coord_t>(bottom - lb_demo_gui_scale_y(ctx, y)));
}

int32_t lb_demo_gui_option_keypad(lb_demo_gui_ctx * ctx, lb_demo_option_info * option, lv_obj_t * panel, int32_t x,
                                  int32_t y)
{
    create_current_value_label(ctx, panel, x, y);
    const int32_t n = static_cast<int32_t>(std::strlen(option->option_str));
    const int32_t w = kCharWidth * n < 960 ? kCharWidth * n : 960;
    const lb_demo_gui_rect rect = {static_cast<int16_t>(x + 320), static_cast<int16_t>(y), static_cast<int16_t>(w), 60};
    lv_obj_t * word = lb_demo_gui_create_label(ctx, panel, &rect, option->option_str);

    lv_obj_update_layout(panel);
    const lv_coord_t room = lv_obj_get_content_width(panel);
    const lv_coord_t field_x = lb_demo_gui_scale_x(ctx, x + 320 + w);

    lv_obj_t * textarea = lv_textarea_create(panel);
    lv_textarea_set_one_line(textarea, true);
    lv_textarea_set_max_length(textarea, LB_DEMO_TEXT_SIZE - 1);
    lv_textarea_set_text(textarea, option->current_value);
    lv_obj_add_state(textarea, LV_STATE_FOCUSED);
    lb_demo_gui_fit_padding(ctx, textarea, LB_DEMO_GUI_THEME_PAD_SMALL, LB_DEMO_GUI_THEME_PAD_SMALL);
    lv_obj_add_event_cb(textarea, lb_demo_gui_textarea_ready_event_cb, LV_EVENT_READY, option);
    lv_obj_t * keypad = create_keypad(ctx, panel, textarea);
    lv_obj_update_layout(keypad);
    const lv_coord_t keypad_w = lv_obj_get_width(keypad);

    /* The default width, as far as the panel has room for it, but not narrowed below the keys
     * under it: where the word leaves less, the field moves as a dropdown does. */
    lv_obj_update_layout(textarea);
    const lv_coord_t default_w = lv_obj_get_width(textarea);
    const lv_coord_t field_w =
        field_x + default_w <= room ? default_w : std::max(keypad_w, static_cast<lv_coord_t>(room - field_x));
    const control_place field = place_beside_word(ctx, panel, word, x + 320 + w, y - 8, field_w);
    lv_obj_align(textarea, LV_ALIGN_TOP_LEFT, field.x, field.y);
    lv_obj_set_width(textarea, field.w);
    /* The keys and the hint keep their places under the field. */
    const lv_coord_t shift = static_cast<lv_coord_t>(field.y - lb_demo_gui_scale_y(ctx, y - 8));

    const lb_demo_gui_rect hint_rect = {static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 104), 300, 240};
    const lv_coord_t keypad_y = static_cast<lv_coord_t>(lb_demo_gui_scale_y(ctx, y + 64) + shift);
    /* Beside the hint and under the text area, but inside the panel even for a long option string. */
    const lv_coord_t hint_right = lb_demo_gui_scale_x(ctx, hint_rect.x + hint_rect.w);
    const lv_coord_t keypad_x = std::max(hint_right, std::min(field.x, static_cast<lv_coord_t>(room - keypad_w)));
    lv_obj_align(keypad, LV_ALIGN_TOP_LEFT, keypad_x, keypad_y);
    lv_obj_add_event_cb(keypad, editor_into_view_event_cb, LV_EVENT_CLICKED, keypad);
    lv_obj_add_event_cb(textarea, editor_into_view_event_cb, LV_EVENT_CLICKED, keypad);

    lv_obj_t * hint = lb_demo_gui_create_label(
        ctx, panel, &hint_rect, "Press enter key after the value is changed.\nEmpty value cannot be set.");
    if(hint != nullptr) {
        lv_obj_set_y(hint, static_cast<lv_coord_t>(lb_demo_gui_scale_y(ctx, hint_rect.y) + shift));
        lb_demo_gui_fit_height_to_text(hint);
    }
    /* The grid puts the help text right under the keypad. */
    const lv_coord_t keypad_bottom =
        static_cast<lv_coord_t>(keypad_y - lb_demo_gui_scale_y(ctx, y) + lv_obj_get_height(keypad));
    return lb_demo_gui_grid_height(ctx, 304, keypad_bottom);
}

// Keys edit only the text area; the option keeps its old value until Enter sends the ready event,
// which leads to store_value through the text area's own handler.
void lb_demo_gui_keypad_event_cb(lv_event_t * event)
{
    lv_obj_t * keypad = lv_event_get_target(event);
    auto * textarea = static_cast<lv_obj_t *>(lv_event_get_user_data(event));
    const char * key = lv_btnmatrix_get_btn_text(keypad, lv_btnmatrix_get_selected_btn(keypad));
    if(key == nullptr) return;
    if(std::strcmp(key, "BS") == 0) {
        lv_textarea_del_char(textarea);
    }
    else if(std::strcmp(key, "Enter") == 0) {
        lv_event_send(textarea, LV_EVENT_READY, nullptr);
    }
    else {
        lv_textarea_add_text(textarea, key);
    }
}

void lb_demo_gui_textarea_ready_event_cb(lv_event_t * event)
{
    auto * option = static_cast<lb_demo_option_info *>(lv_event_get_user_data(event));
    store_value(option, lv_textarea_get_text(lv_event_get_target(event)));
}

void lb_demo_gui_dropdown_event_cb(lv_event_t * event)
{
    /* The list opens as wide as the dropdown, so it pads its entries as the dropdown pads its value. */
    const lb_demo_gui_ctx * ctx = lb_demo_gui_context();
    lv_obj_t * list = lv_dropdown_get_list(lv_event_get_target(event));
    if(lv_event_get_code(event) == LV_EVENT_READY && ctx != nullptr && list != nullptr) {
        const lv_coord_t placed_by = lv_obj_get_style_pad_left(list, LV_PART_MAIN);
        lb_demo_gui_fit_padding(ctx, list, LB_DEMO_GUI_THEME_PAD_SMALL, LB_DEMO_GUI_THEME_PAD_SMALL);
        /* A list that first exists when it opens was sized and filled by the theme's padding:
         * opened again, it is laid out by its own. */
        if(lv_obj_get_style_pad_left(list, LV_PART_MAIN) != placed_by) lv_dropdown_open(lv_event_get_target(event));
    }
    if(lv_event_get_code(event) != LV_EVENT_VALUE_CHANGED) return;
    auto * option = static_cast<lb_demo_option_info *>(lv_event_get_user_data(event));
    lv_obj_t * dropdown = lv_event_get_target(event);
    char value[LB_DEMO_TEXT_SIZE + 1];
    lv_dropdown_get_selected_str(dropdown, value, sizeof value);
    /* A refused choice (the empty one) must not stay shown while the old value is used. */
    if(!store_value(option, value)) lv_dropdown_set_selected(dropdown, entry_of_current_value(option));
}
