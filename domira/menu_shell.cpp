#include "menu_shell.h"

#include "domira_assets.h"
#include "shell_state.h"

namespace {

constexpr uint32_t kMenuBlue = 0x2F419A;
constexpr uint32_t kSidebarTextColour = 0xF9F8FF;
/* The version box ends this far above the display's bottom. */
constexpr lv_coord_t kVersionBoxGap = 50;

// The last two members point to the shared variables to fill in, since the objects do not exist
// yet when the table is written.
struct sidebar_entry {
    const char * text;
    const lv_img_dsc_t * icon;
    lv_obj_t ** page;
    lv_obj_t ** entry;
};

lv_obj_t * create_blue_section(lv_obj_t * parent)
{
    lv_obj_t * section = lv_menu_section_create(parent);
    lv_obj_set_style_bg_color(section, lv_color_hex(kMenuBlue), LV_PART_MAIN);
    return section;
}

void set_sidebar_width(lv_coord_t width)
{
    lv_obj_set_width(reinterpret_cast<lv_menu_t *>(shell.menu)->sidebar, width);
}

void create_entry(const sidebar_entry & e, bool shown_first)
{
    *e.page = lv_menu_page_create(shell.menu, nullptr);
    lv_menu_section_create(*e.page);

    lv_obj_t * section = create_blue_section(shell.sidebar_page);
    *e.entry = lv_menu_cont_create(section);
    lv_obj_t * icon = lv_img_create(*e.entry);
    lv_img_set_src(icon, e.icon);
    lv_obj_t * label = lv_label_create(*e.entry);
    lv_label_set_text_static(label, e.text);
    lv_obj_add_style(label, &shell.sidebar_text_style, LV_PART_MAIN);
    lv_menu_set_load_page_event(shell.menu, *e.entry, *e.page);
    if(shown_first) lv_event_send(*e.entry, LV_EVENT_CLICKED, nullptr);
}

/* The box fills the sidebar below the entries, so the version sits at its bottom corner. */
void create_version_box()
{
    lv_obj_t * box = lv_obj_create(shell.sidebar_page);
    lv_obj_update_layout(box);
    const lv_coord_t y = lv_obj_get_y(box);
    /* As wide as the sidebar shows it, narrow or wide: a fixed width would overflow it and let
     * the sidebar slide, and cut the version at its edge. */
    lv_obj_set_size(box, LV_PCT(100), shell.content_height - y - kVersionBoxGap);
    lv_obj_align(box, LV_ALIGN_BOTTOM_RIGHT, 0, 0);
    lv_obj_set_style_pad_all(box, 0, LV_PART_MAIN);
    lv_obj_set_style_border_width(box, 0, LV_PART_MAIN);
    lv_obj_set_style_outline_width(box, 0, LV_PART_MAIN);
    lv_obj_set_style_bg_color(box, lv_color_hex(kMenuBlue), LV_PART_MAIN);

    lv_obj_t * version = lv_label_create(box);
    lv_label_set_text_static(version, "Ver.1.00");
    lv_obj_add_style(version, &shell.sidebar_text_style, LV_PART_MAIN);
    lv_obj_update_layout(box);
    lv_obj_align(version, LV_ALIGN_BOTTOM_RIGHT, 0, 0);
}

/* The menu's labels use the style until they go, after the menu's own delete event: the style
 * is emptied, not freed, so they still find it. */
void release_shell_event_cb(lv_event_t * event)
{
    (void)event;
    lv_style_reset(&shell.sidebar_text_style);
    shell = shell_state{};
}

} // namespace

void create_menu_shell()
{
    shell.menu = lv_menu_create(lv_disp_get_scr_act(lv_disp_get_default()));
    lv_menu_set_mode_root_back_btn(shell.menu, LV_MENU_ROOT_BACK_BTN_ENABLED);
    lv_obj_add_event_cb(shell.menu, sidebar_toggle_event_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_add_event_cb(shell.menu, release_shell_event_cb, LV_EVENT_DELETE, nullptr);
    lv_obj_set_size(shell.menu, lv_disp_get_hor_res(nullptr), lv_disp_get_ver_res(nullptr));
    /* Sidebar on the left although it is created after the main area. */
    lv_obj_set_flex_flow(shell.menu, LV_FLEX_FLOW_ROW_REVERSE);
    shell.sidebar_page = lv_menu_page_create(shell.menu, nullptr);
    lv_obj_set_align(shell.menu, LV_ALIGN_TOP_RIGHT);
    lv_obj_set_style_bg_color(shell.menu, lv_color_hex(kMenuBlue),
                              (lv_style_selector_t)LV_PART_MAIN | LV_STATE_DEFAULT);

    lv_style_init(&shell.sidebar_text_style);
    lv_style_set_text_color(&shell.sidebar_text_style, lv_color_hex(kSidebarTextColour));

    create_blue_section(shell.sidebar_page);
    lv_menu_set_sidebar_page(shell.menu, shell.sidebar_page);
    set_sidebar_width(kSidebarCollapsedWidth);

    const sidebar_entry entries[] = {
        {"Dashboard", &img_menu_dashboard, &shell.dashboard_page, &shell.dashboard_entry},
        {"Image Gallery", &img_menu_gallery, &shell.gallery_page, &shell.gallery_entry},
        {"Home Automation", &img_menu_home_automation, &shell.home_automation_page, &shell.home_automation_entry},
        {"Weather History", &img_menu_weather_history, &shell.weather_history_page, &shell.weather_history_entry},
    };
    bool first = true;
    for(const sidebar_entry & e : entries) {
        create_entry(e, first);
        first = false;
    }
    create_version_box();

    lv_obj_update_layout(shell.menu);
    shell.page_width = lv_obj_get_content_width(shell.dashboard_page);
    shell.page_height = lv_obj_get_content_height(shell.dashboard_page);
}

void sidebar_toggle_event_cb(lv_event_t * event)
{
    (void)event;
    if(shell.sidebar_collapsed) {
        set_sidebar_width(kSidebarExpandedWidth);
        shell.sidebar_collapsed = 0;
    }
    else {
        set_sidebar_width(kSidebarCollapsedWidth);
        shell.sidebar_collapsed = 1;
    }
}
