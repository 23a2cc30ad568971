#include "menu_shell.h"

#include "domira_assets.h"
#include "shell_state.h"

namespace {

constexpr uint32_t kMenuBlue = 0x2F419A;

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
    lv_obj_set_width(reinterpret_cast<lv_menu_t *>(domira_menu)->sidebar, width);
}

void create_entry(const sidebar_entry & e, bool shown_first)
{
    *e.page = lv_menu_page_create(domira_menu, nullptr);
    lv_menu_section_create(*e.page);

    lv_obj_t * section = create_blue_section(sidebar_page);
    *e.entry = lv_menu_cont_create(section);
    lv_obj_t * icon = lv_img_create(*e.entry);
    lv_img_set_src(icon, e.icon);
    lv_obj_t * label = lv_label_create(*e.entry);
    lv_label_set_text_static(label, e.text);
    lv_obj_add_style(label, &sidebar_text_style, LV_PART_MAIN);
    lv_menu_set_load_page_event(domira_menu, *e.entry, *e.page);
    if(shown_first) lv_event_send(*e.entry, LV_EVENT_CLICKED, nullptr);
}

/* The box fills the sidebar below the entries, so the version sits at its bottom corner. */
void create_version_box()
{
    lv_obj_t * box = lv_obj_create(sidebar_page);
    lv_obj_update_layout(box);
    const lv_coord_t y = lv_obj_get_y(box);
    /* As wide as the sidebar shows it, narrow or wide: a fixed width would overflow it and let
     * the sidebar slide, and cut the version at its edge. */
    lv_obj_set_size(box, LV_PCT(100), content_height - y - 50);
    lv_obj_align(box, LV_ALIGN_BOTTOM_RIGHT, 0, 0);
    lv_obj_set_style_pad_all(box, 0, LV_PART_MAIN);
    lv_obj_set_style_border_width(box, 0, LV_PART_MAIN);
    lv_obj_set_style_outline_width(box, 0, LV_PART_MAIN);
    lv_obj_set_style_bg_color(box, lv_color_hex(kMenuBlue), LV_PART_MAIN);

    lv_obj_t * version = lv_label_create(box);
    lv_label_set_text_static(version, "Ver.1.00");
    lv_obj_add_style(version, &sidebar_text_style, LV_PART_MAIN);
    lv_obj_update_layout(box);
    lv_obj_align(version, LV_ALIGN_BOTTOM_RIGHT, 0, 0);
}

} // namespace

void create_menu_shell()
{
    domira_menu = lv_menu_create(lv_disp_get_scr_act(lv_disp_get_default()));
    lv_menu_set_mode_root_back_btn(domira_menu, LV_MENU_ROOT_BACK_BTN_ENABLED);
    lv_obj_add_event_cb(domira_menu, sidebar_toggle_event_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_set_size(domira_menu, lv_disp_get_hor_res(nullptr), lv_disp_get_ver_res(nullptr));
    /* Sidebar on the left although it is created after the main area. */
    lv_obj_set_flex_flow(domira_menu, LV_FLEX_FLOW_ROW_REVERSE);
    sidebar_page = lv_menu_page_create(domira_menu, nullptr);
    lv_obj_set_align(domira_menu, LV_ALIGN_TOP_RIGHT);
    lv_obj_set_style_bg_color(domira_menu, lv_color_hex(kMenuBlue),
                              (lv_style_selector_t)LV_PART_MAIN | LV_STATE_DEFAULT);

    lv_style_init(&sidebar_text_style);
    lv_style_set_text_color(&sidebar_text_style, lv_color_hex(0xF9F8FF));

    create_blue_section(sidebar_page);
    lv_menu_set_sidebar_page(domira_menu, sidebar_page);
    set_sidebar_width(kSidebarCollapsedWidth);

    const sidebar_entry entries[] = {
        {"Dashboard", &img_menu_dashboard, &dashboard_page, &dashboard_entry},
        {"Image Gallery", &img_menu_gallery, &gallery_page, &gallery_entry},
        {"Home Automation", &img_menu_home_automation, &home_automation_page, &home_automation_entry},
        {"Weather History", &img_menu_weather_history, &weather_history_page, &weather_history_entry},
    };
    bool first = true;
    for(const sidebar_entry & e : entries) {
        create_entry(e, first);
        first = false;
    }
    create_version_box();

    lv_obj_update_layout(domira_menu);
    page_width = lv_obj_get_content_width(dashboard_page);
    page_height = lv_obj_get_content_height(dashboard_page);
}

void sidebar_toggle_event_cb(lv_event_t * event)
{
    (void)event;
    if(sidebar_collapsed) {
        set_sidebar_width(kSidebarExpandedWidth);
        sidebar_collapsed = 0;
    }
    else {
        set_sidebar_width(kSidebarCollapsedWidth);
        sidebar_collapsed = 1;
    }
}
