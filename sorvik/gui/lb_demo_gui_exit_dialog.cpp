/* The modal exit dialog: quit, power off, reboot, or go back. */
#include "sorvik/gui/lb_demo_gui.h"

#include <algorithm>

namespace {

constexpr uint32_t kDialogColor = 0x7C909B;
constexpr uint32_t kButtonColor = 0x8AA9D0;
/* A button's index in the map is the exit action it chooses; the last one only closes the dialog. */
constexpr uint16_t kCancelIndex = 3;
/* The theme's padding of a message box's button row and between its buttons at 1920 x 1080. */
constexpr int32_t kButtonRowPad = 3;
constexpr int32_t kButtonRowGap = 8;
constexpr lv_coord_t kScreenMargin = 8;
constexpr int32_t kButtonCount = 4;

/* The grid's width, or wider (up to the screen) where a button could not hold its name. */
int16_t fitted_width(const lb_demo_gui_ctx * ctx)
{
    lv_coord_t widest = 0;
    for(int i = 0; i < kButtonCount; i++) {
        widest = std::max(widest, lb_demo_gui_text_width(ctx, lb_demo_gui_exit_btns[i]));
    }
    const int32_t margin = std::max<int32_t>(lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD_SMALL), 2);
    const int32_t frame = 2 * (lb_demo_gui_scale_pad(ctx, LB_DEMO_GUI_THEME_PAD) + LB_DEMO_GUI_THEME_BORDER) +
                          2 * lb_demo_gui_scale_pad(ctx, kButtonRowPad) +
                          (kButtonCount - 1) * lb_demo_gui_scale_pad(ctx, kButtonRowGap);
    const int32_t needed = frame + kButtonCount * (widest + 2 * margin);
    const int32_t grid = ctx->hor_res * 896 / LB_DEMO_GUI_GRID_W;
    return static_cast<int16_t>(std::min<int32_t>(std::max(grid, needed), ctx->hor_res - 2 * kScreenMargin));
}

} // namespace

// The position in this map is the value lb_demo_gui_exit_choice_event_cb() receives: "Quit" 0,
// "Power Off" 1, "Reboot" 2. The order is thus part of the exit code path, and the closing nullptr
// ends the map. LVGL keeps the pointer, so the array has to outlive the dialog.
const char * lb_demo_gui_exit_btns[] = {"Quit", "Power Off", "Reboot", "Cancel", nullptr};

const char lb_demo_gui_exit_text[] =
    "#FF8989 Press the button below:#\n\n"
    "- #DFB118 Quit#:      exit this application demo program.\n"
    "- #DFB118 Power Off#: exit this application demo program, and the system will be shut down.\n"
    "- #DFB118 Reboot#:    exit this application demo program, and the system will be rebooted.\n"
    "- #DFB118 Cancel#:    go back to the application demo porgram.\n";

void lb_demo_gui_exit_dialog_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lv_obj_t * box = lv_msgbox_create(nullptr, nullptr, lb_demo_gui_exit_text, lb_demo_gui_exit_btns, false);
    lv_label_set_recolor(lv_msgbox_get_text(box), true);
    lv_obj_add_style(box, &ctx->text_style, 0);

    const int16_t width = fitted_width(ctx);
    lv_obj_set_size(box, width, lb_demo_gui_scale_y(ctx, 504));
    /* Taller than the grid's box when its wrapped text needs it, so the buttons always show whole
     * below the text; never taller than the screen, where the text scrolls instead. */
    lv_obj_set_style_min_height(box, lb_demo_gui_scale_y(ctx, 504), 0);
    lv_obj_set_style_max_height(box, static_cast<lv_coord_t>(ctx->ver_res - 2 * kScreenMargin), 0);
    lv_obj_set_height(box, LV_SIZE_CONTENT);
    lb_demo_gui_fit_padding(ctx, box, LB_DEMO_GUI_THEME_PAD, LB_DEMO_GUI_THEME_PAD_SMALL);
    lv_obj_align(box, LV_ALIGN_CENTER, 0, 0);
    lv_obj_set_style_bg_color(box, lv_color_hex(kDialogColor), 0);
    lv_obj_set_style_text_color(box, lv_color_white(), 0);

    lv_obj_t * btns = lv_msgbox_get_btns(box);
    lb_demo_gui_fit_padding(ctx, btns, kButtonRowPad, kButtonRowGap);
    lv_obj_set_size(
        btns, width,
        std::max(lb_demo_gui_scale_y(ctx, 96),
                 static_cast<lv_coord_t>(LB_DEMO_GUI_MIN_TOUCH + 2 * lb_demo_gui_scale_pad(ctx, kButtonRowPad))));
    lv_obj_set_style_bg_color(btns, lv_color_hex(kButtonColor), LV_PART_ITEMS);
    lv_obj_set_style_text_color(btns, lv_color_white(), LV_PART_ITEMS);

    lv_obj_add_event_cb(box, lb_demo_gui_exit_choice_event_cb, LV_EVENT_VALUE_CHANGED, ctx);
}

void lb_demo_gui_exit_choice_event_cb(lv_event_t * event)
{
    auto * ctx = static_cast<lb_demo_gui_ctx *>(lv_event_get_user_data(event));
    lv_obj_t * box = lv_event_get_current_target(event);
    // The choice has to be read before the close, which deletes the box together with its buttons.
    const uint16_t choice = lv_msgbox_get_active_btn(box);
    lv_msgbox_close(box);
    // LVGL's "no button" value is larger than any index, so this test treats it like "Cancel" and
    // the program goes on.
    if(choice >= kCancelIndex) return;
    ctx->exit_action = choice;
    ctx->window->quit = true;
}
