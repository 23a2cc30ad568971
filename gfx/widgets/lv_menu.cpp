/*
 * Builds a multi-page menu from flex containers: a main column with a header, an optional sidebar
 * column, and a hidden storage object where pages wait while they are not shown. Pages are moved
 * between these areas by changing their parent, so a page keeps its children and state while it is
 * off screen. The history list drives navigation: lv_menu_set_page appends to it and the main back
 * button removes its tail. Both then swap the page, refresh the headers and send
 * LV_EVENT_VALUE_CHANGED, in that order, because the headers read the new depth and page. Click
 * bindings made with lv_menu_set_load_page_event end in lv_menu_set_page too.
 */
#include "lv_menu.h"

#if LV_USE_MENU
#include "lv_widgets_internal.h"
#include "lv_btn.h"
#include "lv_img.h"
#include "lv_label.h"
#include "core/lv_flex.h"
#include "font/lv_symbol_def.h"
#include "misc/lv_mem.h"

#include <cstring>

using lv_widgets::as;

namespace {

// One step of the navigation history, oldest at the head. The node only refers to the page; the
// object tree owns it, so page_destructor has to remove the nodes of a page that is deleted.
struct HistoryNode {
    lv_obj_t * page;
};

/* What a load-page binding needs when its object is clicked. */
struct LoadPage {
    // Neither object is owned or kept alive by the binding, so load_page_event_cb checks both for
    // validity before using them.
    lv_obj_t * menu;
    lv_obj_t * page;
};

// Walks up from the parent, so obj itself is not considered. A page is found whether it sits in
// storage, the main area or the sidebar, since all three are inside the menu; the result is null
// for an object outside any menu.
lv_obj_t * menu_of(const lv_obj_t * obj)
{
    for(lv_obj_t * p = lv_obj_get_parent(obj); p; p = lv_obj_get_parent(p)) {
        if(lv_obj_check_type(p, &lv_menu_class)) return p;
    }
    return nullptr;
}

void show(lv_obj_t * obj, bool visible)
{
    if(obj == nullptr) return;
    if(visible) lv_obj_clear_flag(obj, LV_OBJ_FLAG_HIDDEN);
    else lv_obj_add_flag(obj, LV_OBJ_FLAG_HIDDEN);
}

// The returned text still belongs to the page and is valid only as long as the page lives. Null
// means no page or a page without a title, and the headers then hide their label.
const char * page_title(const lv_obj_t * page)
{
    return page ? as<lv_menu_page_t>(page)->title : nullptr;
}

/* Headers show the page's title and a back button where there is somewhere to go back to, or
 * on the first page when the program asked for one; a header with nothing to show takes no room. */
void refresh_headers(lv_obj_t * obj)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    bool root_btn = menu->mode_root_back_btn == LV_MENU_ROOT_BACK_BTN_ENABLED;

    const char * title = page_title(menu->main_page);
    if(title) lv_label_set_text(menu->main_header_title, title);
    show(menu->main_header_title, title != nullptr);
    // With history A, B the depth is 2 and the button shows. At depth 1 it shows only if the root
    // button is enabled and there is no sidebar; with a sidebar, the root button sits in the
    // sidebar's header instead.
    bool main_back = menu->cur_depth > 1 || (root_btn && menu->sidebar == nullptr && menu->main_page != nullptr);
    show(menu->main_header_back_btn, main_back);
    show(menu->main_header, title != nullptr || main_back);

    if(menu->sidebar) {
        const char * side_title = page_title(menu->sidebar_page);
        if(side_title) lv_label_set_text(menu->sidebar_header_title, side_title);
        show(menu->sidebar_header_title, side_title != nullptr);
        show(menu->sidebar_header_back_btn, root_btn);
        show(menu->sidebar_header, side_title != nullptr || root_btn);
    }
}

