/* Input device drivers: pointers, keypads, encoders and buttons, read by a timer. */
#ifndef LV_HAL_INDEV_H
#define LV_HAL_INDEV_H

#include "misc/lv_types.h"
#include "misc/lv_area.h"
#include "misc/lv_timer.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_disp_t;
struct _lv_group_t;
struct _lv_indev_t;
struct _lv_indev_drv_t;

typedef enum {
    LV_INDEV_TYPE_NONE,
    LV_INDEV_TYPE_POINTER,
    LV_INDEV_TYPE_KEYPAD,
    LV_INDEV_TYPE_BUTTON,
    LV_INDEV_TYPE_ENCODER,
} lv_indev_type_t;

typedef enum {
    LV_INDEV_STATE_RELEASED = 0,
    LV_INDEV_STATE_PRESSED,
} lv_indev_state_t;

typedef struct {
    lv_point_t point;
    uint32_t key;
    uint32_t btn_id;
    int16_t enc_diff;
    lv_indev_state_t state;
    /* Set by the driver when more samples are queued; the timer callback then reads again at once. */
    bool continue_reading;
} lv_indev_data_t;

typedef struct _lv_indev_drv_t {
    lv_indev_type_t type;
    void (*read_cb)(struct _lv_indev_drv_t * indev_drv, lv_indev_data_t * data);
    void (*feedback_cb)(struct _lv_indev_drv_t *, uint8_t);
    void * user_data;
    /* Null makes the read timer callback skip the device. */
    struct _lv_disp_t * disp;
    /* Created at registration and deleted with the device. */
    lv_timer_t * read_timer;
    uint8_t scroll_limit;
    uint8_t scroll_throw;
    uint8_t gesture_min_velocity;
    uint8_t gesture_limit;
    uint16_t long_press_time;
    uint16_t long_press_repeat_time;
} lv_indev_drv_t;

/* Where a pointer is in its press, drag and scroll. */
typedef struct _lv_indev_proc_t {
    lv_indev_state_t state;
    uint8_t long_pr_sent : 1;
    /* A request, not the reset itself: the timer callback carries it out once no handler is using
       the state. */
    uint8_t reset_query : 1;
    uint8_t disabled : 1;
    /* Mutes the rest of the current press, its release included. */
    uint8_t wait_until_release : 1;

    /* The members share memory, so which one holds meaningful data depends on the driver's type. */
    union {
        struct {
            lv_point_t act_point;
            /* Position at the previous read; the difference from act_point gives vect. */
            lv_point_t last_point;
            /* As the driver reported it, before clamping to the display. It is the default for the
               next read. */
            lv_point_t last_raw_point;
            lv_point_t vect;
            lv_point_t scroll_sum;
            /* Running average of vect, halved with each new sample. */
            lv_point_t scroll_throw_vect;
            lv_point_t scroll_throw_vect_ori;
            struct _lv_obj_t * act_obj;
            /* Unlike act_obj, stays set after a normal release, so the next press can stop a throw
               still running. */
            struct _lv_obj_t * last_obj;
            struct _lv_obj_t * scroll_obj;
            /* The object that last took focus by a press. */
            struct _lv_obj_t * last_pressed;
            lv_area_t scroll_area;
            lv_point_t gesture_sum;
            lv_dir_t scroll_dir : 4;
            lv_dir_t gesture_dir : 4;
            uint8_t gesture_sent : 1;
        } pointer;
        struct {
            lv_indev_state_t last_state;
            /* Handed back as the default key on the next read. */
            uint32_t last_key;
        } keypad;
    } types;

    /* Tick of the press start, from which the long press is measured. */
    uint32_t pr_timestamp;
    /* Tick of the long press or its latest repeat. */
    uint32_t longpr_rep_timestamp;
} _lv_indev_proc_t;

typedef struct _lv_indev_t {
    struct _lv_indev_drv_t * driver;
    _lv_indev_proc_t proc;
    struct _lv_obj_t * cursor;
    /* Keys go to the focused object of this group; without one they are dropped. */
    struct _lv_group_t * group;
    const lv_point_t * btn_points;
} lv_indev_t;

void lv_indev_drv_init(struct _lv_indev_drv_t * driver);
lv_indev_t * lv_indev_drv_register(struct _lv_indev_drv_t * driver);
void lv_indev_drv_update(lv_indev_t * indev, struct _lv_indev_drv_t * new_drv);
void lv_indev_delete(lv_indev_t * indev);
lv_indev_t * lv_indev_get_next(lv_indev_t * indev);
void _lv_indev_read(lv_indev_t * indev, lv_indev_data_t * data);

#ifdef __cplusplus
}
#endif
#endif
