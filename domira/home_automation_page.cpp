#include "design_grid.h"
#include "domira_assets.h"
#include "page_frame.h"
#include "pages.h"
#include "sample_chart.h"
#include "shell_state.h"

namespace {

uint8_t light1_on = 0;
uint8_t light2_on = 0;
uint8_t wifi_on = 0;
uint8_t tv_on = 0;
uint8_t ac_on = 0;

lv_obj_t * light1_icon = nullptr;
lv_obj_t * wifi_icon = nullptr;
lv_obj_t * light2_icon = nullptr;
lv_obj_t * tv_icon = nullptr;
lv_obj_t * ac_temp_arc = nullptr;
lv_obj_t * ac_temp_label = nullptr;
lv_obj_t * ac_percent_slider = nullptr;
lv_obj_t * ac_number_slider = nullptr;
lv_obj_t * ac_percent_label = nullptr;
lv_obj_t * ac_number_label = nullptr;

lv_style_t arc_on_style;
lv_style_t arc_off_style;
lv_style_t tile_title_style;
lv_style_t tile_value_style;
lv_style_t switch_caption_style;
lv_style_t slider_track_style;
lv_style_t slider_blue_gradient_style;
lv_style_t slider_green_gradient_style;

constexpr uint32_t kSwitchOnGreen = 0x80F342;
constexpr uint32_t kKnobOn = 0xFFFFFF;
constexpr uint32_t kKnobOff = 0x555555;
constexpr uint32_t kGreyedOut = 0xA9A9A9;

/* A widget of the theme's own size shrinks with the page and keeps its shape. */
void scale_theme_size(lv_obj_t * obj)
{
    if(grid_zoom() == LV_IMG_ZOOM_NONE) return;
    lv_obj_update_layout(obj);
    lv_obj_set_size(obj, grid_round(lv_obj_get_width(obj)), grid_round(lv_obj_get_height(obj)));
}

/* A ring keeps its thickness in proportion to its size. */
void scale_arc_width(lv_obj_t * arc)
{
    if(grid_zoom() == LV_IMG_ZOOM_NONE) return;
    const lv_part_t parts[] = {LV_PART_MAIN, LV_PART_INDICATOR};
    for(lv_part_t part : parts) {
        const lv_coord_t width = lv_obj_get_style_arc_width(arc, part);
        lv_obj_set_style_arc_width(arc, LV_MAX(grid_round(width), 1), part);
    }
}

/* A picture shrinks with the page; the object is the picture as drawn, also after a new source. */
void scale_picture(lv_obj_t * img)
{
    if(grid_zoom() == LV_IMG_ZOOM_NONE) return;
    lv_img_set_zoom(img, grid_zoom());
    lv_img_set_size_mode(img, LV_IMG_SIZE_MODE_REAL);
    lv_obj_set_size(img, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
}

lv_point_t text_size(const char * text, const lv_font_t * font)
{
    lv_point_t size;
    lv_txt_get_size(&size, text, font, 0, 0, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
    return size;
}

void clear_box(lv_obj_t * obj)
{
    lv_obj_set_style_pad_all(obj, 0, LV_PART_MAIN);
    lv_obj_set_style_border_width(obj, 0, LV_PART_MAIN);
    lv_obj_set_style_outline_width(obj, 0, LV_PART_MAIN);
}

lv_obj_t * create_label(lv_obj_t * parent, const char * text, lv_style_t * style)
{
    lv_obj_t * label = lv_label_create(parent);
    lv_label_set_text_static(label, text);
    lv_obj_add_style(label, style, LV_PART_MAIN);
    return label;
}

lv_obj_t * create_tile(lv_obj_t * container, lv_coord_t x, lv_coord_t y, const char * title)
{
    lv_obj_t * tile = lv_obj_create(container);
    grid_place(tile, {x, y, 263, 274});
    lv_obj_set_style_bg_color(tile, lv_color_hex(0x868E96), LV_PART_MAIN);
    clear_box(tile);
    lv_obj_t * label = create_label(tile, title, &tile_title_style);
    lv_obj_align(label, LV_ALIGN_TOP_MID, 0, 0);
    return tile;
}

void create_gauge_tile(lv_obj_t * container, lv_coord_t x, lv_coord_t y, const char * title, int16_t value,
                       uint32_t colour, const char * text)
{
    lv_obj_t * tile = create_tile(container, x, y, title);
    lv_obj_t * arc = lv_arc_create(tile);
    scale_theme_size(arc);
    scale_arc_width(arc);
    lv_obj_center(arc);
    lv_obj_set_style_arc_color(arc, lv_color_hex(colour), LV_PART_INDICATOR);
    lv_arc_set_value(arc, value);
    lv_arc_set_rotation(arc, 270);
    lv_arc_set_bg_angles(arc, 0, 360);
    /* A gauge shows its value only: no knob to grab, no touch. */
    lv_obj_remove_style(arc, nullptr, LV_PART_KNOB);
    lv_obj_clear_flag(arc, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_t * label = create_label(tile, text, &tile_value_style);
    lv_obj_center(label);
    /* The ring stays clear of its text, whose font shrinks less than the ring. */
    lv_obj_update_layout(arc);
    const lv_coord_t clear = lv_coord_t(text_size(text, lv_obj_get_style_text_font(label, LV_PART_MAIN)).x +
                                        2 * lv_obj_get_style_arc_width(arc, LV_PART_MAIN) + 2 * grid_round(8));
    if(lv_obj_get_width(arc) < clear) lv_obj_set_size(arc, clear, clear);
}

/* A caption keeps its middle where the design has it: its font shrinks less than the grid, so
 * a caption placed by its corner would reach into the switch beside it. */
void place_caption(lv_obj_t * label, lv_coord_t x, lv_coord_t y)
{
    const lv_point_t design = text_size(lv_label_get_text(label), LV_FONT_DEFAULT);
    const lv_point_t shown = text_size(lv_label_get_text(label), lv_obj_get_style_text_font(label, LV_PART_MAIN));
    lv_obj_set_pos(label, lv_coord_t(grid_x(lv_coord_t(x + design.x / 2)) - shown.x / 2),
                   lv_coord_t(grid_y(lv_coord_t(y + design.y / 2)) - shown.y / 2));
}

/* OFF and ON captions either side of a switch. */
void create_captions(lv_obj_t * parent, lv_coord_t off_x, lv_coord_t on_x, lv_coord_t y)
{
    place_caption(create_label(parent, "OFF", &switch_caption_style), off_x, y);
    place_caption(create_label(parent, "ON", &switch_caption_style), on_x, y);
}

lv_obj_t * create_device_switch(lv_obj_t * parent, lv_event_cb_t handler)
{
    lv_obj_t * sw = lv_switch_create(parent);
    lv_obj_update_layout(sw);
    const lv_coord_t design_height = lv_obj_get_height(sw);
    scale_theme_size(sw);
    /* A switch shrunk with the page keeps a finger-sized place to be touched. */
    lv_obj_update_layout(sw);
    if(lv_obj_get_height(sw) < design_height)
        lv_obj_set_ext_click_area(sw, (design_height - lv_obj_get_height(sw)) / 2);
    lv_obj_set_style_bg_color(sw, lv_color_hex(kSwitchOnGreen),
                              (lv_style_selector_t)LV_PART_INDICATOR | LV_STATE_CHECKED);
    lv_obj_add_event_cb(sw, handler, LV_EVENT_CLICKED, nullptr);
    return sw;
}

lv_obj_t * create_device_tile(lv_obj_t * container, lv_coord_t x, lv_coord_t y, const char * title,
                              const lv_img_dsc_t * off_icon, lv_event_cb_t handler)
{
    lv_obj_t * tile = create_tile(container, x, y, title);
    lv_obj_t * icon = lv_img_create(tile);
    lv_img_set_src(icon, off_icon);
    scale_picture(icon);
    lv_obj_center(icon);
    lv_obj_t * sw = create_device_switch(tile, handler);
    lv_obj_align(sw, LV_ALIGN_BOTTOM_MID, 0, grid_y(-27));
    create_captions(tile, 51, 177, 221);
    return icon;
}

void create_scale(lv_obj_t * panel)
{
    lv_obj_t * meter = lv_meter_create(panel);
    lv_obj_set_size(meter, grid_round(460), grid_round(460));
    lv_obj_center(meter);
    lv_obj_set_style_bg_color(meter, lv_color_hex(0x686868), LV_PART_MAIN);
    lv_obj_set_style_border_width(meter, 0, LV_PART_MAIN);
    lv_obj_remove_style(meter, nullptr, LV_PART_INDICATOR);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    lv_meter_set_scale_ticks(meter, scale, 151, 1, 1, lv_palette_main(LV_PALETTE_GREY));
    lv_meter_set_scale_major_ticks(meter, scale, 50, uint16_t(LV_MAX(grid_round(5), 1)), uint16_t(grid_round(15)),
                                   lv_color_hex(0x000000), grid_round(10));
    lv_meter_set_scale_range(meter, scale, 15, 30, 180, 180);
}

void create_set_point(lv_obj_t * panel)
{
    ac_temp_arc = lv_arc_create(panel);
    lv_obj_set_size(ac_temp_arc, grid_round(460), grid_round(460));
    scale_arc_width(ac_temp_arc);
    lv_obj_center(ac_temp_arc);
    lv_obj_set_style_bg_color(ac_temp_arc, lv_color_hex(kKnobOff), LV_PART_KNOB);
    lv_arc_set_range(ac_temp_arc, 15, 30);
    lv_arc_set_bg_angles(ac_temp_arc, 0, 180);
    lv_arc_set_rotation(ac_temp_arc, 180);
    lv_obj_add_event_cb(ac_temp_arc, ac_temp_arc_event_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_add_style(ac_temp_arc, &arc_off_style, LV_PART_MAIN);
    lv_obj_add_state(ac_temp_arc, LV_STATE_DISABLED);

    lv_obj_t * disc = lv_obj_create(panel);
    lv_obj_set_size(disc, grid_round(230), grid_round(230));
    lv_obj_center(disc);
    lv_obj_set_style_bg_color(disc, lv_color_hex(0x3E3E3E), LV_PART_MAIN);
    lv_obj_set_style_radius(disc, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_border_width(disc, 0, LV_PART_MAIN);
    ac_temp_label = create_label(disc, "15.0°", &tile_title_style);
    lv_obj_center(ac_temp_label);
}

/* The bubble's width fits the widest value, "100%", in the page's font, with room for its
 * round ends; never narrower than drawn in the design. */
lv_coord_t bubble_width(lv_obj_t * label, lv_coord_t height)
{
    const lv_point_t text = text_size("100%", lv_obj_get_style_text_font(label, LV_PART_MAIN));
    return LV_MAX(grid_x(34), lv_coord_t(text.x + height));
}

/* A slider of the panel with the white bubble that shows its value. The bubble sits above the
 * slider's middle, clear of the knob wherever it is: beside the slider, the knob at an end and
 * the next slider's knob would cover it. */
lv_obj_t * create_panel_slider(lv_obj_t * panel, lv_coord_t x, lv_event_cb_t handler, const char * text,
                               lv_obj_t ** value_label)
{
    lv_obj_t * slider = lv_slider_create(panel);
    grid_place(slider, {x, 760, 129, 29});
    lv_obj_add_style(slider, &slider_track_style, LV_PART_MAIN);
    lv_obj_set_style_bg_color(slider, lv_color_hex(kKnobOff), LV_PART_KNOB);
    lv_obj_add_event_cb(slider, handler, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_add_state(slider, LV_STATE_DISABLED);

    lv_obj_t * bubble = lv_obj_create(panel);
    lv_obj_set_style_bg_color(bubble, lv_color_hex(0xFFFFFF), LV_PART_MAIN);
    lv_obj_set_style_radius(bubble, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_border_width(bubble, 0, LV_PART_MAIN);
    lv_obj_set_style_pad_all(bubble, 0, LV_PART_MAIN);
    lv_obj_clear_flag(bubble, LV_OBJ_FLAG_SCROLLABLE);
    *value_label = lv_label_create(bubble);
    lv_label_set_text(*value_label, text);
    lv_obj_center(*value_label);

    const lv_coord_t height = grid_y(30);
    const lv_coord_t knob_reach = lv_obj_get_style_pad_top(slider, LV_PART_KNOB);
    lv_obj_set_size(bubble, bubble_width(*value_label, height), height);
    lv_obj_align_to(bubble, slider, LV_ALIGN_OUT_TOP_MID, 0, lv_coord_t(-knob_reach - grid_y(8)));
    return slider;
}

void init_gradient(lv_style_t * style, uint32_t from, uint32_t to)
{
    lv_style_init(style);
    lv_style_set_bg_opa(style, LV_OPA_COVER);
    lv_style_set_bg_color(style, lv_color_hex(from));
    lv_style_set_bg_grad_color(style, lv_color_hex(to));
    lv_style_set_bg_grad_dir(style, LV_GRAD_DIR_HOR);
}

void init_text_style(lv_style_t * style, uint32_t colour)
{
    lv_style_init(style);
    lv_style_set_text_color(style, lv_color_hex(colour));
}

/* Swaps a device's icon with its switch: on when it was off, off when it was on. */
void toggle_device(uint8_t & on, lv_obj_t * icon, const lv_img_dsc_t * on_icon, const lv_img_dsc_t * off_icon)
{
    if(!on) {
        lv_img_set_src(icon, on_icon);
        on = 1;
    }
    else {
        lv_img_set_src(icon, off_icon);
        on = 0;
    }
}

void enable_slider(lv_obj_t * slider, uint32_t indicator, lv_style_t * gradient)
{
    lv_obj_set_style_bg_color(slider, lv_color_hex(kKnobOn), LV_PART_KNOB);
    lv_obj_set_style_bg_color(slider, lv_color_hex(indicator), LV_PART_INDICATOR);
    lv_obj_add_style(slider, gradient, LV_PART_INDICATOR);
    lv_obj_clear_state(slider, LV_STATE_DISABLED);
}

void disable_slider(lv_obj_t * slider, lv_style_t * gradient)
{
    lv_obj_set_style_bg_color(slider, lv_color_hex(kKnobOff), LV_PART_KNOB);
    lv_obj_set_style_bg_color(slider, lv_color_hex(kGreyedOut), LV_PART_INDICATOR);
    lv_obj_remove_style(slider, gradient, LV_PART_INDICATOR);
    lv_obj_add_state(slider, LV_STATE_DISABLED);
}

} // namespace

void create_home_automation_page()
{
    lv_style_init(&arc_on_style);
    lv_style_set_arc_color(&arc_on_style, lv_color_hex(0xFFFFFF));
    lv_style_init(&arc_off_style);
    lv_style_set_arc_color(&arc_off_style, lv_color_hex(kGreyedOut));

    page_frame frame = create_page_frame(shell.home_automation_page);
    place_logo(frame.logo);

    init_text_style(&tile_title_style, 0xDDDDDD);
    init_text_style(&tile_value_style, 0xCCCCCC);
    init_text_style(&switch_caption_style, 0xFFFFFF);

    lv_obj_t * c = frame.container;
    create_gauge_tile(c, 250, 165, "Room Temperature", 50, 0x2F419A, "25°");
    create_gauge_tile(c, 250, 456, "Power Consumption", 70, 0xE03131, "700kWh");
    light1_icon = create_device_tile(c, 531, 165, "Light 1", &img_bulb_off, light1_switch_event_cb);
    wifi_icon = create_device_tile(c, 531, 456, "WiFi", &img_wifi_off, wifi_switch_event_cb);
    light2_icon = create_device_tile(c, 811, 165, "Light 2", &img_bulb_off, light2_switch_event_cb);
    tv_icon = create_device_tile(c, 811, 456, "TV", &img_tv_off, tv_switch_event_cb);

    lv_obj_t * panel = lv_obj_create(c);
    grid_place(panel, {1092, 165, 519, 829});
    lv_obj_set_style_bg_color(panel, lv_color_hex(0x686868), LV_PART_MAIN);
    clear_box(panel);
    lv_obj_set_pos(create_label(panel, "Air Conditioner", &tile_title_style), grid_x(41), grid_y(55));
    lv_obj_t * ac_switch = create_device_switch(panel, ac_switch_event_cb);
    lv_obj_set_pos(ac_switch, grid_x(347), grid_y(44));
    create_captions(panel, 282, 437, 54);
    create_scale(panel);
    create_set_point(panel);

    init_gradient(&slider_blue_gradient_style, 0x575CAE, 0x5AC4B1);
    lv_style_init(&slider_track_style);
    lv_style_set_bg_color(&slider_track_style, lv_color_hex(kGreyedOut));
    init_gradient(&slider_green_gradient_style, 0x068A42, 0x9EF033);
    ac_percent_slider = create_panel_slider(panel, 67, ac_percent_slider_event_cb, "0%", &ac_percent_label);
    ac_number_slider = create_panel_slider(panel, 276, ac_number_slider_event_cb, "0", &ac_number_label);

    lv_obj_t * chart = lv_chart_create(c);
    grid_place(chart, {250, 747, 822, 240});
    setup_sample_chart(chart);
}

void light1_switch_event_cb(lv_event_t * event)
{
    (void)event;
    toggle_device(light1_on, light1_icon, &img_bulb_on, &img_bulb_off);
}

void wifi_switch_event_cb(lv_event_t * event)
{
    (void)event;
    toggle_device(wifi_on, wifi_icon, &img_wifi_on, &img_wifi_off);
}

void light2_switch_event_cb(lv_event_t * event)
{
    (void)event;
    toggle_device(light2_on, light2_icon, &img_bulb_on, &img_bulb_off);
}

void tv_switch_event_cb(lv_event_t * event)
{
    (void)event;
    toggle_device(tv_on, tv_icon, &img_tv_on, &img_tv_off);
}

/* Colours are local styles, so they win over the added styles, whose gradients still show.
 * Values stay as they are: the unit comes back on at the set point it had. */
void ac_switch_event_cb(lv_event_t * event)
{
    (void)event;
    if(!ac_on) {
        lv_obj_set_style_bg_color(ac_temp_arc, lv_color_hex(kKnobOn), LV_PART_KNOB);
        lv_obj_set_style_arc_color(ac_temp_arc, lv_color_hex(0xFFC500), LV_PART_INDICATOR);
        ac_on = 1;
        lv_obj_remove_style(ac_temp_arc, &arc_off_style, LV_PART_MAIN);
        lv_obj_add_style(ac_temp_arc, &arc_on_style, LV_PART_MAIN);
        lv_obj_clear_state(ac_temp_arc, LV_STATE_DISABLED);
        enable_slider(ac_percent_slider, 0x575CAE, &slider_blue_gradient_style);
        enable_slider(ac_number_slider, 0x068A42, &slider_green_gradient_style);
    }
    else {
        lv_obj_set_style_bg_color(ac_temp_arc, lv_color_hex(kKnobOff), LV_PART_KNOB);
        lv_obj_set_style_arc_color(ac_temp_arc, lv_color_hex(kGreyedOut), LV_PART_INDICATOR);
        ac_on = 0;
        /* One call per part: a selector naming both parts would match the indicator only and
         * leave a copy of the on style behind on the main part at every switch. */
        lv_obj_remove_style(ac_temp_arc, &arc_on_style, LV_PART_MAIN);
        lv_obj_remove_style(ac_temp_arc, &arc_on_style, LV_PART_INDICATOR);
        lv_obj_add_style(ac_temp_arc, &arc_off_style, LV_PART_MAIN);
        lv_obj_add_state(ac_temp_arc, LV_STATE_DISABLED);
        disable_slider(ac_percent_slider, &slider_blue_gradient_style);
        disable_slider(ac_number_slider, &slider_green_gradient_style);
    }
}

void ac_temp_arc_event_cb(lv_event_t * event)
{
    lv_obj_t * arc = lv_event_get_target(event);
    lv_label_set_text_fmt(ac_temp_label, "%d.0°", static_cast<int16_t>(lv_arc_get_value(arc)));
}

void ac_percent_slider_event_cb(lv_event_t * event)
{
    lv_obj_t * slider = lv_event_get_target(event);
    lv_label_set_text_fmt(ac_percent_label, "%d%%", static_cast<int>(lv_slider_get_value(slider)));
}

void ac_number_slider_event_cb(lv_event_t * event)
{
    lv_obj_t * slider = lv_event_get_target(event);
    lv_label_set_text_fmt(ac_number_label, "%d", static_cast<int>(lv_slider_get_value(slider)));
}