// Must run after a page enters the main area: changing the parent appends the page as the last
// child, which would leave a bottom header above it. The flex growth is kept on the page, so each
// newly shown page needs it set again.
void place_header(lv_obj_t * obj)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    // Index -1 means the last child, which puts the header below the page in the column; 0 puts it
    // above.
    lv_obj_move_to_index(menu->main_header, menu->mode_header == LV_MENU_HEADER_BOTTOM_FIXED ? -1 : 0);
    /* A fixed header stays while the page scrolls under it; an unfixed one scrolls with the page. */
    bool fixed = menu->mode_header != LV_MENU_HEADER_TOP_UNFIXED;
    // A growth of 1 gives the page the height the header leaves, so the page scrolls inside
    // itself. With 0 it keeps its own height, and the main area scrolls page and header together.
    if(menu->main_page) lv_obj_set_flex_grow(menu->main_page, fixed ? 1 : 0);
}

/* The depth follows the history's length; handlers may still read the depth before. */
void history_changed(lv_menu_t * menu)
{
    menu->prev_depth = menu->cur_depth;
    menu->cur_depth = (uint8_t)_lv_ll_get_len(&menu->history_ll);
}

// Frees the nodes, not the pages. prev_depth is left alone here; a push that follows sets it to 0,
// since it copies the depth just reset.
void history_clear(lv_menu_t * menu)
{
    _lv_ll_clear(&menu->history_ll);
    menu->cur_depth = 0;
}

void history_push(lv_obj_t * obj, lv_obj_t * page)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    auto * last = static_cast<HistoryNode *>(_lv_ll_get_tail(&menu->history_ll));
    // Showing the page already at the tail adds no step, so back never has to be pressed twice for
    // it. Only the tail is compared: going A, B, A stores three entries and a depth of 3.
    if(last && last->page == page) return;
    auto * node = static_cast<HistoryNode *>(_lv_ll_ins_tail(&menu->history_ll));
    if(node == nullptr) return;
    node->page = page;
    history_changed(menu);
}

/* Moves page into the main area in place of the one shown; history is the caller's. */
void show_main_page(lv_obj_t * obj, lv_obj_t * page)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    if(menu->main_page == page) return;
    // The old page is parked rather than deleted, because the history may still lead back to it.
    if(menu->main_page) lv_obj_set_parent(menu->main_page, menu->storage);
    menu->main_page = page;
    if(page) {
        lv_obj_set_parent(page, menu->main);
        // A page starts at its top each time it is brought in, also when it is reached through the
        // back button.
        lv_obj_scroll_to_y(page, 0, LV_ANIM_OFF);
    }
    place_header(obj);
}

