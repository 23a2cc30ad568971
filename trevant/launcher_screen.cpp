#include "launcher_screen.h"

#include "assets/trevant_assets.h"
#include "fit_zoom.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr lv_coord_t panel_width = 640;
constexpr lv_coord_t panel_height = 480;
constexpr lv_coord_t button_x = 40;
constexpr lv_coord_t first_button_y = 80;
// Leaves a 20 pixel gap below each 120 pixel button. Three buttons start at 80, 220 and 360, and
// the last ends exactly at 480; a fourth starts at 500, where the panel has to be scrolled.
constexpr lv_coord_t button_pitch = 140;
constexpr lv_coord_t button_width = 560;
constexpr lv_coord_t button_height = 120;
constexpr uint16_t icon_side = 100;
constexpr uint16_t logo_width = 100;
constexpr uint16_t logo_height = 16;

lv_style_t style_panel;
lv_style_t style_btn;
lv_style_t style_btn_label;
lv_style_t style_title;
lv_style_t style_subtitle;

lv_obj_t * create_panel(lv_obj_t * screen)
{
    lv_obj_t * panel = lv_obj_create(screen);
    lv_obj_set_size(panel, panel_width, panel_height);
    lv_obj_align(panel, LV_ALIGN_CENTER, 0, 0);
    // Children are placed inside the padding, so zero padding makes their coordinates count from
    // the panel's own corner.
    lv_obj_set_style_pad_top(panel, 0, 0);
    lv_obj_set_style_pad_bottom(panel, 0, 0);
    lv_obj_set_style_pad_left(panel, 0, 0);
    lv_obj_set_style_pad_right(panel, 0, 0);
    lv_obj_set_style_radius(panel, 0, 0);
    lv_obj_set_style_bg_color(panel, lv_color_hex(0x2A289D), 0);
    lv_style_init(&style_panel);
    lv_style_set_border_width(&style_panel, 0);
    lv_obj_add_style(panel, &style_panel, 0);
    return panel;
}

void init_text_styles()
{
    lv_style_init(&style_btn_label);
    lv_style_set_text_font(&style_btn_label, &font_mono_24);
    lv_style_set_text_color(&style_btn_label, lv_color_hex(0x06418C));

    lv_style_init(&style_title);
    lv_style_set_text_font(&style_title, &font_mono_28);
    lv_style_set_text_color(&style_title, lv_color_hex(0xFFFFFF));

    lv_style_init(&style_subtitle);
    lv_style_set_text_font(&style_subtitle, &font_mono_15);
    lv_style_set_text_color(&style_subtitle, lv_color_hex(0xB9D7FC));
}

/* The image object takes the zoomed size once its natural size is known. */
void fit_image(lv_obj_t * img, uint16_t wide_side, uint16_t tall_side)
{
    // The size is computed lazily; without this update the reads below could return a stale width
    // and height.
    lv_obj_update_layout(img);
    uint16_t w = static_cast<uint16_t>(lv_obj_get_width(img));
    uint16_t h = static_cast<uint16_t>(lv_obj_get_height(img));
    lv_img_set_zoom(img, launcher_zoom_for(w, h, wide_side, tall_side));
    lv_img_set_size_mode(img, LV_IMG_SIZE_MODE_REAL);
    lv_obj_set_size(img, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
}

/* A text that starts below the printable range would be taken for a compiled-in image
 * descriptor and read as one; such an icon is left out like a file that cannot be read. */
bool names_a_picture(const char * icon_image)
{
    return lv_img_src_get_type(icon_image) != LV_IMG_SRC_VARIABLE;
}

// Needs style_btn and style_btn_label initialised beforehand. The button is also stored in the
// entry.
void create_demo_button(lv_obj_t * panel, launcher_entry * entry, int32_t index)
{
    lv_obj_t * button = lv_btn_create(panel);
    entry->button = button;
    lv_obj_set_pos(button, button_x, static_cast<lv_coord_t>(first_button_y + button_pitch * index));
    lv_obj_set_size(button, button_width, button_height);
    lv_obj_add_style(button, &style_btn, 0);
    lv_obj_add_event_cb(button, launcher_btn_event_cb, LV_EVENT_CLICKED, entry);

    lv_obj_t * label = lv_label_create(button);
    lv_label_set_text(label, entry->description);
    lv_obj_set_size(label, 420, 90);
    lv_obj_set_pos(label, 115, 36);
    lv_obj_add_style(label, &style_btn_label, 0);

    lv_obj_t * icon = lv_img_create(button);
    // A skipped icon leaves the image without a size, and fit_image then keeps the neutral zoom.
    if(names_a_picture(entry->icon_image)) lv_img_set_src(icon, entry->icon_image);
    // LVGL remembers the alignment and applies it again after fit_image changes the size.
    lv_obj_align(icon, LV_ALIGN_LEFT_MID, 0, 0);
    fit_image(icon, icon_side, icon_side);
}

} // namespace

