/* The fixed curve both sample charts draw, one value per chart point, against -1000 .. 1000. */
#pragma once

#include "lvgl.h"

inline constexpr uint16_t CHART_SAMPLE_COUNT = 1001;
inline constexpr lv_coord_t CHART_SAMPLE_MIN = -1000;
inline constexpr lv_coord_t CHART_SAMPLE_MAX = 1000;

extern const lv_coord_t chart_sample_series[CHART_SAMPLE_COUNT];
