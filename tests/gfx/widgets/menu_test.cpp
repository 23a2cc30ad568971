/*
 * Drives menu widgets with taps and program-sent clicks, and checks which page is shown, where the
 * parts lie and how the back buttons behave. build_panel makes a menu with a sidebar whose three
 * entries load three pages; the tests of page history, header modes and lifetime build their own
 * menus without a sidebar. tap presses the centre of an object, and shown decides whether an
 * object counts as visible. Positions are read straight from coords, which are only current after
 * a layout, so layouts are forced before they are compared.
 */
#include "orvane_test/gfx_harness.h"

#include <gtest/gtest.h>

namespace {

using gfx_test::Harness;

// The press goes to whatever lies at the object's centre, so that point must be on the display and
// not covered. Layout runs first because a page change moves objects, and time runs after both the
// press and the release so that the input gets handled.
void tap(Harness & h, lv_obj_t * obj)
{
    lv_obj_update_layout(h.scr());
    lv_coord_t x = (lv_coord_t)((obj->coords.x1 + obj->coords.x2) / 2);
    lv_coord_t y = (lv_coord_t)((obj->coords.y1 + obj->coords.y2) / 2);
    h.press(x, y);
    h.run(20);
    h.release();
    h.run(20);
}

// An object is hidden when it or an ancestor carries the hidden flag, hence the walk up to the
// screen. Zero size also counts as not shown. Being scrolled out of view or covered is not
// noticed.
bool shown(lv_obj_t * obj)
{
    lv_obj_update_layout(obj);
    for(lv_obj_t * o = obj; o; o = lv_obj_get_parent(o)) {
        if(lv_obj_has_flag(o, LV_OBJ_FLAG_HIDDEN)) return false;
    }
    return lv_obj_get_width(obj) > 0 && lv_obj_get_height(obj) > 0;
}

// The user data must be an int that lives as long as events can arrive.
void count(lv_event_t * e)
{
    ++*static_cast<int *>(lv_event_get_user_data(e));
}

/* A menu like a control panel's: a sidebar of entries, each bound to a content page. */
struct Panel {
    lv_obj_t * menu;
    lv_obj_t * sidebar_page;
    lv_obj_t * pages[3];
    // entries[i] is bound to pages[i].
    lv_obj_t * entries[3];
};

Panel build_panel(Harness & h, bool titled)
{
    // Static, so the titles stay valid after this function returns, whatever the menu keeps of
    // them.
    static char side_title[] = "Settings";
    static char titles[3][8] = {"One", "Two", "Three"};
    Panel p;
    p.menu = lv_menu_create(h.scr());
    lv_menu_set_mode_root_back_btn(p.menu, LV_MENU_ROOT_BACK_BTN_ENABLED);
    p.sidebar_page = lv_menu_page_create(p.menu, titled ? side_title : nullptr);
    // This section stays empty; the loop gives each entry a section of its own.
    lv_menu_section_create(p.sidebar_page);
    lv_menu_set_sidebar_page(p.menu, p.sidebar_page);
    for(int i = 0; i < 3; i++) {
        p.pages[i] = lv_menu_page_create(p.menu, titled ? titles[i] : nullptr);
        lv_label_set_text(lv_label_create(lv_menu_cont_create(p.pages[i])), titles[i]);
        lv_obj_t * section = lv_menu_section_create(p.sidebar_page);
        p.entries[i] = lv_menu_cont_create(section);
        lv_label_set_text(lv_label_create(p.entries[i]), titles[i]);
        // From here on a click on the entry, tapped or sent, loads its page into the main area.
        lv_menu_set_load_page_event(p.menu, p.entries[i], p.pages[i]);
    }
    return p;
}

TEST(Menu, ATapOnASidebarEntryShowsItsPageInTheMainArea)
{
    Harness h(800, 480);
    Panel p = build_panel(h, true);
    lv_menu_t * menu = reinterpret_cast<lv_menu_t *>(p.menu);
    // Setting a sidebar page does not choose a main page; the main area is empty until an entry is
    // clicked.
    EXPECT_EQ(lv_menu_get_cur_main_page(p.menu), nullptr);

    /* A click sent by the program counts like a tap. */
    lv_event_send(p.entries[0], LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(lv_menu_get_cur_main_page(p.menu), p.pages[0]);
    EXPECT_TRUE(shown(p.pages[0]));

    tap(h, p.entries[2]);
    EXPECT_EQ(lv_menu_get_cur_main_page(p.menu), p.pages[2]);
    EXPECT_TRUE(shown(p.pages[2]));
    // The replaced page still exists and can be shown again, but it has to leave the visible tree.
    EXPECT_FALSE(shown(p.pages[0]));
    // Showing a page makes it a child of the main area.
    EXPECT_EQ(lv_obj_get_parent(p.pages[2]), menu->main);
    EXPECT_EQ(lv_menu_get_cur_sidebar_page(p.menu), p.sidebar_page);
    /* The main area is beside the sidebar, not under it. */
    lv_obj_update_layout(p.menu);
    EXPECT_GE(p.pages[2]->coords.x1, menu->sidebar->coords.x2);
    /* Only the entry of the shown page is checked. */
    EXPECT_TRUE(lv_obj_has_state(p.entries[2], LV_STATE_CHECKED));
    EXPECT_FALSE(lv_obj_has_state(p.entries[0], LV_STATE_CHECKED));
    /* The main header names the page. */
    lv_obj_t * title = menu->main_header_title;
    EXPECT_TRUE(shown(title));
    EXPECT_STREQ(lv_label_get_text(title), "Three");
    /* Sidebar entries start over: nothing to go back to. */
    EXPECT_FALSE(shown(lv_menu_get_main_header_back_btn(p.menu)));

    tap(h, p.entries[1]);
    EXPECT_EQ(lv_menu_get_cur_main_page(p.menu), p.pages[1]);
    EXPECT_STREQ(lv_label_get_text(title), "Two");
}

TEST(Menu, TheSidebarFollowsTheProgramsWidthAndFlow)
{
    Harness h(800, 480);
    Panel p = build_panel(h, false);
    lv_menu_t * menu = reinterpret_cast<lv_menu_t *>(p.menu);
    lv_obj_set_size(p.menu, 800, 480);
    lv_obj_set_flex_flow(p.menu, LV_FLEX_FLOW_ROW_REVERSE);
    lv_obj_set_width(menu->sidebar, 57);
    // The page is loaded after the width and flow are set, so a load that reset either of them
    // would fail the checks below.
    lv_event_send(p.entries[0], LV_EVENT_CLICKED, nullptr);
    lv_obj_update_layout(p.menu);

    lv_area_t content;
    lv_obj_get_content_coords(p.menu, &content);
    EXPECT_EQ(lv_obj_get_width(menu->sidebar), 57);
    // The sidebar is still the first child. Its place on the right therefore comes from the
    // reversed flow and not from the child order.
    EXPECT_EQ(lv_obj_get_index(menu->sidebar), 0u);
    /* Reversed: the sidebar at the right, the main area filling the rest on its left. */
    EXPECT_EQ(menu->sidebar->coords.x2, content.x2);
    EXPECT_EQ(menu->main->coords.x1, content.x1);
    // Coordinates are inclusive, so neighbours that touch differ by 1.
    EXPECT_EQ(menu->main->coords.x2, menu->sidebar->coords.x1 - 1);
    EXPECT_EQ(lv_obj_get_height(menu->sidebar), lv_area_get_height(&content));

    /* Untitled pages and a back button that lives in the sidebar leave the main header empty:
     * it takes no room, so the page starts at the top. */
    EXPECT_FALSE(shown(lv_menu_get_main_header(p.menu)));
    EXPECT_EQ(p.pages[0]->coords.y1, content.y1);

    lv_obj_set_width(menu->sidebar, 320);
    lv_obj_update_layout(p.menu);
    // With content.x2 at 799, a sidebar of 320 px covers 480 to 799 and the main area ends at 479,
    // which is 799 - 320.
    EXPECT_EQ(menu->main->coords.x2, content.x2 - 320);
}

TEST(Menu, OnlyTheBackButtonsClicksReachTheMenu)
{
    Harness h(800, 480);
    Panel p = build_panel(h, false);
    int menu_clicks = 0;
    lv_obj_add_event_cb(p.menu, count, LV_EVENT_CLICKED, &menu_clicks);
    lv_event_send(p.entries[0], LV_EVENT_CLICKED, nullptr);

    lv_obj_t * back = lv_menu_get_sidebar_header_back_btn(p.menu);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(shown(back));
    EXPECT_TRUE(lv_menu_back_btn_is_root(p.menu, back));
    tap(h, back);
    // The count covers the entry click sent above as well as this tap, so 1 means that the entry's
    // click was not passed on to the menu.
    EXPECT_EQ(menu_clicks, 1);
    // A root back button has no earlier page to return to. Its click only reaches the menu's
    // handlers, and the page stays.
    EXPECT_EQ(lv_menu_get_cur_main_page(p.menu), p.pages[0]);

    tap(h, p.entries[1]);
    EXPECT_EQ(lv_menu_get_cur_main_page(p.menu), p.pages[1]);
    EXPECT_EQ(menu_clicks, 1);

    /* Without the root mode there is no back button on the first page. */
    lv_menu_set_mode_root_back_btn(p.menu, LV_MENU_ROOT_BACK_BTN_DISABLED);
    EXPECT_FALSE(shown(back));
}

TEST(Menu, PagesOpenedFromAPageGoBackInOrder)
{
    Harness h(480, 320);
    static char names[3][4] = {"A", "B", "C"};
    lv_obj_t * menu = lv_menu_create(h.scr());
    lv_obj_t * pages[3];
    lv_obj_t * links[2];
    // The three pages form a chain, A to B to C: the first two get a link to the next one, and C
    // has none.
    for(int i = 0; i < 3; i++) pages[i] = lv_menu_page_create(menu, names[i]);
    for(int i = 0; i < 2; i++) {
        links[i] = lv_menu_cont_create(pages[i]);
        lv_label_set_text(lv_label_create(links[i]), "next");
        lv_menu_set_load_page_event(menu, links[i], pages[i + 1]);
    }
    lv_menu_set_page(menu, pages[0]);
    lv_obj_t * back = lv_menu_get_main_header_back_btn(menu);
    EXPECT_FALSE(shown(back));

    tap(h, links[0]);
    tap(h, links[1]);
    EXPECT_EQ(lv_menu_get_cur_main_page(menu), pages[2]);
    EXPECT_TRUE(shown(back));
    // There are earlier pages to return to now, so the button goes back through them and is not a
    // root button.
    EXPECT_FALSE(lv_menu_back_btn_is_root(menu, back));

    const lv_obj_t * expect[] = {pages[1], pages[0]};
    for(const lv_obj_t * page : expect) {
        tap(h, back);
        EXPECT_EQ(lv_menu_get_cur_main_page(menu), page);
    }
    // Back on A the history is empty, and root mode was not enabled for this menu, so the button
    // disappears.
    EXPECT_FALSE(shown(back));
    EXPECT_STREQ(lv_label_get_text(reinterpret_cast<lv_menu_t *>(menu)->main_header_title), "A");

    /* A page deleted while remembered is forgotten, not shown again. */
    tap(h, links[0]);
    tap(h, links[1]);
    // C is shown while A and B are remembered. With B gone, a single tap on back has to land on A.
    lv_obj_del(pages[1]);
    tap(h, back);
    EXPECT_EQ(lv_menu_get_cur_main_page(menu), pages[0]);
    h.refresh();
}

TEST(Menu, TheHeaderModeDecidesWhereTheHeaderIsAndWhatScrolls)
{
    Harness h(480, 320);
    static char title[] = "Long";
    lv_obj_t * menu = lv_menu_create(h.scr());
    lv_obj_t * page = lv_menu_page_create(menu, title);
    // Thirty rows cannot fit in 320 px, so something has to scroll in each header mode.
    for(int i = 0; i < 30; i++) lv_label_set_text_fmt(lv_label_create(lv_menu_cont_create(page)), "Row %d", i);
    lv_menu_set_page(menu, page);
    lv_obj_t * header = lv_menu_get_main_header(menu);
    lv_obj_t * main = reinterpret_cast<lv_menu_t *>(menu)->main;

    struct Case {
        lv_menu_mode_header_t mode;
        bool header_below;
        lv_obj_t * scroller;
    };
    const Case cases[] = {
        {LV_MENU_HEADER_TOP_FIXED, false, page},
        {LV_MENU_HEADER_BOTTOM_FIXED, true, page},
        {LV_MENU_HEADER_TOP_UNFIXED, false, main},
    };
    for(const Case & c : cases) {
        lv_menu_set_mode_header(menu, c.mode);
        lv_obj_update_layout(menu);
        // Comparing the two top edges is enough to tell a header above the page from one below it.
        EXPECT_EQ(header->coords.y1 > page->coords.y1, c.header_below) << (int)c.mode;
        /* The rows are taller than the menu: the fixed modes scroll the page, the unfixed one the
         * whole main area with its header. */
        EXPECT_GT(lv_obj_get_scroll_bottom(c.scroller), 0) << (int)c.mode;
        lv_obj_t * other = c.scroller == page ? main : page;
        // The distance left to scroll can be negative when the content is shorter than its object,
        // so the check is for 0 or less.
        EXPECT_LE(lv_obj_get_scroll_bottom(other), 0) << (int)c.mode;
    }
}

TEST(Menu, AButtonOutsideTheMenuMayOutliveIt)
{
    Harness h(480, 320);
    lv_obj_t * menu = lv_menu_create(h.scr());
    // The menu ends at y = 199 and the button starts at 250, so the tap can only hit the button.
    lv_obj_set_size(menu, 480, 200);
    lv_obj_t * page = lv_menu_page_create(menu, nullptr);
    lv_obj_t * outside = lv_btn_create(h.scr());
    lv_obj_set_pos(outside, 10, 250);
    lv_menu_set_load_page_event(menu, outside, page);
    tap(h, outside);
    EXPECT_EQ(lv_menu_get_cur_main_page(menu), page);

    lv_obj_del(menu);
    // The button still carries its click binding although the menu and its page are gone, so the
    // click must not reach for either. Deleting the button afterwards also checks that the binding
    // is cleaned up without the menu.
    tap(h, outside);
    lv_obj_del(outside);
    h.refresh();
}

} // namespace
