/*
 * Keeps the registered timers in one list and runs the due ones from lv_timer_handler, which the
 * program has to call again and again. Each call marks timers with its pass number, runs those
 * whose period has elapsed, and returns to the head of the list whenever a callback changed it.
 * Creating and deleting set list_changed; deleting the running timer also sets current_deleted, so
 * run_if_due knows not to touch freed memory. The state sits in the single TimerCore behind
 * core(), without any locking here.
 */
#include "lv_timer.h"
#include "lv_mem.h"
#include "lv_mem_allocator.h"

#include <algorithm>
#include <cstring>

namespace {

/* The public struct plus bookkeeping the handler needs to visit each timer once per call. */
struct Timer {
    // Must stay the first member: callers hold a pointer to it, and as_timer casts that pointer
    // back to the whole Timer.
    lv_timer_t pub;
    uint64_t visited_pass;
};

constexpr uint32_t idle_window_ms = 500;

struct TimerCore {
    lv_mem_vector<Timer *> timers; /* newest first */
    bool enabled = true;
    bool running = false;
    bool list_changed = false;
    // The handler raises this before use, so its first pass is 1 and the zero in a new timer does
    // not count as visited. A timer created by a callback is therefore still looked at in the same
    // call.
    uint64_t pass = 0;
    Timer * current = nullptr;
    bool current_deleted = false;
    uint32_t busy_ms = 0;
    uint32_t window_start = 0;
    uint8_t idle_pct = 100;
    uint32_t period_last_tick = 0;
};

/* Never destroyed: timers still registered at exit stay reachable, and a timer call from a
 * static destructor of the program still finds its list. */
TimerCore & core()
{
    return lv_mem_immortal<TimerCore>();
}

Timer * as_timer(lv_timer_t * t)
{
    return reinterpret_cast<Timer *>(t);
}

uint32_t time_remaining(const lv_timer_t * t)
{
    const uint32_t elapsed = lv_tick_elaps(t->last_run);
    // Comparing first avoids unsigned underflow: with period 500, 700 elapsed gives 0 and 200
    // elapsed gives 300.
    return elapsed >= t->period ? 0 : t->period - elapsed;
}

void run_if_due(Timer * t)
{
    TimerCore & c = core();
    lv_timer_t * pub = &t->pub;
    if(pub->paused || time_remaining(pub) != 0) return;

    const int32_t runs_left_before = pub->repeat_count;
    // A count of 1 drops to 0, the callback runs once and the timer is then deleted. A count
    // already at 0 skips the callback and only deletes; -1 stays as it is.
    if(pub->repeat_count > 0) pub->repeat_count--;
    pub->last_run = lv_tick_get();

    c.current = t;
    c.current_deleted = false;
    if(pub->timer_cb != nullptr && runs_left_before != 0) pub->timer_cb(pub);
    // Ask the flag before touching t again: the callback may have freed it.
    const bool deleted = c.current_deleted;
    c.current = nullptr;

    if(!deleted && pub->repeat_count == 0) lv_timer_del(pub);
}

void account_busy_time(uint32_t started)
{
    TimerCore & c = core();
    c.busy_ms += lv_tick_elaps(started);
    const uint32_t window = lv_tick_elaps(c.window_start);
    if(window >= idle_window_ms) {
        // 100 busy ms in a 500 ms window give 20, so 80 percent idle. The cap keeps the
        // subtraction below from going negative.
        const uint32_t busy_pct = std::min<uint32_t>(100, c.busy_ms * 100 / window);
        c.idle_pct = static_cast<uint8_t>(100 - busy_pct);
        c.busy_ms = 0;
        c.window_start = lv_tick_get();
    }
}

} // namespace

