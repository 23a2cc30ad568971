/*
 * Builds a message box out of other widgets and takes it down again. lv_msgbox_create makes the
 * box, then its optional title, close button, content and button row as children, and keeps a
 * pointer to each in lv_msgbox_t, which the getters read back. A box without a parent gets a
 * backdrop on the top layer as its parent, and that parent's class is later the one sign that the
 * box is modal. The close button, the queued close and direct callers all end in lv_msgbox_close.
 */
#include "lv_msgbox.h"

#if LV_USE_MSGBOX
#include "lv_widgets_internal.h"
#include "lv_btn.h"
#include "core/lv_disp.h"
#include "core/lv_flex.h"
#include "font/lv_symbol_def.h"
#include "misc/lv_async.h"

using lv_widgets::as;

namespace {

void backdrop_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    /* Clickable but inert: a touch beside the box ends here and nothing behind it reacts. */
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICK_FOCUSABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_size(obj, LV_PCT(100), LV_PCT(100));
}

// The button must stay a direct child of the box: its parent is taken to be the box and is what
// gets closed.
void close_btn_clicked_cb(lv_event_t * e)
{
    lv_obj_t * btn = lv_event_get_target(e);
    lv_msgbox_close(lv_obj_get_parent(btn));
}

// Nothing in the box records that it is modal; the class of its direct parent tells. A modal box
// therefore has to stay directly inside its backdrop, or closing it would leave the backdrop
// behind.
bool is_modal(const lv_obj_t * mbox)
{
    lv_obj_t * parent = lv_obj_get_parent(mbox);
    return parent != nullptr && lv_obj_check_type(parent, &lv_msgbox_backdrop_class);
}

// Counts entries up to NULL or "", so {"OK", "Cancel", ""} gives 2. A "\n" row break would be
// counted as a button too, hence the rule of one row.
uint32_t count_buttons(const char * btn_txts[])
{
    uint32_t n = 0;
    while(btn_txts[n] != nullptr && btn_txts[n][0] != '\0') n++;
    return n;
}

void async_close_cb(void * mbox)
{
    lv_msgbox_close(static_cast<lv_obj_t *>(mbox));
}

/* A close still queued must not reach a box that is gone. */
void msgbox_event(const lv_obj_class_t * class_p, lv_event_t * e)
{
    LV_UNUSED(class_p);
    if(lv_obj_event_base(&lv_msgbox_class, e) != LV_RES_OK) return;
    if(lv_event_get_code(e) == LV_EVENT_DELETE) lv_async_call_cancel(async_close_cb, lv_event_get_target(e));
}

} // namespace

extern "C" {

const lv_obj_class_t lv_msgbox_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = nullptr,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = msgbox_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_msgbox_t),
};

const lv_obj_class_t lv_msgbox_content_class = lv_widgets::part_class(nullptr, LV_PCT(100), LV_SIZE_CONTENT);

const lv_obj_class_t lv_msgbox_backdrop_class = lv_widgets::part_class(backdrop_constructor, LV_PCT(100), LV_PCT(100));

