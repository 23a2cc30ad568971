/* Build settings the three programs rely on; each setting here is read by the library. An LV_USE_
 * switch of 0 leaves that part's code out: a widget's source and header then hold nothing and the
 * default theme has no styles for it, and a widget that needs one switched off stops the build
 * with an #error. A widget switch (or widget setting) left out of this file takes the library's
 * default: the widget is built (widgets/lv_widgets_conf.h). The other switches are 0
 * when left out. Logging is compiled out. */
#ifndef LV_CONF_H
#define LV_CONF_H

#define LV_COLOR_DEPTH 32
#define LV_COLOR_CHROMA_KEY lv_color_hex(0x00ff00)

/* The allocator hands out plain heap blocks, so one full-screen buffer is one block; this is the
 * budget lv_mem_monitor reports. */
#define LV_MEM_SIZE (64U * 1024U * 1024U)

#define LV_DISP_DEF_REFR_PERIOD 30
#define LV_INDEV_DEF_READ_PERIOD 30
#define LV_INDEV_DEF_SCROLL_LIMIT 10
#define LV_INDEV_DEF_SCROLL_THROW 10
#define LV_INDEV_DEF_LONG_PRESS_TIME 400
#define LV_INDEV_DEF_LONG_PRESS_REP_TIME 100
#define LV_INDEV_DEF_GESTURE_LIMIT 50
#define LV_INDEV_DEF_GESTURE_MIN_VELOCITY 3

/* The tick comes from the program's own exported function. */
#define LV_TICK_CUSTOM_INCLUDE "misc/lv_tick_custom.h" /* the library's own declaration */
#define LV_TICK_CUSTOM_SYS_TIME_EXPR (custom_tick_get())

#define LV_DPI_DEF 130

/* 32-bit coordinates: scrolled contents (a label with a whole tool output) may be far taller
 * than 16 bits can hold. */
#define LV_USE_LARGE_COORD 1

#define LV_FONT_MONTSERRAT_14 1
#define LV_FONT_DEFAULT (&lv_font_montserrat_14)

#define LV_USE_THEME_DEFAULT 1
#define LV_THEME_DEFAULT_DARK 0
#define LV_THEME_DEFAULT_GROW 1
#define LV_THEME_DEFAULT_TRANSITION_TIME 80

#define LV_USE_FS_STDIO 1
#define LV_FS_STDIO_LETTER 'L'
#define LV_FS_STDIO_PATH ""
#define LV_FS_STDIO_CACHE_SIZE 0

#define LV_USE_PNG 1
#define LV_USE_SJPG 1
#define LV_IMG_CACHE_DEF_SIZE 16

#define LV_USE_FLEX 1

/* The programs use every widget. */
#define LV_USE_ARC 1
#define LV_USE_BAR 1
#define LV_USE_BTN 1
#define LV_USE_BTNMATRIX 1
#define LV_USE_CHART 1
#define LV_USE_DROPDOWN 1
#define LV_USE_IMG 1
#define LV_USE_LABEL 1
#define LV_LABEL_LONG_TXT_HINT 1
#define LV_USE_LIST 1
#define LV_USE_MENU 1
#define LV_USE_METER 1
#define LV_USE_MSGBOX 1
#define LV_USE_SLIDER 1
#define LV_USE_SWITCH 1
#define LV_USE_TABVIEW 1
#define LV_USE_TEXTAREA 1
#define LV_TEXTAREA_DEF_PWD_SHOW_TIME 1500

#define LV_TXT_BREAK_CHARS " ,.;:-_"
#define LV_TXT_COLOR_CMD "#"
#define LV_USE_USER_DATA 1

#endif
