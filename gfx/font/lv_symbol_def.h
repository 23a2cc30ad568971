#ifndef LV_SYMBOL_DEF_H
#define LV_SYMBOL_DEF_H

/* Icon glyphs of the built-in fonts, in the private-use area, as UTF-8 strings. LV_SYMBOL_DUMMY
 * is a code point no font has; an image source starting with it is drawn as text. */

#define LV_SYMBOL_AUDIO "\xef\x80\x81" /* U+F001 */
#define LV_SYMBOL_VIDEO "\xef\x80\x88" /* U+F008 */
#define LV_SYMBOL_LIST "\xef\x80\x8b" /* U+F00B */
#define LV_SYMBOL_OK "\xef\x80\x8c" /* U+F00C */
#define LV_SYMBOL_CLOSE "\xef\x80\x8d" /* U+F00D */
#define LV_SYMBOL_POWER "\xef\x80\x91" /* U+F011 */
#define LV_SYMBOL_SETTINGS "\xef\x80\x93" /* U+F013 */
#define LV_SYMBOL_HOME "\xef\x80\x95" /* U+F015 */
#define LV_SYMBOL_DOWNLOAD "\xef\x80\x99" /* U+F019 */
#define LV_SYMBOL_DRIVE "\xef\x80\x9c" /* U+F01C */
#define LV_SYMBOL_REFRESH "\xef\x80\xa1" /* U+F021 */
#define LV_SYMBOL_MUTE "\xef\x80\xa6" /* U+F026 */
#define LV_SYMBOL_VOLUME_MID "\xef\x80\xa7" /* U+F027 */
#define LV_SYMBOL_VOLUME_MAX "\xef\x80\xa8" /* U+F028 */
#define LV_SYMBOL_IMAGE "\xef\x80\xbe" /* U+F03E */
#define LV_SYMBOL_TINT "\xef\x81\x83" /* U+F043 */
#define LV_SYMBOL_PREV "\xef\x81\x88" /* U+F048 */
#define LV_SYMBOL_PLAY "\xef\x81\x8b" /* U+F04B */
#define LV_SYMBOL_PAUSE "\xef\x81\x8c" /* U+F04C */
#define LV_SYMBOL_STOP "\xef\x81\x8d" /* U+F04D */
#define LV_SYMBOL_NEXT "\xef\x81\x91" /* U+F051 */
#define LV_SYMBOL_EJECT "\xef\x81\x92" /* U+F052 */
#define LV_SYMBOL_LEFT "\xef\x81\x93" /* U+F053 */
#define LV_SYMBOL_RIGHT "\xef\x81\x94" /* U+F054 */
#define LV_SYMBOL_PLUS "\xef\x81\xa7" /* U+F067 */
#define LV_SYMBOL_MINUS "\xef\x81\xa8" /* U+F068 */
#define LV_SYMBOL_EYE_OPEN "\xef\x81\xae" /* U+F06E */
#define LV_SYMBOL_EYE_CLOSE "\xef\x81\xb0" /* U+F070 */
#define LV_SYMBOL_WARNING "\xef\x81\xb1" /* U+F071 */
#define LV_SYMBOL_SHUFFLE "\xef\x81\xb4" /* U+F074 */
#define LV_SYMBOL_UP "\xef\x81\xb7" /* U+F077 */
#define LV_SYMBOL_DOWN "\xef\x81\xb8" /* U+F078 */
#define LV_SYMBOL_LOOP "\xef\x81\xb9" /* U+F079 */
#define LV_SYMBOL_DIRECTORY "\xef\x81\xbb" /* U+F07B */
#define LV_SYMBOL_UPLOAD "\xef\x82\x93" /* U+F093 */
#define LV_SYMBOL_CALL "\xef\x82\x95" /* U+F095 */
#define LV_SYMBOL_CUT "\xef\x83\x84" /* U+F0C4 */
#define LV_SYMBOL_COPY "\xef\x83\x85" /* U+F0C5 */
#define LV_SYMBOL_SAVE "\xef\x83\x87" /* U+F0C7 */
#define LV_SYMBOL_BARS "\xef\x83\x89" /* U+F0C9 */
#define LV_SYMBOL_ENVELOPE "\xef\x83\xa0" /* U+F0E0 */
#define LV_SYMBOL_CHARGE "\xef\x83\xa7" /* U+F0E7 */
#define LV_SYMBOL_PASTE "\xef\x83\xaa" /* U+F0EA */
#define LV_SYMBOL_BELL "\xef\x83\xb3" /* U+F0F3 */
#define LV_SYMBOL_KEYBOARD "\xef\x84\x9c" /* U+F11C */
#define LV_SYMBOL_GPS "\xef\x84\xa4" /* U+F124 */
#define LV_SYMBOL_FILE "\xef\x85\x9b" /* U+F15B */
#define LV_SYMBOL_WIFI "\xef\x87\xab" /* U+F1EB */
#define LV_SYMBOL_BATTERY_FULL "\xef\x89\x80" /* U+F240 */
#define LV_SYMBOL_BATTERY_3 "\xef\x89\x81" /* U+F241 */
#define LV_SYMBOL_BATTERY_2 "\xef\x89\x82" /* U+F242 */
#define LV_SYMBOL_BATTERY_1 "\xef\x89\x83" /* U+F243 */
#define LV_SYMBOL_BATTERY_EMPTY "\xef\x89\x84" /* U+F244 */
#define LV_SYMBOL_USB "\xef\x8a\x87" /* U+F287 */
#define LV_SYMBOL_BLUETOOTH "\xef\x8a\x93" /* U+F293 */
#define LV_SYMBOL_TRASH "\xef\x8b\xad" /* U+F2ED */
#define LV_SYMBOL_EDIT "\xef\x8c\x84" /* U+F304 */
#define LV_SYMBOL_BACKSPACE "\xef\x95\x9a" /* U+F55A */
#define LV_SYMBOL_SD_CARD "\xef\x9f\x82" /* U+F7C2 */
#define LV_SYMBOL_NEW_LINE "\xef\xa2\xa2" /* U+F8A2 */
#define LV_SYMBOL_DUMMY "\xef\xa3\xbf" /* U+F8FF */
#define LV_SYMBOL_BULLET "\xe2\x80\xa2" /* U+2022 */

#endif
