#include "showcase.h"

#include "menu_shell.h"
#include "pages.h"
#include "shell_state.h"

void create_showcase(lv_coord_t width, lv_coord_t height)
{
    set_content_size(width, height);
    create_menu_shell();
    /* The dashboard fits the header logo that every later page reuses. */
    create_dashboard_page();
    create_gallery_page();
    create_home_automation_page();
    create_weather_history_page();
}
