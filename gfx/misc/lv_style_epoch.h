/* Looked-up style values may be remembered while the style epoch stays where it is: it moves on
 * at every change that could alter one, whether of a style's properties or of an object's
 * styles, state, parent or life. */
#ifndef LV_STYLE_EPOCH_H
#define LV_STYLE_EPOCH_H

#ifndef __cplusplus
#error "lv_style_epoch.h is for the library's C++ units"
#endif

#include <cstdint>

namespace lv_style_epoch {

namespace detail {
inline uint32_t current = 1;
}

/* Never 0, so that a zeroed record of a look-up is never taken for a current one. Read inline:
 * every style look-up asks for it. */
inline uint32_t now()
{
    return detail::current;
}
void advance();

} // namespace lv_style_epoch

#endif
