/* The pictures compiled into domira. Its text uses the library's default font. */
#ifndef DOMIRA_ASSETS_H
#define DOMIRA_ASSETS_H

#include "lvgl.h"
#include "shared_assets.h"

#ifdef __cplusplus
extern "C" {
#endif

LV_IMG_DECLARE(img_gallery_picture)
LV_IMG_DECLARE(img_home_illustration)
LV_IMG_DECLARE(img_weather_card)
LV_IMG_DECLARE(img_menu_dashboard)
LV_IMG_DECLARE(img_menu_gallery)
LV_IMG_DECLARE(img_menu_home_automation)
LV_IMG_DECLARE(img_menu_weather_history)
LV_IMG_DECLARE(img_bulb_on)
LV_IMG_DECLARE(img_bulb_off)
LV_IMG_DECLARE(img_wifi_on)
LV_IMG_DECLARE(img_wifi_off)
LV_IMG_DECLARE(img_tv_on)
LV_IMG_DECLARE(img_tv_off)

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
