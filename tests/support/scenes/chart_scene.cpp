/*
 * Builds a fixed, repeatable scene for drawing tests. The curve is computed once into a static
 * array that the chart reads in place, so later scenes share the same samples. Chart size and the
 * left and top offsets scale with the screen, while the row of widgets below is placed from the
 * chart's scaled bottom edge.
 */
#include "orvane_test/chart_scene.h"

#include <cmath>

namespace {

/* A weather-like curve: slow swings with faster ripples, inside -920..743. Each wave turns by
 * a fixed rotation per sample, so building it costs next to nothing beside the redraws. */
lv_coord_t * sample_series()
{
    // Static because the chart keeps a pointer to an external array instead of copying it.
    static lv_coord_t values[1001];
    static bool ready = false;
    if(ready) return values;
    struct Wave {
        double amp, cycles, phase;
        // c and s are the cosine and sine of the wave's current angle, dc and ds those of one
        // sample's turn.
        double c = 0, s = 0, dc = 0, ds = 0;
    } waves[] = {{520, 3.2, 0}, {230, 17.0, 0.6}, {90, 61.0, 0}};
    for(Wave & w : waves) {
        w.c = std::cos(w.phase);
        w.s = std::sin(w.phase);
        // Cycles are counted over 1000 steps: 3.2 cycles turn the wave by 1.152 degrees per
        // sample.
        w.dc = std::cos(2 * M_PI * w.cycles / 1000.0);
        w.ds = std::sin(2 * M_PI * w.cycles / 1000.0);
    }
    for(int i = 0; i < 1001; i++) {
        double v = -90;
        for(Wave & w : waves) {
            v += w.amp * w.s;
            // Angle addition; the new cosine waits in a local because the sine below still needs
            // the old one.
            const double c = w.c * w.dc - w.s * w.ds;
            w.s = w.s * w.dc + w.c * w.ds;
            w.c = c;
        }
        // The amplitudes sum to 840 around -90, so the raw value could reach -930 or 750; the
        // clamp holds the stated range. Sample 0 is -90 + 230 * sin(0.6), rounded to 40.
        values[i] = static_cast<lv_coord_t>(std::lround(std::fmax(-920.0, std::fmin(743.0, v))));
    }
    ready = true;
    return values;
}

} // namespace

void build_chart_scene(lv_obj_t * scr, lv_coord_t w, lv_coord_t h, uint16_t zoom)
{
    /* The chart is 1761 x 490 on a 1920 x 1080 screen and keeps those proportions on others;
     * the widgets below keep their own sizes. */
    const auto sx = [w](int v) { return static_cast<lv_coord_t>(v * w / 1920); };
    const auto sy = [h](int v) { return static_cast<lv_coord_t>(v * h / 1080); };
    lv_obj_t * chart = lv_chart_create(scr);
    // Integer scaling truncates: on 800 x 480 the chart is 733 x 217.
    lv_obj_set_size(chart, sx(1761), sy(490));
    lv_obj_set_pos(chart, sx(80), sy(20));
    lv_obj_set_scroll_snap_x(chart, LV_SCROLL_SNAP_CENTER);
    lv_chart_set_range(chart, LV_CHART_AXIS_PRIMARY_Y, -1000, 1000);
    lv_obj_set_style_size(chart, 0, LV_PART_INDICATOR);
    lv_chart_series_t * ser = lv_chart_add_series(chart, lv_palette_main(LV_PALETTE_RED), LV_CHART_AXIS_PRIMARY_Y);
    // Must equal the length of the sample array, since the chart reads this many entries from it.
    lv_chart_set_point_count(chart, 1001);
    lv_chart_set_ext_y_array(chart, ser, sample_series());
    lv_chart_set_zoom_x(chart, zoom);
    lv_chart_set_zoom_y(chart, zoom);

    // 16 pixels below the chart's bottom edge: 526 on a screen 1080 high.
    const lv_coord_t row = static_cast<lv_coord_t>(sy(490) + sy(20) + 16);
    lv_obj_t * meter = lv_meter_create(scr);
    lv_obj_set_size(meter, 190, 190);
    lv_obj_set_pos(meter, sx(80), row);
    lv_meter_scale_t * scale = lv_meter_add_scale(meter);
    // 151 ticks over 0..150 put one on each unit, and every 50th is a major one: 0, 50, 100 and
    // 150.
    lv_meter_set_scale_ticks(meter, scale, 151, 2, 6, lv_palette_main(LV_PALETTE_GREY));
    lv_meter_set_scale_major_ticks(meter, scale, 50, 4, 10, lv_color_black(), 10);
    lv_meter_set_scale_range(meter, scale, 0, 150, 270, 135);

    lv_obj_t * arc = lv_arc_create(scr);
    lv_obj_set_size(arc, 190, 190);
    // The 190-pixel meter plus a gap of 26; the sliders' 451 likewise clears the arc, which ends
    // at 406.
    lv_obj_set_pos(arc, static_cast<lv_coord_t>(sx(80) + 216), row);
    lv_arc_set_value(arc, 70);

    for(int i = 0; i < 2; i++) {
        lv_obj_t * slider = lv_slider_create(scr);
        lv_obj_set_width(slider, 250);
        lv_obj_set_pos(slider, static_cast<lv_coord_t>(sx(80) + 451), static_cast<lv_coord_t>(row + 60 + 67 * i));
        lv_slider_set_value(slider, i ? 70 : 30, LV_ANIM_OFF);
    }
}