// Runs on the button itself, with the menu as user data. A root button changes nothing here and is
// left to the program's own handlers. Otherwise the tail is dropped and the new tail is shown: A,
// B becomes A, and the depth goes from 2 to 1.
void back_event_cb(lv_event_t * e)
{
    lv_obj_t * obj = static_cast<lv_obj_t *>(lv_event_get_user_data(e));
    lv_obj_t * btn = lv_event_get_current_target(e);
    lv_menu_t * menu = as<lv_menu_t>(obj);
    if(btn != menu->main_header_back_btn && btn != menu->sidebar_header_back_btn) return;
    if(lv_menu_back_btn_is_root(obj, btn)) return;
    auto * last = static_cast<HistoryNode *>(_lv_ll_get_tail(&menu->history_ll));
    if(last == nullptr) return;
    _lv_ll_remove(&menu->history_ll, last);
    lv_mem_free(last);
    history_changed(menu);
    auto * prev = static_cast<HistoryNode *>(_lv_ll_get_tail(&menu->history_ll));
    show_main_page(obj, prev ? prev->page : nullptr);
    refresh_headers(obj);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

/* A header with a bare back arrow and a title, whose clicks reach the menu. */
void build_header(lv_obj_t * obj, lv_obj_t * header, lv_obj_t ** back_btn, lv_obj_t ** title)
{
    lv_obj_set_size(header, LV_PCT(100), LV_SIZE_CONTENT);
    lv_obj_set_flex_flow(header, LV_FLEX_FLOW_ROW);
    lv_obj_set_flex_align(header, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    lv_obj_clear_flag(header, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(header, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_flag(header, LV_OBJ_FLAG_EVENT_BUBBLE);

    lv_obj_t * btn = lv_btn_create(header);
    lv_obj_add_flag(btn, LV_OBJ_FLAG_EVENT_BUBBLE);
    lv_obj_add_event_cb(btn, back_event_cb, LV_EVENT_CLICKED, obj);
    lv_obj_t * arrow = lv_img_create(btn);
    lv_img_set_src(arrow, LV_SYMBOL_LEFT);
    // Button and title start hidden; refresh_headers reveals them once there is a page title or
    // somewhere to go back to.
    lv_obj_add_flag(btn, LV_OBJ_FLAG_HIDDEN);
    *back_btn = btn;

    lv_obj_t * label = lv_label_create(header);
    lv_label_set_text(label, "");
    lv_obj_add_flag(label, LV_OBJ_FLAG_HIDDEN);
    *title = label;
}

// The page and sidebar pointers must be null and the history initialised before the containers are
// built, since refresh_headers at the end reads them. With no page yet, that call hides the whole
// header.
void menu_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_menu_t * menu = as<lv_menu_t>(obj);
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_ROW);

    menu->mode_header = LV_MENU_HEADER_TOP_FIXED;
    menu->mode_root_back_btn = LV_MENU_ROOT_BACK_BTN_DISABLED;
    menu->cur_depth = 0;
    menu->prev_depth = 0;
    menu->sidebar_generated = 0;
    menu->main_page = nullptr;
    menu->sidebar = nullptr;
    menu->sidebar_page = nullptr;
    menu->sidebar_header = nullptr;
    menu->sidebar_header_back_btn = nullptr;
    menu->sidebar_header_title = nullptr;
    menu->selected_tab = nullptr;
    _lv_ll_init(&menu->history_ll, sizeof(HistoryNode));

    // Being hidden, storage takes no place in the menu's flex row, and neither do the pages parked
    // in it.
    menu->storage = lv_obj_create(obj);
    lv_obj_add_flag(menu->storage, LV_OBJ_FLAG_HIDDEN);

    menu->main = lv_widgets::create(&lv_menu_main_cont_class, obj);
    lv_obj_set_height(menu->main, LV_PCT(100));
    lv_obj_set_flex_grow(menu->main, 1);
    lv_obj_set_flex_flow(menu->main, LV_FLEX_FLOW_COLUMN);
    // Together with the same flag on the header and the button, this carries a back click up to
    // the menu, where programs can listen for it.
    lv_obj_add_flag(menu->main, LV_OBJ_FLAG_EVENT_BUBBLE);
    lv_obj_clear_flag(menu->main, LV_OBJ_FLAG_CLICKABLE);

    menu->main_header = lv_widgets::create(&lv_menu_main_header_cont_class, menu->main);
    build_header(obj, menu->main_header, &menu->main_header_back_btn, &menu->main_header_title);
    refresh_headers(obj);
}

void menu_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    // Only the list nodes need freeing here; the pages are children in the object tree.
    _lv_ll_clear(&as<lv_menu_t>(obj)->history_ll);
}

void page_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    as<lv_menu_page_t>(obj)->title = nullptr;
    lv_obj_set_size(obj, LV_PCT(100), LV_SIZE_CONTENT);
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_COLUMN);
    /* Centred across: a child wider than the page overhangs both sides equally. */
    lv_obj_set_flex_align(obj, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
}

/* A page that goes away leaves nothing behind in its menu's history or areas. */
void page_destructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_menu_page_t * page = as<lv_menu_page_t>(obj);
    if(page->title) lv_mem_free(page->title);
    page->title = nullptr;
    lv_obj_t * menu_obj = menu_of(obj);
    if(menu_obj == nullptr) return;
    lv_menu_t * menu = as<lv_menu_t>(menu_obj);
    auto * node = static_cast<HistoryNode *>(_lv_ll_get_head(&menu->history_ll));
    while(node) {
        // The successor is read first because the node may be freed below. The walk goes on after
        // a match, as a page can be in the history more than once.
        auto * next = static_cast<HistoryNode *>(_lv_ll_get_next(&menu->history_ll, node));
        if(node->page == obj) {
            _lv_ll_remove(&menu->history_ll, node);
            lv_mem_free(node);
        }
        node = next;
    }
    // Set directly instead of through history_changed, so prev_depth keeps its value when a page
    // is deleted.
    menu->cur_depth = (uint8_t)_lv_ll_get_len(&menu->history_ll);
    if(menu->main_page == obj) menu->main_page = nullptr;
    if(menu->sidebar_page == obj) menu->sidebar_page = nullptr;
}