extern "C" {

void _lv_timer_core_init(void)
{
    /* Called again by programs after lv_init: existing timers must survive. */
    core().enabled = true;
}

uint32_t lv_timer_handler(void)
{
    TimerCore & c = core();
    // A callback that calls the handler gets 1 back at once instead of starting a nested walk.
    if(c.running || !c.enabled) return 1;
    c.running = true;
    const uint32_t started = lv_tick_get();
    const uint64_t pass = ++c.pass;

    /* A callback may create or delete any timer; then the walk starts over, skipping the
     * timers this call has already looked at. */
    bool restart = true;
    while(restart) {
        restart = false;
        for(size_t i = 0; i < c.timers.size(); i++) {
            Timer * t = c.timers[i];
            if(t->visited_pass == pass) continue;
            t->visited_pass = pass;
            c.list_changed = false;
            run_if_due(t);
            if(c.list_changed) {
                restart = true;
                break;
            }
        }
    }

    uint32_t till_next = LV_NO_TIMER_READY;
    for(Timer * t : c.timers) {
        if(t->pub.paused) continue;
        till_next = std::min(till_next, time_remaining(&t->pub));
    }

    account_busy_time(started);
    c.running = false;
    return till_next;
}

uint32_t lv_timer_handler_run_in_period(uint32_t ms)
{
    TimerCore & c = core();
    const uint32_t now = lv_tick_get();
    if(now - c.period_last_tick >= ms) {
        c.period_last_tick = now;
        return lv_timer_handler();
    }
    return 1;
}

lv_timer_t * lv_timer_create_basic(void)
{
    return lv_timer_create(nullptr, 500, nullptr);
}

lv_timer_t * lv_timer_create(lv_timer_cb_t timer_xcb, uint32_t period, void * user_data)
{
    auto * t = static_cast<Timer *>(lv_mem_alloc(sizeof(Timer)));
    if(t == nullptr) return nullptr;
    std::memset(t, 0, sizeof(Timer));
    t->pub.period = period;
    t->pub.timer_cb = timer_xcb;
    t->pub.repeat_count = -1;
    t->pub.paused = 0;
    t->pub.last_run = lv_tick_get();
    t->pub.user_data = user_data;
    TimerCore & c = core();
    if(!lv_mem_try([&] { c.timers.insert(c.timers.begin(), t); })) {
        lv_mem_free(t);
        return nullptr;
    }
    c.list_changed = true;
    return &t->pub;
}

void lv_timer_del(lv_timer_t * timer)
{
    if(timer == nullptr) return;
    TimerCore & c = core();
    Timer * t = as_timer(timer);
    auto it = std::find(c.timers.begin(), c.timers.end(), t);
    if(it == c.timers.end()) return; /* already gone: never free twice */
    c.timers.erase(it);
    c.list_changed = true;
    if(c.current == t) c.current_deleted = true;
    lv_mem_free(t);
}

void lv_timer_pause(lv_timer_t * timer)
{
    timer->paused = 1;
}

void lv_timer_resume(lv_timer_t * timer)
{
    timer->paused = 0;
}

void lv_timer_set_cb(lv_timer_t * timer, lv_timer_cb_t timer_cb)
{
    timer->timer_cb = timer_cb;
}

void lv_timer_set_period(lv_timer_t * timer, uint32_t period)
{
    timer->period = period;
}

void lv_timer_ready(lv_timer_t * timer)
{
    // With period 500 the elapsed time reads as 501, even when the subtraction wraps below zero,
    // so an unpaused timer is due at the next handler call.
    timer->last_run = lv_tick_get() - timer->period - 1;
}

void lv_timer_set_repeat_count(lv_timer_t * timer, int32_t repeat_count)
{
    timer->repeat_count = repeat_count;
}

void lv_timer_reset(lv_timer_t * timer)
{
    timer->last_run = lv_tick_get();
}

void lv_timer_enable(bool en)
{
    core().enabled = en;
}

uint8_t lv_timer_get_idle(void)
{
    return core().idle_pct;
}

lv_timer_t * lv_timer_get_next(lv_timer_t * timer)
{
    TimerCore & c = core();
    if(timer == nullptr) return c.timers.empty() ? nullptr : &c.timers.front()->pub;
    auto it = std::find(c.timers.begin(), c.timers.end(), as_timer(timer));
    if(it == c.timers.end() || ++it == c.timers.end()) return nullptr;
    return &(*it)->pub;
}

} // extern "C"
