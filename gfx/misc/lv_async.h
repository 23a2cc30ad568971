/* Calls run once on the next timer round, for work that must not happen inside a callback. */
#ifndef LV_ASYNC_H
#define LV_ASYNC_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*lv_async_cb_t)(void *);

/* Runs async_xcb(user_data) once, from the next lv_timer_handler call. */
lv_res_t lv_async_call(lv_async_cb_t async_xcb, void * user_data);

/* Cancels every pending call with this callback and user data; LV_RES_INV if there was none. */
lv_res_t lv_async_call_cancel(lv_async_cb_t async_xcb, void * user_data);

#ifdef __cplusplus
}
#endif
#endif
