/* The line chart of the sample curve that the home-automation and weather pages share. */
#pragma once

#include "lvgl.h"

/* Snapping, range, no point markers, one red series reading `chart_sample_series` in place.
 * The caller creates the chart and places it; this sets everything else. */
void setup_sample_chart(lv_obj_t * chart);
