#include "shell_state.h"

#include "design_grid.h"

shell_state shell;

void set_content_size(lv_coord_t hor_res, lv_coord_t ver_res)
{
    shell.content_width = static_cast<int16_t>(hor_res) - kSidebarCollapsedWidth;
    shell.content_height = static_cast<int16_t>(ver_res);
    shell.page_width = lv_coord_t(shell.content_width);
    shell.page_height = lv_coord_t(shell.content_height);
    set_design_display(hor_res, ver_res);
}
