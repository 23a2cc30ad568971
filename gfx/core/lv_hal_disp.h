/* Display drivers: the draw buffers, the flush callback, registering and removing displays. */
#ifndef LV_HAL_DISP_H
#define LV_HAL_DISP_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_color.h"
#include "misc/lv_timer.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes both inv_areas and inv_area_joined, so the two arrays stay index for index in step when it
   changes. */
#define LV_INV_BUF_SIZE 32

struct _lv_obj_t;
struct _lv_disp_t;
struct _lv_disp_drv_t;
struct _lv_theme_t;
struct _lv_draw_ctx_t;

typedef struct _lv_disp_draw_buf_t {
    void * buf1;
    void * buf2;
    void * buf_act;
    /* A byte count has to be derived from it as size * sizeof(lv_color_t). */
    uint32_t size; /* in pixels */
    /* The flags are volatile because a port may signal the end of a transfer from an interrupt or
       another thread while the renderer polls them. */
    volatile int flushing;
    volatile int flushing_last;
    volatile uint32_t last_area : 1;
    volatile uint32_t last_part : 1;
} lv_disp_draw_buf_t;

typedef enum {
    LV_DISP_ROT_NONE = 0,
    LV_DISP_ROT_90,
    LV_DISP_ROT_180,
    LV_DISP_ROT_270,
} lv_disp_rot_t;

typedef struct _lv_disp_drv_t {
    lv_coord_t hor_res;
    lv_coord_t ver_res;
    lv_coord_t physical_hor_res;
    lv_coord_t physical_ver_res;
    lv_coord_t offset_x;
    lv_coord_t offset_y;
    lv_disp_draw_buf_t * draw_buf;

    uint32_t direct_mode : 1;
    uint32_t full_refresh : 1;
    uint32_t sw_rotate : 1;
    uint32_t antialiasing : 1;
    /* Two bits hold exactly the four lv_disp_rot_t values, 0 to 3; a fifth rotation value would be
       cut off. */
    uint32_t rotated : 2;
    uint32_t screen_transp : 1;
    /* Ten bits limit this to 1023; storing 1024 would leave 0. */
    uint32_t dpi : 10;

    /* The port sends color_p to the given area and then calls lv_disp_flush_ready with the same
       driver. Without that call the buffer stays marked as being flushed and rendering waits for
       it. */
    void (*flush_cb)(struct _lv_disp_drv_t * disp_drv, const lv_area_t * area, lv_color_t * color_p);
    void (*rounder_cb)(struct _lv_disp_drv_t * disp_drv, lv_area_t * area);
    void (*set_px_cb)(struct _lv_disp_drv_t * disp_drv, uint8_t * buf, lv_coord_t buf_w, lv_coord_t x, lv_coord_t y,
                      lv_color_t color, lv_opa_t opa);
    void (*clear_cb)(struct _lv_disp_drv_t * disp_drv, uint8_t * buf, uint32_t size);
    void (*monitor_cb)(struct _lv_disp_drv_t * disp_drv, uint32_t time, uint32_t px);
    void (*wait_cb)(struct _lv_disp_drv_t * disp_drv);
    void (*clean_dcache_cb)(struct _lv_disp_drv_t * disp_drv);
    void (*drv_update_cb)(struct _lv_disp_drv_t * disp_drv);
    void (*render_start_cb)(struct _lv_disp_drv_t * disp_drv);

    lv_color_t color_chroma_key;

    struct _lv_draw_ctx_t * draw_ctx;
    void (*draw_ctx_init)(struct _lv_disp_drv_t * disp_drv, struct _lv_draw_ctx_t * draw_ctx);
    void (*draw_ctx_deinit)(struct _lv_disp_drv_t * disp_drv, struct _lv_draw_ctx_t * draw_ctx);
    size_t draw_ctx_size;

    void * user_data;
} lv_disp_drv_t;