void cont_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_set_size(obj, LV_PCT(100), LV_SIZE_CONTENT);
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_ROW);
    lv_obj_set_flex_align(obj, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
}

void section_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_set_size(obj, LV_PCT(100), LV_SIZE_CONTENT);
    lv_obj_set_flex_flow(obj, LV_FLEX_FLOW_COLUMN);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
}

void separator_constructor(const lv_obj_class_t * class_p, lv_obj_t * obj)
{
    LV_UNUSED(class_p);
    lv_obj_set_size(obj, LV_PCT(100), LV_SIZE_CONTENT);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
}

void load_page_event_cb(lv_event_t * e)
{
    auto * bind = static_cast<LoadPage *>(lv_event_get_user_data(e));
    lv_event_code_t code = lv_event_get_code(e);
    if(code == LV_EVENT_DELETE) {
        lv_mem_free(bind);
        return;
    }
    if(code != LV_EVENT_CLICKED) return;
    // The current target is the object the binding was made on, even if the click bubbled up from
    // one of its children.
    lv_obj_t * obj = lv_event_get_current_target(e);
    lv_obj_t * menu_obj = bind->menu;
    /* An object outside the menu may outlive it. */
    if(!lv_obj_is_valid(menu_obj) || !lv_obj_is_valid(bind->page)) return;
    lv_menu_t * menu = as<lv_menu_t>(menu_obj);
    /* An entry of the sidebar starts over: its page becomes the first one. */
    if(menu->sidebar_page && lv_widgets::is_inside(obj, menu->sidebar_page)) {
        if(menu->selected_tab && menu->selected_tab != obj) lv_obj_clear_state(menu->selected_tab, LV_STATE_CHECKED);
        lv_obj_add_state(obj, LV_STATE_CHECKED);
        menu->selected_tab = obj;
        /* The shown page is forgotten too, so the bound one is the only page in the history. */
        history_clear(menu);
    }
    // For a sidebar entry the history is empty by now, so this push gives a depth of 1: with A, B
    // stored, clicking an entry bound to C leaves just C. Elsewhere the page is added as a further
    // step.
    lv_menu_set_page(menu_obj, bind->page);
}

/* Forgets the selected entry when it goes. */
void selected_tab_delete_cb(lv_event_t * e)
{
    lv_obj_t * menu_obj = static_cast<lv_obj_t *>(lv_event_get_user_data(e));
    if(!lv_obj_is_valid(menu_obj)) return;
    lv_menu_t * menu = as<lv_menu_t>(menu_obj);
    if(menu->selected_tab == lv_event_get_current_target(e)) menu->selected_tab = nullptr;
}

} // namespace

extern "C" {

// The instance size has to match lv_menu_t, because the functions here reach their fields by
// viewing the object as that struct.
const lv_obj_class_t lv_menu_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = menu_constructor,
    .destructor_cb = menu_destructor,
    .user_data = nullptr,
    .event_cb = nullptr,
    .width_def = LV_PCT(100),
    .height_def = LV_PCT(100),
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_menu_t),
};

const lv_obj_class_t lv_menu_page_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = page_constructor,
    .destructor_cb = page_destructor,
    .user_data = nullptr,
    .event_cb = nullptr,
    .width_def = LV_PCT(100),
    .height_def = LV_SIZE_CONTENT,
    .editable = LV_OBJ_CLASS_EDITABLE_INHERIT,
    .group_def = LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    .instance_size = sizeof(lv_menu_page_t),
};

const lv_obj_class_t lv_menu_cont_class = lv_widgets::part_class(cont_constructor, LV_PCT(100), LV_SIZE_CONTENT);

const lv_obj_class_t lv_menu_section_class = lv_widgets::part_class(section_constructor, LV_PCT(100), LV_SIZE_CONTENT);

const lv_obj_class_t lv_menu_separator_class =
    lv_widgets::part_class(separator_constructor, LV_PCT(100), LV_SIZE_CONTENT);

// This class and the three after it have no constructor of their own; menu_constructor and
// lv_menu_set_sidebar_page set their layout after creation.
const lv_obj_class_t lv_menu_sidebar_cont_class = lv_widgets::part_class(nullptr, LV_SIZE_CONTENT, LV_SIZE_CONTENT);

