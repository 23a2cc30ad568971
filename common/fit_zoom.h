/* Image zoom arithmetic the three programs share. */
#ifndef FIT_ZOOM_H
#define FIT_ZOOM_H

#include "lvgl.h"

#include <cstdint>

/* The zoom (256 is 100 %) that shows `side` pixels of a picture as `target` pixels, truncated, as
 * the programs' layouts are computed; a zoom past the largest the library takes is that largest.
 * A side of 0 (a picture that could not be read) keeps 100 %. */
inline uint16_t fit_zoom(uint32_t side, uint32_t target)
{
    if(side == 0) return LV_IMG_ZOOM_NONE;
    const uint64_t zoom = uint64_t{target} * 256U / side;
    return zoom > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(zoom);
}

#endif
