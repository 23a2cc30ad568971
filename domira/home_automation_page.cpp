#include "design_grid.h"
#include "domira_assets.h"
#include "page_frame.h"
#include "pages.h"
#include "sample_chart.h"
#include "shell_state.h"

namespace {

/* The devices in the order of their tiles; each handler names its own. */
enum device_id { kLight1, kWifi, kLight2, kTv, kDeviceCount };

/* What the handlers reach, made by the builder and gone with the page. Whether a device or the
 * unit is on is its switch's checked state, read where it is needed. */
struct home_automation_state {
    lv_obj_t * device_icons[kDeviceCount];
    lv_obj_t * ac_temp_arc;
    lv_obj_t * ac_temp_label;
    lv_obj_t * ac_percent_slider;
    lv_obj_t * ac_number_slider;
    lv_obj_t * ac_percent_label;
    lv_obj_t * ac_number_label;

    lv_style_t arc_on_style;
    lv_style_t arc_off_style;
    lv_style_t tile_title_style;
    lv_style_t tile_value_style;
    lv_style_t switch_caption_style;
    lv_style_t slider_track_style;
    lv_style_t slider_blue_gradient_style;
    lv_style_t slider_green_gradient_style;
};

home_automation_state home;

/* The page on the design grid (1920 x 1080): tiles, panel and chart in the page container,
 * everything else in its tile or the panel. */
constexpr lv_coord_t kTileWidth = 263;
constexpr lv_coord_t kTileHeight = 274;
constexpr lv_coord_t kTileSwitchLift = 27; /* a tile's switch above the tile's bottom */
constexpr grid_rect kPanel = {1092, 165, 519, 829};
constexpr lv_point_t kPanelTitle = {41, 55};
constexpr lv_point_t kPanelSwitch = {347, 44};
constexpr lv_coord_t kDialSize = 460; /* the scale and the set-point arc over it */
constexpr lv_coord_t kDiscSize = 230;
constexpr grid_rect kPercentSlider = {67, 760, 129, 29};
constexpr grid_rect kNumberSlider = {276, 760, 129, 29};
constexpr lv_coord_t kBubbleHeight = 30;
constexpr lv_coord_t kBubbleMinWidth = 34;
constexpr lv_coord_t kBubbleGap = 8; /* between a bubble and its knob's reach */
constexpr lv_coord_t kGaugeTextMargin = 8;
constexpr grid_rect kChart = {250, 747, 822, 240};

/* Where the OFF and ON captions of a switch have their top-left corners. */
struct captions {
    lv_coord_t off_x;
    lv_coord_t on_x;
    lv_coord_t y;
};
constexpr captions kTileCaptions = {51, 177, 221};
constexpr captions kPanelCaptions = {282, 437, 54};

constexpr uint32_t kTileGrey = 0x868E96;
constexpr uint32_t kPanelGrey = 0x686868;
constexpr uint32_t kDiscGrey = 0x3E3E3E;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTitleText = 0xDDDDDD;
constexpr uint32_t kValueText = 0xCCCCCC;
constexpr uint32_t kSwitchOnGreen = 0x80F342;
constexpr uint32_t kKnobOn = kWhite;
constexpr uint32_t kKnobOff = 0x555555;
constexpr uint32_t kGreyedOut = 0xA9A9A9;
constexpr uint32_t kSetPointAmber = 0xFFC500;
constexpr uint32_t kMajorTickBlack = 0x000000;

/* A slider's indicator while the unit is on: the colour set on it, and the gradient to. */
struct gradient {
    uint32_t from;
    uint32_t to;
};
constexpr gradient kBlueGradient = {0x575CAE, 0x5AC4B1};
constexpr gradient kGreenGradient = {0x068A42, 0x9EF033};

struct gauge {
    lv_point_t at;
    const char * title;
    int16_t value;
    uint32_t colour;
    const char * text;
};
const gauge kGauges[] = {
    {{250, 165}, "Room Temperature", 50, 0x2F419A, "25°"},
    {{250, 456}, "Power Consumption", 70, 0xE03131, "700kWh"},
};

struct device {
    lv_point_t at;
    const char * title;
    const lv_img_dsc_t * off_icon;
    const lv_img_dsc_t * on_icon;
    lv_event_cb_t handler;
};
const device kDevices[kDeviceCount] = {
    {{531, 165}, "Light 1", &img_bulb_off, &img_bulb_on, light1_switch_event_cb},
    {{531, 456}, "WiFi", &img_wifi_off, &img_wifi_on, wifi_switch_event_cb},
    {{811, 165}, "Light 2", &img_bulb_off, &img_bulb_on, light2_switch_event_cb},
    {{811, 456}, "TV", &img_tv_off, &img_tv_on, tv_switch_event_cb},
};

/* The ring gauges: a full circle from the top. */
constexpr uint16_t kGaugeRotation = 270;
constexpr uint16_t kFullCircle = 360;
/* The set point and the scale under it: 15 to 30 degrees over the upper half circle, a minor
 * tick each tenth of a degree and a labelled one each fifth degree. */
constexpr int16_t kSetPointMin = 15;
constexpr int16_t kSetPointMax = 30;
constexpr uint16_t kHalfCircle = 180;
constexpr uint16_t kUpperHalfRotation = 180;
constexpr uint16_t kTickCount = 151;
constexpr uint16_t kMinorTickSize = 1;
constexpr uint16_t kMajorTickEvery = 50;
constexpr lv_coord_t kMajorTickWidth = 5;
constexpr lv_coord_t kMajorTickLength = 15;
constexpr lv_coord_t kMajorLabelGap = 10;

void release_home_automation_event_cb(lv_event_t * event)
{
    (void)event;
    lv_style_t * styles[] = {&home.arc_on_style,
                             &home.arc_off_style,
                             &home.tile_title_style,
                             &home.tile_value_style,
                             &home.switch_caption_style,
                             &home.slider_track_style,
                             &home.slider_blue_gradient_style,
                             &home.slider_green_gradient_style};
    for(lv_style_t * style : styles) lv_style_reset(style);
    home = home_automation_state{};
}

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

// The text is kept by pointer, so it must outlive the label; the callers pass literals.
lv_obj_t * create_label(lv_obj_t * parent, const char * text, lv_style_t * style)
{
    lv_obj_t * label = lv_label_create(parent);
    lv_label_set_text_static(label, text);
    lv_obj_add_style(label, style, LV_PART_MAIN);
    return label;
}

lv_obj_t * create_tile(lv_obj_t * container, lv_point_t at, const char * title)
{
    lv_obj_t * tile = lv_obj_create(container);
    grid_place(tile, {at.x, at.y, kTileWidth, kTileHeight});
    lv_obj_set_style_bg_color(tile, lv_color_hex(kTileGrey), LV_PART_MAIN);
    clear_box(tile);
    lv_obj_t * label = create_label(tile, title, &home.tile_title_style);
    lv_obj_align(label, LV_ALIGN_TOP_MID, 0, 0);
    return tile;
}

void create_gauge_tile(lv_obj_t * container, const gauge & g)
{
    lv_obj_t * tile = create_tile(container, g.at, g.title);
    lv_obj_t * arc = lv_arc_create(tile);
    scale_theme_size(arc);
    scale_arc_width(arc);
    lv_obj_center(arc);
    lv_obj_set_style_arc_color(arc, lv_color_hex(g.colour), LV_PART_INDICATOR);
    lv_arc_set_value(arc, g.value);
    lv_arc_set_rotation(arc, kGaugeRotation);
    lv_arc_set_bg_angles(arc, 0, kFullCircle);
    /* A gauge shows its value only: no knob to grab, no touch. */
    lv_obj_remove_style(arc, nullptr, LV_PART_KNOB);
    lv_obj_clear_flag(arc, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_t * label = create_label(tile, g.text, &home.tile_value_style);
    lv_obj_center(label);
    /* The ring stays clear of its text, whose font shrinks less than the ring. */
    lv_obj_update_layout(arc);
    const lv_coord_t clear =
        lv_coord_t(text_size(g.text, lv_obj_get_style_text_font(label, LV_PART_MAIN)).x +
                   2 * (lv_obj_get_style_arc_width(arc, LV_PART_MAIN) + grid_round(kGaugeTextMargin)));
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
void create_captions(lv_obj_t * parent, const captions & at)
{
    place_caption(create_label(parent, "OFF", &home.switch_caption_style), at.off_x, at.y);
    place_caption(create_label(parent, "ON", &home.switch_caption_style), at.on_x, at.y);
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

lv_obj_t * create_device_tile(lv_obj_t * container, const device & d)
{
    lv_obj_t * tile = create_tile(container, d.at, d.title);
    lv_obj_t * icon = lv_img_create(tile);
    lv_img_set_src(icon, d.off_icon);
    grid_scale_picture(icon);
    lv_obj_center(icon);
    lv_obj_t * sw = create_device_switch(tile, d.handler);
    lv_obj_align(sw, LV_ALIGN_BOTTOM_MID, 0, lv_coord_t(-grid_y(kTileSwitchLift)));
    create_captions(tile, kTileCaptions);
    return icon;
}

void create_scale(lv_obj_t * panel)
{
    lv_obj_t * meter = lv_meter_create(panel);
    lv_obj_set_size(meter, grid_round(kDialSize), grid_round(kDialSize));
    lv_obj_center(meter);
    lv_obj_set_style_bg_color(meter, lv_color_hex(kPanelGrey), LV_PART_MAIN);
    lv_obj_set_style_border_width(meter, 0, LV_PART_MAIN);
    lv_obj_remove_style(meter, nullptr, LV_PART_INDICATOR);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    lv_meter_set_scale_ticks(meter, scale, kTickCount, kMinorTickSize, kMinorTickSize,
                             lv_palette_main(LV_PALETTE_GREY));
    lv_meter_set_scale_major_ticks(meter, scale, kMajorTickEvery, uint16_t(LV_MAX(grid_round(kMajorTickWidth), 1)),
                                   uint16_t(grid_round(kMajorTickLength)), lv_color_hex(kMajorTickBlack),
                                   grid_round(kMajorLabelGap));
    lv_meter_set_scale_range(meter, scale, kSetPointMin, kSetPointMax, kHalfCircle, kUpperHalfRotation);
}

void create_set_point(lv_obj_t * panel)
{
    lv_obj_t * arc = lv_arc_create(panel);
    home.ac_temp_arc = arc;
    lv_obj_set_size(arc, grid_round(kDialSize), grid_round(kDialSize));
    scale_arc_width(arc);
    lv_obj_center(arc);
    lv_obj_set_style_bg_color(arc, lv_color_hex(kKnobOff), LV_PART_KNOB);
    lv_arc_set_range(arc, kSetPointMin, kSetPointMax);
    lv_arc_set_bg_angles(arc, 0, kHalfCircle);
    lv_arc_set_rotation(arc, kUpperHalfRotation);
    lv_obj_add_event_cb(arc, ac_temp_arc_event_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_add_style(arc, &home.arc_off_style, LV_PART_MAIN);
    lv_obj_add_state(arc, LV_STATE_DISABLED);

    lv_obj_t * disc = lv_obj_create(panel);
    lv_obj_set_size(disc, grid_round(kDiscSize), grid_round(kDiscSize));
    lv_obj_center(disc);
    lv_obj_set_style_bg_color(disc, lv_color_hex(kDiscGrey), LV_PART_MAIN);
    lv_obj_set_style_radius(disc, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_border_width(disc, 0, LV_PART_MAIN);
    home.ac_temp_label = create_label(disc, "15.0°", &home.tile_title_style);
    lv_obj_center(home.ac_temp_label);
}

/* The bubble's width fits the widest value, "100%", in the page's font, with room for its
 * round ends; never narrower than drawn in the design. */
lv_coord_t bubble_width(lv_obj_t * label, lv_coord_t height)
{
    const lv_point_t text = text_size("100%", lv_obj_get_style_text_font(label, LV_PART_MAIN));
    return LV_MAX(grid_x(kBubbleMinWidth), lv_coord_t(text.x + height));
}

/* A slider of the panel with the white bubble that shows its value. The bubble sits above the
 * slider's middle, clear of the knob wherever it is: beside the slider, the knob at an end and
 * the next slider's knob would cover it. */
lv_obj_t * create_panel_slider(lv_obj_t * panel, const grid_rect & place, lv_event_cb_t handler, const char * text,
                               lv_obj_t ** value_label)
{
    lv_obj_t * slider = lv_slider_create(panel);
    grid_place(slider, place);
    lv_obj_add_style(slider, &home.slider_track_style, LV_PART_MAIN);
    lv_obj_set_style_bg_color(slider, lv_color_hex(kKnobOff), LV_PART_KNOB);
    lv_obj_add_event_cb(slider, handler, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_add_state(slider, LV_STATE_DISABLED);

    lv_obj_t * bubble = lv_obj_create(panel);
    lv_obj_set_style_bg_color(bubble, lv_color_hex(kWhite), LV_PART_MAIN);
    lv_obj_set_style_radius(bubble, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_border_width(bubble, 0, LV_PART_MAIN);
    lv_obj_set_style_pad_all(bubble, 0, LV_PART_MAIN);
    lv_obj_clear_flag(bubble, LV_OBJ_FLAG_SCROLLABLE);
    *value_label = lv_label_create(bubble);
    lv_label_set_text(*value_label, text);
    lv_obj_center(*value_label);

    const lv_coord_t height = grid_y(kBubbleHeight);
    const lv_coord_t knob_reach = lv_obj_get_style_pad_top(slider, LV_PART_KNOB);
    lv_obj_set_size(bubble, bubble_width(*value_label, height), height);
    lv_obj_align_to(bubble, slider, LV_ALIGN_OUT_TOP_MID, 0, lv_coord_t(-knob_reach - grid_y(kBubbleGap)));
    return slider;
}

/* The panel with its switch, scale and set point; its sliders follow once their styles exist. */
lv_obj_t * create_panel(lv_obj_t * container)
{
    lv_obj_t * panel = lv_obj_create(container);
    grid_place(panel, kPanel);
    lv_obj_set_style_bg_color(panel, lv_color_hex(kPanelGrey), LV_PART_MAIN);
    clear_box(panel);
    lv_obj_t * title = create_label(panel, "Air Conditioner", &home.tile_title_style);
    lv_obj_set_pos(title, grid_x(kPanelTitle.x), grid_y(kPanelTitle.y));
    lv_obj_t * ac_switch = create_device_switch(panel, ac_switch_event_cb);
    lv_obj_set_pos(ac_switch, grid_x(kPanelSwitch.x), grid_y(kPanelSwitch.y));
    create_captions(panel, kPanelCaptions);
    create_scale(panel);
    create_set_point(panel);
    return panel;
}

void init_gradient(lv_style_t * style, const gradient & g)
{
    lv_style_init(style);
    lv_style_set_bg_opa(style, LV_OPA_COVER);
    lv_style_set_bg_color(style, lv_color_hex(g.from));
    lv_style_set_bg_grad_color(style, lv_color_hex(g.to));
    lv_style_set_bg_grad_dir(style, LV_GRAD_DIR_HOR);
}

void init_text_style(lv_style_t * style, uint32_t colour)
{
    lv_style_init(style);
    lv_style_set_text_color(style, lv_color_hex(colour));
}

void init_arc_style(lv_style_t * style, uint32_t colour)
{
    lv_style_init(style);
    lv_style_set_arc_color(style, lv_color_hex(colour));
}

/* The device's icon follows its switch, which has just changed. */
void show_device(device_id id, lv_event_t * event)
{
    const bool on = lv_obj_has_state(lv_event_get_target(event), LV_STATE_CHECKED);
    lv_img_set_src(home.device_icons[id], on ? kDevices[id].on_icon : kDevices[id].off_icon);
}

void enable_slider(lv_obj_t * slider, const gradient & g, lv_style_t * gradient_style)
{
    lv_obj_set_style_bg_color(slider, lv_color_hex(kKnobOn), LV_PART_KNOB);
    lv_obj_set_style_bg_color(slider, lv_color_hex(g.from), LV_PART_INDICATOR);
    lv_obj_add_style(slider, gradient_style, LV_PART_INDICATOR);
    lv_obj_clear_state(slider, LV_STATE_DISABLED);
}

void disable_slider(lv_obj_t * slider, lv_style_t * gradient_style)
{
    lv_obj_set_style_bg_color(slider, lv_color_hex(kKnobOff), LV_PART_KNOB);
    lv_obj_set_style_bg_color(slider, lv_color_hex(kGreyedOut), LV_PART_INDICATOR);
    lv_obj_remove_style(slider, gradient_style, LV_PART_INDICATOR);
    lv_obj_add_state(slider, LV_STATE_DISABLED);
}

} // namespace

void create_home_automation_page()
{
    init_arc_style(&home.arc_on_style, kWhite);
    init_arc_style(&home.arc_off_style, kGreyedOut);

    page_frame frame = create_page_frame(shell.home_automation_page);
    lv_obj_add_event_cb(frame.container, release_home_automation_event_cb, LV_EVENT_DELETE, nullptr);
    place_logo(frame.logo);

    init_text_style(&home.tile_title_style, kTitleText);
    init_text_style(&home.tile_value_style, kValueText);
    init_text_style(&home.switch_caption_style, kWhite);

    for(const gauge & g : kGauges) create_gauge_tile(frame.container, g);
    for(int id = 0; id < kDeviceCount; id++) home.device_icons[id] = create_device_tile(frame.container, kDevices[id]);
    lv_obj_t * panel = create_panel(frame.container);

    init_gradient(&home.slider_blue_gradient_style, kBlueGradient);
    lv_style_init(&home.slider_track_style);
    lv_style_set_bg_color(&home.slider_track_style, lv_color_hex(kGreyedOut));
    init_gradient(&home.slider_green_gradient_style, kGreenGradient);
    home.ac_percent_slider =
        create_panel_slider(panel, kPercentSlider, ac_percent_slider_event_cb, "0%", &home.ac_percent_label);
    home.ac_number_slider =
        create_panel_slider(panel, kNumberSlider, ac_number_slider_event_cb, "0", &home.ac_number_label);

    lv_obj_t * chart = lv_chart_create(frame.container);
    grid_place(chart, kChart);
    setup_sample_chart(chart);
}

void light1_switch_event_cb(lv_event_t * event)
{
    show_device(kLight1, event);
}

void wifi_switch_event_cb(lv_event_t * event)
{
    show_device(kWifi, event);
}

void light2_switch_event_cb(lv_event_t * event)
{
    show_device(kLight2, event);
}

void tv_switch_event_cb(lv_event_t * event)
{
    show_device(kTv, event);
}

/* Colours are local styles, so they win over the added styles, whose gradients still show.
 * Values stay as they are: the unit comes back on at the set point it had. */
void ac_switch_event_cb(lv_event_t * event)
{
    lv_obj_t * arc = home.ac_temp_arc;
    if(lv_obj_has_state(lv_event_get_target(event), LV_STATE_CHECKED)) {
        lv_obj_set_style_bg_color(arc, lv_color_hex(kKnobOn), LV_PART_KNOB);
        lv_obj_set_style_arc_color(arc, lv_color_hex(kSetPointAmber), LV_PART_INDICATOR);
        lv_obj_remove_style(arc, &home.arc_off_style, LV_PART_MAIN);
        lv_obj_add_style(arc, &home.arc_on_style, LV_PART_MAIN);
        lv_obj_clear_state(arc, LV_STATE_DISABLED);
        enable_slider(home.ac_percent_slider, kBlueGradient, &home.slider_blue_gradient_style);
        enable_slider(home.ac_number_slider, kGreenGradient, &home.slider_green_gradient_style);
    }
    else {
        lv_obj_set_style_bg_color(arc, lv_color_hex(kKnobOff), LV_PART_KNOB);
        lv_obj_set_style_arc_color(arc, lv_color_hex(kGreyedOut), LV_PART_INDICATOR);
        /* One call per part: a selector naming both parts would match the indicator only and
         * leave a copy of the on style behind on the main part at every switch. */
        lv_obj_remove_style(arc, &home.arc_on_style, LV_PART_MAIN);
        lv_obj_remove_style(arc, &home.arc_on_style, LV_PART_INDICATOR);
        lv_obj_add_style(arc, &home.arc_off_style, LV_PART_MAIN);
        lv_obj_add_state(arc, LV_STATE_DISABLED);
        disable_slider(home.ac_percent_slider, &home.slider_blue_gradient_style);
        disable_slider(home.ac_number_slider, &home.slider_green_gradient_style);
    }
}

void ac_temp_arc_event_cb(lv_event_t * event)
{
    lv_obj_t * arc = lv_event_get_target(event);
    lv_label_set_text_fmt(home.ac_temp_label, "%d.0°", static_cast<int16_t>(lv_arc_get_value(arc)));
}

void ac_percent_slider_event_cb(lv_event_t * event)
{
    lv_obj_t * slider = lv_event_get_target(event);
    lv_label_set_text_fmt(home.ac_percent_label, "%d%%", static_cast<int>(lv_slider_get_value(slider)));
}

void ac_number_slider_event_cb(lv_event_t * event)
{
    lv_obj_t * slider = lv_event_get_target(event);
    lv_label_set_text_fmt(home.ac_number_label, "%d", static_cast<int>(lv_slider_get_value(slider)));
}