const lv_obj_class_t lv_menu_main_cont_class = lv_widgets::part_class(nullptr, LV_SIZE_CONTENT, LV_SIZE_CONTENT);

const lv_obj_class_t lv_menu_sidebar_header_cont_class =
    lv_widgets::part_class(nullptr, LV_SIZE_CONTENT, LV_SIZE_CONTENT);

const lv_obj_class_t lv_menu_main_header_cont_class = lv_widgets::part_class(nullptr, LV_SIZE_CONTENT, LV_SIZE_CONTENT);

lv_obj_t * lv_menu_create(lv_obj_t * parent)
{
    return lv_widgets::create(&lv_menu_class, parent);
}

// The parent must be a menu, otherwise null is returned. The page is created in storage and stays
// invisible until it is set as the main or sidebar page. The title is copied, and page_destructor
// frees the copy.
lv_obj_t * lv_menu_page_create(lv_obj_t * parent, char * title)
{
    if(parent == nullptr || !lv_obj_check_type(parent, &lv_menu_class)) return nullptr;
    lv_obj_t * obj = lv_widgets::create(&lv_menu_page_class, as<lv_menu_t>(parent)->storage);
    if(obj == nullptr) return nullptr;
    if(title) as<lv_menu_page_t>(obj)->title = lv_widgets::copy_text(title);
    return obj;
}

lv_obj_t * lv_menu_cont_create(lv_obj_t * parent)
{
    return lv_widgets::create(&lv_menu_cont_class, parent);
}

lv_obj_t * lv_menu_section_create(lv_obj_t * parent)
{
    return lv_widgets::create(&lv_menu_section_class, parent);
}

lv_obj_t * lv_menu_separator_create(lv_obj_t * parent)
{
    return lv_widgets::create(&lv_menu_separator_class, parent);
}

// A null page empties the history and the main area. The event is sent even if the page was
// already shown, in which case the history stays as it was.
void lv_menu_set_page(lv_obj_t * obj, lv_obj_t * page)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    if(page) history_push(obj, page);
    else history_clear(menu);
    show_main_page(obj, page);
    refresh_headers(obj);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void lv_menu_set_sidebar_page(lv_obj_t * obj, lv_obj_t * page)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    if(menu->sidebar_page == page && (page == nullptr || menu->sidebar)) return;
    // The old page has to leave before the sidebar is deleted further down, or it would be deleted
    // with it.
    if(menu->sidebar_page) lv_obj_set_parent(menu->sidebar_page, menu->storage);
    menu->sidebar_page = page;

    if(page == nullptr) {
        if(menu->sidebar) {
            lv_obj_t * sidebar = menu->sidebar;
            // The pointers are cleared before the deletion, so code that runs during it cannot
            // reach the sidebar's objects through the menu.
            menu->sidebar = nullptr;
            menu->sidebar_header = nullptr;
            menu->sidebar_header_back_btn = nullptr;
            menu->sidebar_header_title = nullptr;
            menu->sidebar_generated = 0;
            lv_obj_del(sidebar);
        }
        refresh_headers(obj);
        return;
    }

    if(menu->sidebar == nullptr) {
        /* The sidebar comes first among the menu's children, so the flex flow decides its side. */
        lv_obj_t * sidebar = lv_widgets::create(&lv_menu_sidebar_cont_class, obj);
        lv_obj_move_to_index(sidebar, 0);
        lv_obj_set_size(sidebar, LV_PCT(30), LV_PCT(100));
        lv_obj_set_flex_flow(sidebar, LV_FLEX_FLOW_COLUMN);
        lv_obj_add_flag(sidebar, LV_OBJ_FLAG_EVENT_BUBBLE);
        lv_obj_clear_flag(sidebar, LV_OBJ_FLAG_CLICKABLE);
        menu->sidebar = sidebar;
        menu->sidebar_header = lv_widgets::create(&lv_menu_sidebar_header_cont_class, sidebar);
        build_header(obj, menu->sidebar_header, &menu->sidebar_header_back_btn, &menu->sidebar_header_title);
        menu->sidebar_generated = 1;
    }
    lv_obj_set_parent(page, menu->sidebar);
    lv_obj_set_flex_grow(page, 1);
    refresh_headers(obj);
}