uint16_t launcher_zoom_for(uint16_t w, uint16_t h, uint16_t wide_side, uint16_t tall_side)
{
    if(w == 0 || h == 0) return LV_IMG_ZOOM_NONE;
    return w > h ? fit_zoom(w, wide_side) : fit_zoom(h, tall_side);
}

int32_t launcher_screen(int16_t hor_res, int16_t ver_res, int32_t count, launcher_entry * entries)
{
    (void)hor_res;
    (void)ver_res;

    // This empties the driver list, so it must precede the stdio registration. The PNG decoder
    // must be present before an image source is set, because the picture's size is read then.
    _lv_fs_init();
    lv_fs_stdio_init();
    lv_png_init();

    lv_obj_t * screen = lv_disp_get_scr_act(lv_disp_get_default());
    lv_obj_set_style_bg_color(screen, lv_color_hex(0x000000), 0);

    lv_obj_t * panel = create_panel(screen);
    lv_obj_t * title = lv_label_create(panel);
    lv_obj_t * subtitle = lv_label_create(panel);
    lv_obj_t * logo = lv_img_create(panel);

    lv_style_init(&style_btn);
    lv_style_set_radius(&style_btn, 3);
    lv_style_set_bg_opa(&style_btn, LV_OPA_COVER);
    lv_style_set_bg_color(&style_btn, lv_color_hex(0xFFFFFF));
    init_text_styles();

    /* The catalogue array holds 8 records; a larger count must not walk past it. */
    if(count > LAUNCHER_MAX_ENTRIES) count = LAUNCHER_MAX_ENTRIES;
    // A count of zero or less creates no buttons.
    for(int32_t i = 0; i < count; i++) create_demo_button(panel, &entries[i], i);

    lv_label_set_text(title, "Pellix Demo Launcher");
    lv_obj_set_pos(title, 160, 24);
    lv_obj_add_style(title, &style_title, 0);

    lv_label_set_text(subtitle, "Select a demo below");
    lv_obj_set_pos(subtitle, 50, 56);
    lv_obj_add_style(subtitle, &style_subtitle, 0);

    lv_img_set_src(logo, LAUNCHER_LOGO_SRC);
    lv_obj_set_pos(logo, 10, 10);
    fit_image(logo, logo_width, logo_height);
    return 0;
}

void launcher_btn_event_cb(lv_event_t * event)
{
    // The pointer is the one create_demo_button registered. The command serves as both file name
    // and argv[0], with no further arguments, so a text with spaces is looked up as one program
    // name.
    auto * entry = static_cast<launcher_entry *>(lv_event_get_user_data(event));
    /* The demo takes over this very process, display and input included. */
    execlp(entry->exe_cmd, entry->exe_cmd, static_cast<char *>(nullptr));
    // Reached only when the exec fails; the launcher then keeps running with its screen intact.
    perror(entry->exe_cmd);
}