lv_obj_t * lv_msgbox_create(lv_obj_t * parent, const char * title, const char * txt, const char * btn_txts[],
                            bool add_close_btn)
{
    const bool modal = parent == nullptr;
    if(modal) {
        parent = lv_widgets::create(&lv_msgbox_backdrop_class, lv_layer_top());
        if(parent == nullptr) return nullptr;
    }

    lv_obj_t * obj = lv_widgets::create(&lv_msgbox_class, parent);
    if(obj == nullptr) {
        // The backdrop was made just above and would otherwise stay on the top layer, taking
        // touches with no box to close.
        if(modal) lv_obj_del(parent);
        return nullptr;
    }
    lv_msgbox_t * mbox = as<lv_msgbox_t>(obj);
    // Cleared before any part is made: a part that is not asked for or cannot be created stays
    // null, and its getter returns that null.
    mbox->title = nullptr;
    mbox->close_btn = nullptr;
    mbox->content = nullptr;
    mbox->text = nullptr;
    mbox->btns = nullptr;

    lv_obj_set_size(obj, LV_DPI_DEF * 2, LV_SIZE_CONTENT);
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_ROW_WRAP);
    if(modal) lv_obj_align(obj, LV_ALIGN_CENTER, 0, 0);

    const bool has_title = title != nullptr && title[0] != '\0';
    // A close button with no title still gets an empty label, which grows to fill the row and
    // pushes the button to its far end.
    if(has_title || add_close_btn) {
        mbox->title = lv_label_create(obj);
        if(mbox->title) {
            lv_label_set_text(mbox->title, has_title ? title : "");
            lv_label_set_long_mode(mbox->title, LV_LABEL_LONG_SCROLL_CIRCULAR);
            if(add_close_btn) lv_obj_set_flex_grow(mbox->title, 1);
            else lv_obj_set_width(mbox->title, LV_PCT(100));
        }
    }

    if(add_close_btn) {
        mbox->close_btn = lv_btn_create(obj);
        if(mbox->close_btn) {
            lv_obj_set_ext_click_area(mbox->close_btn, LV_DPX(10));
            lv_obj_add_event_cb(mbox->close_btn, close_btn_clicked_cb, LV_EVENT_CLICKED, nullptr);
            lv_obj_t * label = lv_label_create(mbox->close_btn);
            if(label) {
                lv_label_set_text(label, LV_SYMBOL_CLOSE);
                lv_obj_align(label, LV_ALIGN_CENTER, 0, 0);
            }
            // The button is a square that follows its font: a 16 pixel line with LV_DPX(10) equal
            // to 10 gives 26 by 26.
            const lv_font_t * font = lv_obj_get_style_text_font(mbox->close_btn, LV_PART_MAIN);
            const lv_coord_t size = (lv_coord_t)(lv_font_get_line_height(font) + LV_DPX(10));
            lv_obj_set_size(mbox->close_btn, size, size);
        }
    }

    mbox->content = lv_widgets::create(&lv_msgbox_content_class, obj);
    if(mbox->content) {
        if(txt != nullptr) {
            mbox->text = lv_label_create(mbox->content);
            if(mbox->text) {
                lv_label_set_text(mbox->text, txt);
                lv_label_set_long_mode(mbox->text, LV_LABEL_LONG_WRAP);
                lv_obj_set_width(mbox->text, LV_PCT(100));
            }
        }
    }

    if(btn_txts != nullptr) {
        mbox->btns = lv_btnmatrix_create(obj);
        if(mbox->btns) {
            lv_btnmatrix_set_map(mbox->btns, btn_txts);
            lv_btnmatrix_set_btn_ctrl_all(mbox->btns, LV_BTNMATRIX_CTRL_CLICK_TRIG | LV_BTNMATRIX_CTRL_NO_REPEAT);
            // With LV_DPI_DEF at 130 a button gets 260 / 3 = 86 pixels, so three ask for 258 and
            // four for 344, which the maximum width then cuts down to the box.
            const uint32_t n = count_buttons(btn_txts);
            /* Two thirds of an inch a button, but never wider than the box; one row of keys. */
            lv_obj_set_size(mbox->btns, (lv_coord_t)(n * (2 * LV_DPI_DEF / 3)), LV_DPX(36));
            lv_obj_set_style_max_width(mbox->btns, LV_PCT(100), 0);
            /* A choice reaches handlers on the box. */
            lv_obj_add_flag(mbox->btns, LV_OBJ_FLAG_EVENT_BUBBLE);
        }
    }
    return obj;
}

lv_obj_t * lv_msgbox_get_title(lv_obj_t * obj)
{
    return as<lv_msgbox_t>(obj)->title;
}

lv_obj_t * lv_msgbox_get_close_btn(lv_obj_t * obj)
{
    return as<lv_msgbox_t>(obj)->close_btn;
}

lv_obj_t * lv_msgbox_get_text(lv_obj_t * obj)
{
    return as<lv_msgbox_t>(obj)->text;
}

lv_obj_t * lv_msgbox_get_content(lv_obj_t * obj)
{
    return as<lv_msgbox_t>(obj)->content;
}

lv_obj_t * lv_msgbox_get_btns(lv_obj_t * obj)
{
    return as<lv_msgbox_t>(obj)->btns;
}

// A box made without buttons answers LV_BTNMATRIX_BTN_NONE, the same as one where nothing was
// pressed.
uint16_t lv_msgbox_get_active_btn(lv_obj_t * mbox)
{
    lv_obj_t * btns = as<lv_msgbox_t>(mbox)->btns;
    return btns ? lv_btnmatrix_get_selected_btn(btns) : (uint16_t)LV_BTNMATRIX_BTN_NONE;
}

const char * lv_msgbox_get_active_btn_text(lv_obj_t * mbox)
{
    lv_obj_t * btns = as<lv_msgbox_t>(mbox)->btns;
    if(btns == nullptr) return nullptr;
    return lv_btnmatrix_get_btn_text(btns, lv_btnmatrix_get_selected_btn(btns));
}

void lv_msgbox_close(lv_obj_t * mbox)
{
    if(mbox == nullptr) return;
    // The box is a child of the backdrop, so deleting the backdrop deletes both.
    if(is_modal(mbox)) lv_obj_del(lv_obj_get_parent(mbox));
    else lv_obj_del(mbox);
}

// Only queues the close, so the box is still there on return, for a handler that goes on using it.
// If the box is deleted first, msgbox_event cancels the queued call.
void lv_msgbox_close_async(lv_obj_t * mbox)
{
    if(mbox == nullptr) return;
    lv_async_call(async_close_cb, mbox);
}

} // extern "C"

#endif /* LV_USE_MSGBOX */