typedef struct _lv_disp_t {
    /* Held by pointer, so the driver structure must outlive the display's use of it; a local
       variable that goes out of scope will not do. */
    struct _lv_disp_drv_t * driver;
    lv_timer_t * refr_timer;
    struct _lv_theme_t * theme;

    struct _lv_obj_t ** screens;
    struct _lv_obj_t * act_scr;
    struct _lv_obj_t * prev_scr;
    struct _lv_obj_t * scr_to_load;
    struct _lv_obj_t * top_layer;
    struct _lv_obj_t * sys_layer;
    uint32_t screen_cnt;
    uint8_t draw_prev_over_act : 1;
    uint8_t del_prev : 1;
    uint8_t rendering_in_progress : 1;

    lv_opa_t bg_opa;
    lv_color_t bg_color;
    const void * bg_img;

    lv_area_t inv_areas[LV_INV_BUF_SIZE];
    uint8_t inv_area_joined[LV_INV_BUF_SIZE];
    /* Number of entries of inv_areas in use, and so also the index where the next area goes. */
    uint16_t inv_p;

    uint32_t last_activity_time;
    /* A count and not a flag, since disabling nests: after two disables, one enable still leaves
       invalidation off. */
    int32_t inv_en_cnt;
} lv_disp_t;

typedef enum {
    LV_DISP_SIZE_SMALL,
    LV_DISP_SIZE_MEDIUM,
    LV_DISP_SIZE_LARGE,
    LV_DISP_SIZE_EXTRA_LARGE,
} lv_disp_size_t;

/* Call this before setting fields, since it resets the driver to defaults; then fill in the fields
   and register. */
void lv_disp_drv_init(lv_disp_drv_t * driver);
/* The size is for one buffer and in pixels: a 320 x 40 buffer passes 12800, whatever the color
   depth. buf2 may be NULL to draw with a single buffer. */
void lv_disp_draw_buf_init(lv_disp_draw_buf_t * draw_buf, void * buf1, void * buf2, uint32_t size_in_px_cnt);
lv_disp_t * lv_disp_drv_register(lv_disp_drv_t * driver);
void lv_disp_drv_update(lv_disp_t * disp, lv_disp_drv_t * new_drv);
void lv_disp_remove(lv_disp_t * disp);
void lv_disp_set_default(lv_disp_t * disp);
/* Registering an input device without a display falls back to this one, and fails if it is NULL. */
lv_disp_t * lv_disp_get_default(void);
/* Pointer input is clamped to 0 .. width - 1 with this value. */
lv_coord_t lv_disp_get_hor_res(lv_disp_t * disp);
lv_coord_t lv_disp_get_ver_res(lv_disp_t * disp);
lv_coord_t lv_disp_get_physical_hor_res(lv_disp_t * disp);
lv_coord_t lv_disp_get_physical_ver_res(lv_disp_t * disp);
lv_coord_t lv_disp_get_offset_x(lv_disp_t * disp);
lv_coord_t lv_disp_get_offset_y(lv_disp_t * disp);
bool lv_disp_get_antialiasing(lv_disp_t * disp);
lv_coord_t lv_disp_get_dpi(const lv_disp_t * disp);
void lv_disp_set_rotation(lv_disp_t * disp, lv_disp_rot_t rotation);
lv_disp_rot_t lv_disp_get_rotation(lv_disp_t * disp);
void lv_disp_flush_ready(lv_disp_drv_t * disp_drv);
bool lv_disp_flush_is_last(lv_disp_drv_t * disp_drv);
lv_disp_t * lv_disp_get_next(lv_disp_t * disp);
lv_disp_draw_buf_t * lv_disp_get_draw_buf(lv_disp_t * disp);

/* Nests: each disable needs its own enable; while disabled, invalidated areas are dropped.
 * NULL means the default display. */
void lv_disp_enable_invalidation(lv_disp_t * disp, bool en);
bool lv_disp_is_invalidation_enabled(lv_disp_t * disp);

#ifdef __cplusplus
}
#endif
#endif
