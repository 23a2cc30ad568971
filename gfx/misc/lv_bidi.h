/* Writing directions and text alignment: plain values that styles and text drawing share. */
#ifndef LV_BIDI_H
#define LV_BIDI_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Only left-to-right text is laid out; the other values are kept so styles can carry them. */
enum {
    LV_BASE_DIR_LTR = 0x00,
    LV_BASE_DIR_RTL = 0x01,
    LV_BASE_DIR_AUTO = 0x02,
    LV_BASE_DIR_NEUTRAL = 0x20,
    LV_BASE_DIR_WEAK = 0x21,
};
typedef uint8_t lv_base_dir_t;

enum {
    LV_TEXT_ALIGN_AUTO,
    LV_TEXT_ALIGN_LEFT,
    LV_TEXT_ALIGN_CENTER,
    LV_TEXT_ALIGN_RIGHT,
};
typedef uint8_t lv_text_align_t;

#ifdef __cplusplus
}
#endif
#endif