// Affects the main header only; the sidebar's header keeps its place.
void lv_menu_set_mode_header(lv_obj_t * obj, lv_menu_mode_header_t mode_header)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    if(menu->mode_header == mode_header) return;
    menu->mode_header = mode_header;
    place_header(obj);
}

void lv_menu_set_mode_root_back_btn(lv_obj_t * obj, lv_menu_mode_root_back_btn_t mode_root_back_btn)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    menu->mode_root_back_btn = mode_root_back_btn ? LV_MENU_ROOT_BACK_BTN_ENABLED : LV_MENU_ROOT_BACK_BTN_DISABLED;
    refresh_headers(obj);
}

void lv_menu_set_load_page_event(lv_obj_t * menu, lv_obj_t * obj, lv_obj_t * page)
{
    if(menu == nullptr || obj == nullptr) return;
    // Allocated before the earlier binding is touched, so if memory runs out the object keeps the
    // binding it had.
    auto * bind = static_cast<LoadPage *>(lv_mem_alloc(sizeof(LoadPage)));
    if(bind == nullptr) return;
    bind->menu = menu;
    bind->page = page;
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    /* A binding made again replaces the earlier one. */
    void * old = lv_obj_get_event_user_data(obj, load_page_event_cb);
    if(old) {
        // The callback goes first, since it holds the old binding as its user data.
        lv_obj_remove_event_cb(obj, load_page_event_cb);
        lv_mem_free(old);
    }
    // Listens to all events because the same callback also needs LV_EVENT_DELETE, where it frees
    // the binding.
    lv_obj_add_event_cb(obj, load_page_event_cb, LV_EVENT_ALL, bind);
    // Removing before adding keeps one delete handler per menu when an object is bound again. A
    // handler for a different menu stays, so that menu also forgets the object when it is deleted.
    lv_obj_remove_event_cb_with_user_data(obj, selected_tab_delete_cb, menu);
    lv_obj_add_event_cb(obj, selected_tab_delete_cb, LV_EVENT_DELETE, menu);
}

lv_obj_t * lv_menu_get_cur_main_page(lv_obj_t * obj)
{
    return as<lv_menu_t>(obj)->main_page;
}

lv_obj_t * lv_menu_get_cur_sidebar_page(lv_obj_t * obj)
{
    return as<lv_menu_t>(obj)->sidebar_page;
}

lv_obj_t * lv_menu_get_main_header(lv_obj_t * obj)
{
    return as<lv_menu_t>(obj)->main_header;
}

lv_obj_t * lv_menu_get_main_header_back_btn(lv_obj_t * obj)
{
    return as<lv_menu_t>(obj)->main_header_back_btn;
}

lv_obj_t * lv_menu_get_sidebar_header(lv_obj_t * obj)
{
    return as<lv_menu_t>(obj)->sidebar_header;
}

lv_obj_t * lv_menu_get_sidebar_header_back_btn(lv_obj_t * obj)
{
    return as<lv_menu_t>(obj)->sidebar_header_back_btn;
}

bool lv_menu_back_btn_is_root(lv_obj_t * menu, lv_obj_t * obj)
{
    const lv_menu_t * m = as<lv_menu_t>(menu);
    // Needed before the comparisons: without a sidebar its button pointer is null, and a null obj
    // would match it and count as a root button.
    if(obj == nullptr) return false;
    if(obj == m->sidebar_header_back_btn) return true;
    return obj == m->main_header_back_btn && m->cur_depth <= 1;
}

void lv_menu_clear_history(lv_obj_t * obj)
{
    lv_menu_t * menu = as<lv_menu_t>(obj);
    /* The shown page stays the only entry. */
    auto * last = static_cast<HistoryNode *>(_lv_ll_get_tail(&menu->history_ll));
    // Read before the clear, which frees the node. With A, B, C stored only C remains, the depth
    // becomes 1 and the back button is hidden unless it is enabled as a root button.
    lv_obj_t * keep = last ? last->page : nullptr;
    history_clear(menu);
    if(keep) history_push(obj, keep);
    refresh_headers(obj);
}

} // extern "C"

#endif /* LV_USE_MENU */
