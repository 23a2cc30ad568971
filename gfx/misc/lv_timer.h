/* Timers: periodic callbacks run by lv_timer_handler. */
#ifndef LV_TIMER_H
#define LV_TIMER_H

#include "lv_types.h"
#include "lv_hal_tick.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_ATTRIBUTE_TIMER_HANDLER
#define LV_ATTRIBUTE_TIMER_HANDLER
#endif

#define LV_NO_TIMER_READY 0xFFFFFFFF

struct _lv_timer_t;

typedef void (*lv_timer_cb_t)(struct _lv_timer_t *);

typedef struct _lv_timer_t {
    uint32_t period;
    uint32_t last_run;
    lv_timer_cb_t timer_cb;
    void * user_data;
    int32_t repeat_count; /* -1: forever; otherwise runs left before the timer deletes itself */
    uint32_t paused : 1;
} lv_timer_t;

void _lv_timer_core_init(void);

/* Runs every due timer once; returns the milliseconds until the next one is due
 * (LV_NO_TIMER_READY when none is waiting). */
LV_ATTRIBUTE_TIMER_HANDLER uint32_t lv_timer_handler(void);

/* Calls lv_timer_handler at most once per `ms` milliseconds. */
LV_ATTRIBUTE_TIMER_HANDLER uint32_t lv_timer_handler_run_in_period(uint32_t ms);

lv_timer_t * lv_timer_create_basic(void);
lv_timer_t * lv_timer_create(lv_timer_cb_t timer_xcb, uint32_t period, void * user_data);
/* Safe from inside any timer callback, including the deleted timer's own. */
void lv_timer_del(lv_timer_t * timer);
void lv_timer_pause(lv_timer_t * timer);
void lv_timer_resume(lv_timer_t * timer);
void lv_timer_set_cb(lv_timer_t * timer, lv_timer_cb_t timer_cb);
void lv_timer_set_period(lv_timer_t * timer, uint32_t period);
void lv_timer_ready(lv_timer_t * timer);
void lv_timer_set_repeat_count(lv_timer_t * timer, int32_t repeat_count);
void lv_timer_reset(lv_timer_t * timer);
void lv_timer_enable(bool en);
/* Share of the last measuring window (about half a second) not spent in timer callbacks, 0..100. */
uint8_t lv_timer_get_idle(void);
/* The timer after `timer`, or the first one for NULL. */
lv_timer_t * lv_timer_get_next(lv_timer_t * timer);

#ifdef __cplusplus
}
#endif
#endif
