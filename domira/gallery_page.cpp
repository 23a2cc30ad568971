#include "design_grid.h"
#include "page_frame.h"
#include "pages.h"
#include "shell_state.h"

#include <cstring>

gallery_state gallery;

namespace {

/* The page on the design grid: the photo, and the top one of the column of thumbnails. */
constexpr grid_rect kPhoto = {564, 344, 959, 539};
constexpr grid_rect kFirstThumb = {338, 344, 209, 119};
constexpr lv_coord_t kThumbStep = 139; /* a button and a 20-pixel gap */
constexpr int kThumbCount = 4;

constexpr const char * kFirstPhotoPath = "L:/usr/share/domira/images/photo_0.jpg";
const char * const kThumbPaths[kThumbCount] = {
    "L:/usr/share/domira/images/photo_0.png",
    "L:/usr/share/domira/images/photo_1.png",
    "L:/usr/share/domira/images/photo_2.png",
    "L:/usr/share/domira/images/photo_3.png",
};
/* A thumbnail's path with this in place of its own extension names its photo. */
constexpr char kPhotoExtension[] = ".jpg";
constexpr size_t kExtensionLength = sizeof(kPhotoExtension) - 1;
constexpr size_t kPathBufferSize = 256;

/* How long a fade of the photo takes, and after how long it starts. */
struct fade {
    uint32_t time;
    uint32_t delay;
};
constexpr fade kFadeOut = {2000, 2000};
constexpr fade kFadeIn = {1000, 1000};

void release_gallery_event_cb(lv_event_t * event)
{
    (void)event;
    lv_style_reset(&gallery.thumb_button_style);
    gallery = gallery_state{};
}

void create_photo(lv_obj_t * container)
{
    lv_obj_t * photo = lv_img_create(container);
    grid_place(photo, kPhoto);
    lv_img_set_src(photo, kFirstPhotoPath);
    grid_scale_picture(photo);
    if(grid_zoom() != LV_IMG_ZOOM_NONE) {
        /* A smaller panel shows the whole photo, shrunk, in the area it has: at most that area. */
        lv_obj_set_style_max_width(photo, grid_x(kPhoto.w), LV_PART_MAIN);
        lv_obj_set_style_max_height(photo, grid_y(kPhoto.h), LV_PART_MAIN);
    }
    gallery.gallery_photo = photo;
}

} // namespace

void create_gallery_page()
{
    page_frame frame = create_page_frame(shell.gallery_page);
    lv_obj_add_event_cb(frame.container, release_gallery_event_cb, LV_EVENT_DELETE, nullptr);
    place_logo(frame.logo);

    lv_style_init(&gallery.thumb_button_style);
    lv_style_set_radius(&gallery.thumb_button_style, 0);

    create_photo(frame.container);

    lv_obj_t * buttons[kThumbCount];
    lv_obj_t * thumbs[kThumbCount];
    for(int i = 0; i < kThumbCount; ++i) {
        buttons[i] = lv_btn_create(frame.container);
        thumbs[i] = lv_img_create(buttons[i]);
        grid_rect place = kFirstThumb;
        place.y = lv_coord_t(place.y + i * kThumbStep);
        grid_place(buttons[i], place);
        lv_obj_set_style_pad_all(buttons[i], 0, LV_PART_MAIN);
        lv_obj_set_style_border_width(buttons[i], 0, LV_PART_MAIN);
        lv_obj_set_style_outline_width(buttons[i], 0, LV_PART_MAIN);
        lv_obj_add_style(buttons[i], &gallery.thumb_button_style, LV_PART_MAIN);
    }
    for(int i = 0; i < kThumbCount; ++i) lv_img_set_src(thumbs[i], kThumbPaths[i]);
    const uint16_t thumb_w = uint16_t(grid_x(kFirstThumb.w));
    const uint16_t thumb_h = uint16_t(grid_y(kFirstThumb.h));
    for(int i = 0; i < kThumbCount; ++i) {
        lv_obj_t * thumb = thumbs[i];
        lv_obj_update_layout(thumb);
        /* The picture fills its button edge to edge, centred, its overhang cut by the button:
         * a picture fitted by its longer side would leave the button's colour beside it. */
        lv_img_set_zoom(thumb, calc_cover_zoom(thumb, thumb_w, thumb_h));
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
    char path[kPathBufferSize];
    lv_snprintf(path, kPathBufferSize - 1, "%s", static_cast<const char *>(src));
    const size_t len = std::strlen(path);
    /* Too short to end in an extension: there is no photo to name. */
    if(len < kExtensionLength) return;
    std::memcpy(path + len - kExtensionLength, kPhotoExtension, kExtensionLength);

    lv_obj_fade_out(gallery.gallery_photo, kFadeOut.time, kFadeOut.delay);
    lv_img_set_src(gallery.gallery_photo, path);
    lv_obj_fade_in(gallery.gallery_photo, kFadeIn.time, kFadeIn.delay);
}
