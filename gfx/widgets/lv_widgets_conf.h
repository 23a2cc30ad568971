/* What the widget settings mean when lv_conf.h leaves one out: every widget is built, a label
 * keeps its long-text hint and can select text and a password letter shows 1.5 s. */
#ifndef LV_WIDGETS_CONF_H
#define LV_WIDGETS_CONF_H

#include "lv_conf.h"

#ifndef LV_USE_ARC
#define LV_USE_ARC 1
#endif
#ifndef LV_USE_BAR
#define LV_USE_BAR 1
#endif
#ifndef LV_USE_BTN
#define LV_USE_BTN 1
#endif
#ifndef LV_USE_BTNMATRIX
#define LV_USE_BTNMATRIX 1
#endif
#ifndef LV_USE_CHART
#define LV_USE_CHART 1
#endif
#ifndef LV_USE_DROPDOWN
#define LV_USE_DROPDOWN 1
#endif
#ifndef LV_USE_IMG
#define LV_USE_IMG 1
#endif
#ifndef LV_USE_LABEL
#define LV_USE_LABEL 1
#endif
#ifndef LV_USE_LIST
#define LV_USE_LIST 1
#endif
#ifndef LV_USE_MENU
#define LV_USE_MENU 1
#endif
#ifndef LV_USE_METER
#define LV_USE_METER 1
#endif
#ifndef LV_USE_MSGBOX
#define LV_USE_MSGBOX 1
#endif
#ifndef LV_USE_SLIDER
#define LV_USE_SLIDER 1
#endif
#ifndef LV_USE_SWITCH
#define LV_USE_SWITCH 1
#endif
#ifndef LV_USE_TABVIEW
#define LV_USE_TABVIEW 1
#endif
#ifndef LV_USE_TEXTAREA
#define LV_USE_TEXTAREA 1
#endif

#ifndef LV_LABEL_LONG_TXT_HINT
#define LV_LABEL_LONG_TXT_HINT 1
#endif
#ifndef LV_LABEL_TEXT_SELECTION
#define LV_LABEL_TEXT_SELECTION 1
#endif
#ifndef LV_TEXTAREA_DEF_PWD_SHOW_TIME
#define LV_TEXTAREA_DEF_PWD_SHOW_TIME 1500
#endif

#endif
