#include "design_grid.h"
#include "page_frame.h"
#include "pages.h"
#include "shell_state.h"

#include <cstring>

lv_obj_t * gallery_photo = nullptr;

namespace {

constexpr lv_coord_t kThumbX = 338;
constexpr lv_coord_t kThumbTop = 344;
constexpr lv_coord_t kThumbStep = 139; /* a button and a 20-pixel gap */
constexpr lv_coord_t kThumbW = 209;
constexpr lv_coord_t kThumbH = 119;
constexpr int kThumbCount = 4;

const char * const kThumbPaths[kThumbCount] = {
    "L:/usr/share/domira/images/photo_0.png",
    "L:/usr/share/domira/images/photo_1.png",
    "L:/usr/share/domira/images/photo_2.png",
    "L:/usr/share/domira/images/photo_3.png",
};

lv_style_t thumb_button_style;

} // namespace

void create_gallery_page()
{
    page_frame frame = create_page_frame(shell.gallery_page);
    place_logo(frame.logo);

    lv_style_init(&thumb_button_style);
    lv_style_set_radius(&thumb_button_style, 0);

    gallery_photo = lv_img_create(frame.container);
    lv_obj_set_pos(gallery_photo, grid_x(564), grid_y(344));
    lv_obj_set_size(gallery_photo, grid_x(959), grid_y(539));
    lv_img_set_src(gallery_photo, "L:/usr/share/domira/images/photo_0.jpg");
    if(grid_zoom() != LV_IMG_ZOOM_NONE) {
        /* A smaller panel shows the whole photo, shrunk, in the area it has; the object is the
         * photo as drawn, at most that area. */
        lv_img_set_zoom(gallery_photo, grid_zoom());
        lv_img_set_size_mode(gallery_photo, LV_IMG_SIZE_MODE_REAL);
        lv_obj_set_style_max_width(gallery_photo, grid_x(959), LV_PART_MAIN);
        lv_obj_set_style_max_height(gallery_photo, grid_y(539), LV_PART_MAIN);
        lv_obj_set_size(gallery_photo, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    }

    const lv_coord_t thumb_w = grid_x(kThumbW);
    const lv_coord_t thumb_h = grid_y(kThumbH);
    lv_obj_t * buttons[kThumbCount];
    lv_obj_t * thumbs[kThumbCount];
    for(int i = 0; i < kThumbCount; ++i) {
        buttons[i] = lv_btn_create(frame.container);
        thumbs[i] = lv_img_create(buttons[i]);
        lv_obj_set_pos(buttons[i], grid_x(kThumbX), grid_y(kThumbTop + i * kThumbStep));
        lv_obj_set_size(buttons[i], thumb_w, thumb_h);
        lv_obj_set_style_pad_all(buttons[i], 0, LV_PART_MAIN);
        lv_obj_set_style_border_width(buttons[i], 0, LV_PART_MAIN);
        lv_obj_set_style_outline_width(buttons[i], 0, LV_PART_MAIN);
        lv_obj_add_style(buttons[i], &thumb_button_style, LV_PART_MAIN);
    }
    for(int i = 0; i < kThumbCount; ++i) lv_img_set_src(thumbs[i], kThumbPaths[i]);
    for(int i = 0; i < kThumbCount; ++i) {
        lv_obj_t * thumb = thumbs[i];
        lv_obj_update_layout(thumb);
        /* The picture fills its button edge to edge, centred, its overhang cut by the button:
         * a picture fitted by its longer side would leave the button's colour beside it. */
        lv_img_set_zoom(thumb, calc_cover_zoom(thumb, uint16_t(thumb_w), uint16_t(thumb_h)));
        /* The object takes the zoomed size, so the picture is not cut to its unzoomed frame. */
        lv_img_set_size_mode(thumb, LV_IMG_SIZE_MODE_REAL);
        lv_obj_set_size(thumb, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
        lv_obj_set_style_pad_all(thumb, 0, LV_PART_MAIN);
        lv_obj_set_style_border_width(thumb, 0, LV_PART_MAIN);
        lv_obj_set_style_outline_width(thumb, 0, LV_PART_MAIN);
        lv_obj_align(thumb, LV_ALIGN_CENTER, 0, 0);
        lv_obj_add_event_cb(buttons[i], gallery_thumb_event_cb, LV_EVENT_CLICKED, thumb);
    }
}

void gallery_thumb_event_cb(lv_event_t * event)
{
    lv_obj_t * thumb = static_cast<lv_obj_t *>(lv_event_get_user_data(event));
    const void * src = lv_img_get_src(thumb);
    /* Only a file path names a JPEG beside it; a thumbnail without one changes nothing. */
    if(src == nullptr || lv_img_src_get_type(src) != LV_IMG_SRC_FILE) return;
    char path[256];
    lv_snprintf(path, 255, "%s", static_cast<const char *>(src));
    const size_t len = std::strlen(path);
    /* Too short to end in an extension: there is no photo to name. */
    if(len < 4) return;
    std::memcpy(path + len - 4, ".jpg", 4);

    lv_obj_fade_out(gallery_photo, 2000, 2000);
    lv_img_set_src(gallery_photo, path);
    lv_obj_fade_in(gallery_photo, 1000, 1000);
}
