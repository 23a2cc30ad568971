/* Build settings the three programs rely on. The LV_USE_ switches of the file system driver, the
 * decoders, flex and the default theme leave their code out when 0; every widget is always built,
 * so its switch only says so. Logging is compiled out. */
#ifndef LV_CONF_H
#define LV_CONF_H

#define LV_COLOR_DEPTH 32
#define LV_COLOR_SCREEN_TRANSP 0
#define LV_COLOR_CHROMA_KEY lv_color_hex(0x00ff00)

/* The allocator hands out plain heap blocks, so one full-screen buffer is one block. */
#define LV_MEM_CUSTOM 1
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
#define LV_TICK_CUSTOM 1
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

#define LV_LABEL_LONG_TXT_HINT 1
#define LV_USE_LABEL 1
#define LV_USE_IMG 1
#define LV_USE_BTN 1
#define LV_USE_DROPDOWN 1
#define LV_USE_TEXTAREA 1
#define LV_TEXTAREA_DEF_PWD_SHOW_TIME 1500
#define LV_USE_MENU 1
#define LV_USE_FLEX 1
#define LV_TXT_ENC_UTF8 1
#define LV_TXT_BREAK_CHARS " ,.;:-_"
#define LV_TXT_COLOR_CMD "#"
#define LV_USE_USER_DATA 1

#endif
