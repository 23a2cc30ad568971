/*
 * Defers a callback by wrapping it in a zero-period timer whose user data is a small heap record.
 * When the timer fires, the record and the timer are released before the callback runs. Cancelling
 * walks the timer list and recognises these timers by their handler, so other timers are left
 * alone.
 */
#include "lv_async.h"
#include "lv_mem.h"
#include "lv_timer.h"

namespace {

struct AsyncCall {
    lv_async_cb_t cb;
    void * user_data;
};

void run_once(lv_timer_t * t)
{
    /* Copy and free first: the callback may queue a new call or cancel others. */
    auto * call = static_cast<AsyncCall *>(t->user_data);
    const AsyncCall todo = *call;
    lv_mem_free(call);
    // Cancelling skips timers with null user data, so the freed record cannot be matched again.
    t->user_data = nullptr;
    lv_timer_del(t);
    if(todo.cb != nullptr) todo.cb(todo.user_data);
}

} // namespace

extern "C" {

lv_res_t lv_async_call(lv_async_cb_t async_xcb, void * user_data)
{
    auto * call = static_cast<AsyncCall *>(lv_mem_alloc(sizeof(AsyncCall)));
    if(call == nullptr) return LV_RES_INV;
    call->cb = async_xcb;
    call->user_data = user_data;
    lv_timer_t * t = lv_timer_create(run_once, 0, call);
    if(t == nullptr) {
        lv_mem_free(call);
        return LV_RES_INV;
    }
    return LV_RES_OK;
}

lv_res_t lv_async_call_cancel(lv_async_cb_t async_xcb, void * user_data)
{
    lv_res_t res = LV_RES_INV;
    lv_timer_t * t = lv_timer_get_next(nullptr);
    while(t != nullptr) {
        // Fetched first because t may be deleted below.
        lv_timer_t * next = lv_timer_get_next(t);
        if(t->timer_cb == run_once && t->user_data != nullptr) {
            const auto * call = static_cast<const AsyncCall *>(t->user_data);
            if(call->cb == async_xcb && call->user_data == user_data) {
                lv_mem_free(t->user_data);
                lv_timer_del(t);
                res = LV_RES_OK;
            }
        }
        t = next;
    }
    return res;
}

} // extern "C"
