/*
 * Keeps the running animations in one list and moves them all from a single timer, which is paused
 * while the list is empty. lv_anim_start copies the request into a heap block and links it at the
 * front; each timer run then adds the elapsed ticks to act_time, lets the path function turn that
 * into a value and passes changed values to exec_cb. At the end of a pass the animation is
 * repeated, played back or freed. Callbacks may start or delete animations, so the shared state
 * records list changes and whether the animation now in a callback was deleted.
 */
#include "lv_anim.h"
#include "lv_math.h"
#include "lv_mem.h"
#include "lv_mem_allocator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace {

/* The public struct plus what the engine needs: the forward time to go back to after a
 * playback, and the tick this animation was last advanced at (so one started between two
 * timer runs is not charged for time before it existed). */
struct Anim {
    // Callers and callbacks get a pointer to this member, so that pointer dangles as soon as the
    // block is freed at the end of the run or by lv_anim_del.
    lv_anim_t pub;
    int32_t forward_time;
    uint32_t last_tick;
};

struct AnimCore {
    lv_mem_vector<Anim *> anims; /* newest first */
    lv_timer_t * timer = nullptr;
    // Flips between 0 and 1 on each walk; an animation whose own bit equals it has already been
    // handled.
    uint8_t run_round = 0;
    bool list_changed = false;
    // The animation whose guarded callback is running, or null outside of one.
    Anim * current = nullptr;
    bool current_deleted = false;
    bool stepping = false;
};

/* Never destroyed, for the same reasons as the timer list. */
AnimCore & core()
{
    return lv_mem_immortal<AnimCore>();
}

void anim_timer_cb(lv_timer_t * t);

// Looks the address up in the timer list without dereferencing it, so it also works for a timer
// that has been deleted elsewhere.
bool timer_still_registered(lv_timer_t * t)
{
    for(lv_timer_t * it = lv_timer_get_next(nullptr); it != nullptr; it = lv_timer_get_next(it)) {
        if(it == t) return true;
    }
    return false;
}

lv_timer_t * ensure_timer()
{
    AnimCore & c = core();
    if(c.timer == nullptr || !timer_still_registered(c.timer)) {
        c.timer = lv_timer_create(anim_timer_cb, LV_DISP_DEF_REFR_PERIOD, nullptr);
        // With nothing to animate the new timer starts paused; note_list_change resumes it when
        // the first animation is linked.
        if(c.timer != nullptr && c.anims.empty()) lv_timer_pause(c.timer);
    }
    return c.timer;
}

void note_list_change()
{
    AnimCore & c = core();
    c.list_changed = true;
    if(c.timer == nullptr) return;
    if(c.anims.empty()) lv_timer_pause(c.timer);
    else lv_timer_resume(c.timer);
}

/* Unlinks without freeing; returns false if it was not running. */
bool unlink(Anim * a)
{
    AnimCore & c = core();
    auto it = std::find(c.anims.begin(), c.anims.end(), a);
    if(it == c.anims.end()) return false;
    c.anims.erase(it);
    // Tells call_guarded that the animation it is running is gone, so its caller stops before
    // using the freed block.
    if(c.current == a) c.current_deleted = true;
    note_list_change();
    return true;
}

// Runs when act_time has reached time. The repeat count drops only after a forward pass: with a
// count of 1 and a playback, the forward end lowers it to 0 but still turns round, and the end of
// the playback then finishes the animation.
void finish_or_repeat(Anim * w)
{
    lv_anim_t * a = &w->pub;
    if(a->playback_now == 0 && a->repeat_cnt > 0 && a->repeat_cnt != LV_ANIM_REPEAT_INFINITE) a->repeat_cnt--;

    if(a->repeat_cnt == 0 && (a->playback_time == 0 || a->playback_now == 1)) {
        // Unlinked before the callbacks, so a ready_cb that starts the same var and exec_cb again
        // cannot find and free this block; it stays readable until both callbacks return.
        unlink(w);
        if(a->ready_cb != nullptr) a->ready_cb(a);
        if(a->deleted_cb != nullptr) a->deleted_cb(a);
        lv_mem_free(w);
        return;
    }

    // A negative act_time is a wait: the next pass starts moving once it has climbed back to 0.
    a->act_time = -static_cast<int32_t>(a->repeat_delay);
    if(a->playback_time != 0) {
        if(a->playback_now == 0) a->act_time = -static_cast<int32_t>(a->playback_delay);
        a->playback_now = a->playback_now == 0 ? 1 : 0;
        // Swapping the ends lets the path run backwards with act_time still counting upwards; the
        // next turn swaps them back.
        std::swap(a->start_value, a->end_value);
        a->time = a->playback_now ? static_cast<int32_t>(a->playback_time) : w->forward_time;
    }
}

/* Returns false if a callback deleted the animation. */
bool call_guarded(Anim * w, void (*fn)(Anim *))
{
    AnimCore & c = core();
    // Saved and restored because a callback can call lv_anim_start, which runs another guarded
    // exec_cb inside this one.
    Anim * outer = c.current;
    const bool outer_deleted = c.current_deleted;
    c.current = w;
    c.current_deleted = false;
    fn(w);
    const bool alive = !c.current_deleted;
    c.current = outer;
    c.current_deleted = outer_deleted;
    return alive;
}

void advance(Anim * w, uint32_t now)
{
    lv_anim_t * a = &w->pub;
    // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 gives 32.
    const uint32_t elapsed = now - w->last_tick;
    w->last_tick = now;
    const int64_t wide_act = static_cast<int64_t>(a->act_time) + elapsed;
    const int32_t new_act = static_cast<int32_t>(std::min<int64_t>(wide_act, INT32_MAX));

    // True once, when the delay runs out: at act_time -100 and 120 ms elapsed, new_act is 20.
    // Repeats and playbacks do not call start_cb again, as the flag stays set.
    if(!a->start_cb_called && a->act_time <= 0 && new_act >= 0) {
        a->start_cb_called = 1;
        // Without early_apply the offset is read only now, so the values are relative to the state
        // after the delay; otherwise lv_anim_start has already added it.
        if(!a->early_apply && a->get_value_cb != nullptr) {
            const int32_t ofs = a->get_value_cb(a);
            a->start_value += ofs;
            a->end_value += ofs;
        }
        if(a->start_cb != nullptr && !call_guarded(w, [](Anim * x) { x->pub.start_cb(&x->pub); })) return;
    }

    a->act_time = new_act;
    if(a->act_time < 0) return;
    // Makes the last step land exactly on the end of the path. At 510 of 500 ms the extra 10 ms
    // are dropped, not carried into the next repeat.
    if(a->act_time > a->time) a->act_time = a->time;

    const lv_anim_path_cb_t path = a->path_cb != nullptr ? a->path_cb : lv_anim_path_linear;
    const int32_t value = path(a);
    if(value != a->current_value) {
        a->current_value = value;
        if(a->exec_cb != nullptr &&
           !call_guarded(w, [](Anim * x) { x->pub.exec_cb(x->pub.var, x->pub.current_value); })) {
            return;
        }
    }
    if(a->act_time >= a->time) finish_or_repeat(w);
}

void step_all()
{
    AnimCore & c = core();
    /* lv_anim_refr_now from inside a callback would flip the round under the running walk */
    if(c.stepping) return;
    c.stepping = true;
    const uint32_t now = lv_tick_get();
    c.run_round = c.run_round ? 0 : 1;

    /* Callbacks may start or delete animations; then the walk starts over and the round flag
     * keeps every animation from being advanced twice. */
    bool restart = true;
    while(restart) {
        restart = false;
        for(size_t i = 0; i < c.anims.size(); i++) {
            Anim * w = c.anims[i];
            if(w->pub.run_round == c.run_round) continue;
            w->pub.run_round = c.run_round;
            // Cleared right before the call so that only changes made during this advance restart
            // the walk.
            c.list_changed = false;
            advance(w, now);
            if(c.list_changed) {
                restart = true;
                break;
            }
        }
    }
    c.stepping = false;
}

void anim_timer_cb(lv_timer_t * t)
{
    (void)t;
    step_all();
}

// Maps a step of 0 to 1024 onto start to end: 512 between 0 and 200 gives 100. A step above 1024
// goes past the end value, which the overshoot path relies on. The 64-bit span holds the distance
// between any two int32 values.
int32_t interpolate(const lv_anim_t * a, int32_t step)
{
    const int64_t span = static_cast<int64_t>(a->end_value) - a->start_value;
    return static_cast<int32_t>(((step * span) >> LV_ANIM_RES_SHIFT) + a->start_value);
}

int32_t progress(const lv_anim_t * a)
{
    return lv_map(a->act_time, 0, a->time, 0, LV_ANIM_RESOLUTION);
}

// Bends progress along a cubic curve with u1 and u2 as inner control points: low ones hold the
// value back at first, high ones push it ahead.
int32_t bezier_path(const lv_anim_t * a, uint32_t u1, uint32_t u2)
{
    const uint32_t t = static_cast<uint32_t>(progress(a));
    const int32_t step = static_cast<int32_t>(lv_bezier3(t, 0, u1, u2, LV_BEZIER_VAL_MAX));
    return interpolate(a, step);
}

} // namespace

extern "C" {

void _lv_anim_core_init(void)
{
    /* Safe to repeat: running animations and their timer are kept. */
    ensure_timer();
}

void lv_anim_init(lv_anim_t * a)
{
    std::memset(a, 0, sizeof(lv_anim_t));
    a->time = 500;
    a->start_value = 0;
    a->end_value = 100;
    a->repeat_cnt = 1;
    a->path_cb = lv_anim_path_linear;
    a->early_apply = 1;
}

lv_anim_t * lv_anim_start(const lv_anim_t * a)
{
    /* Copy first: `a` may be a running animation that the replacement below frees. */
    const lv_anim_t request = *a;
    // Happens before anything is allocated, so the replaced animation is gone even if starting the
    // new one fails. Without an exec_cb nothing is replaced.
    if(request.exec_cb != nullptr) lv_anim_del(request.var, request.exec_cb);

    if(ensure_timer() == nullptr) return nullptr;
    auto * w = static_cast<Anim *>(lv_mem_alloc(sizeof(Anim)));
    if(w == nullptr) return nullptr;
    std::memset(w, 0, sizeof(Anim));
    w->pub = request;
    // lv_anim_set_custom_exec_cb points var at the request itself; the callback must get the
    // running copy, as the caller's struct may no longer exist by then.
    if(request.var == a) w->pub.var = &w->pub;
    w->forward_time = request.time;
    w->last_tick = lv_tick_get();

    AnimCore & c = core();
    lv_anim_t * na = &w->pub;
    // Counts as handled in the current round, so an animation started from a callback waits for
    // the next walk. Its last_tick may be later than the tick that walk uses, which would make the
    // elapsed time wrap.
    na->run_round = c.run_round;
    na->playback_now = 0;
    na->start_cb_called = 0;
    /* Not yet applied: the first computed value always reaches exec_cb. */
    na->current_value = INT32_MIN;

    if(!lv_mem_try([&] { c.anims.insert(c.anims.begin(), w); })) {
        lv_mem_free(w);
        return nullptr;
    }
    note_list_change();

    if(na->early_apply) {
        if(na->get_value_cb != nullptr) {
            const int32_t ofs = na->get_value_cb(na);
            na->start_value += ofs;
            na->end_value += ofs;
        }
        // Applies the start value at once, even if a delay follows. If exec_cb deletes its own
        // animation the result is null as well.
        if(na->exec_cb != nullptr && na->var != nullptr) {
            na->current_value = na->start_value;
            if(!call_guarded(w, [](Anim * x) { x->pub.exec_cb(x->pub.var, x->pub.start_value); })) return nullptr;
        }
    }
    return na;
}

// Remaining time of this pass plus the repeats. For a fresh animation of 500 ms, playback 300
// after 100, repeat delay 50 and count 3, a pass is 900 and the total 900 + 950 * 2 = 2800.
uint32_t lv_anim_get_playtime(lv_anim_t * a)
{
    if(a->repeat_cnt == LV_ANIM_REPEAT_INFINITE) return LV_ANIM_PLAYTIME_INFINITE;
    uint32_t playtime = static_cast<uint32_t>(a->time - a->act_time);
    if(a->playback_time != 0) playtime += a->playback_delay + a->playback_time;
    if(a->repeat_cnt <= 1) return playtime;
    return playtime + (a->repeat_delay + playtime) * (a->repeat_cnt - 1U);
}

bool lv_anim_del(void * var, lv_anim_exec_xcb_t exec_cb)
{
    AnimCore & c = core();
    bool any = false;
    /* deleted_cb may start or delete others, so search afresh after each one */
    for(;;) {
        auto it = std::find_if(c.anims.begin(), c.anims.end(), [&](Anim * w) {
            return (var == nullptr || w->pub.var == var) && (exec_cb == nullptr || w->pub.exec_cb == exec_cb);
        });
        if(it == c.anims.end()) break;
        Anim * w = *it;
        // Off the list before deleted_cb runs, so a nested lv_anim_del cannot free it twice.
        // ready_cb is not called for a deleted animation.
        unlink(w);
        if(w->pub.deleted_cb != nullptr) w->pub.deleted_cb(&w->pub);
        lv_mem_free(w);
        any = true;
    }
    return any;
}

void lv_anim_del_all(void)
{
    lv_anim_del(nullptr, nullptr);
}

// Unlike in lv_anim_del, a null var is no wildcard here. With a null exec_cb the most recently
// started animation of var is returned.
lv_anim_t * lv_anim_get(void * var, lv_anim_exec_xcb_t exec_cb)
{
    for(Anim * w : core().anims) {
        if(w->pub.var == var && (exec_cb == nullptr || w->pub.exec_cb == exec_cb)) return &w->pub;
    }
    return nullptr;
}

lv_timer_t * lv_anim_get_timer(void)
{
    return ensure_timer();
}

uint16_t lv_anim_count_running(void)
{
    return static_cast<uint16_t>(std::min<size_t>(core().anims.size(), UINT16_MAX));
}

// 250 units at speed 100 take 2500 ms. Speed 0 counts as 1, and the result is capped at 65535 ms.
uint32_t lv_anim_speed_to_time(uint32_t speed, int32_t start, int32_t end)
{
    if(speed == 0) speed = 1;
    const uint64_t distance = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(start) - end));
    uint64_t time = distance * 1000 / speed;
    if(time > UINT16_MAX) time = UINT16_MAX;
    if(time == 0) time = 1;
    return static_cast<uint32_t>(time);
}

void lv_anim_refr_now(void)
{
    step_all();
}

int32_t lv_anim_path_linear(const lv_anim_t * a)
{
    return interpolate(a, progress(a));
}

int32_t lv_anim_path_ease_in(const lv_anim_t * a)
{
    return bezier_path(a, 50, 100);
}

int32_t lv_anim_path_ease_out(const lv_anim_t * a)
{
    return bezier_path(a, 900, 950);
}

int32_t lv_anim_path_ease_in_out(const lv_anim_t * a)
{
    return bezier_path(a, 50, 952);
}

int32_t lv_anim_path_overshoot(const lv_anim_t * a)
{
    // The control point above 1024 carries the value past the end before it settles there.
    return bezier_path(a, 1000, 1300);
}

int32_t lv_anim_path_bounce(const lv_anim_t * a)
{
    /* Falls onto the end value and bounces back twice with shrinking height. */
    const double t = static_cast<double>(progress(a)) / LV_ANIM_RESOLUTION;
    // The cosine is zero at t = 0.2, 0.6 and 1, where the end value is touched. In between, at 0.4
    // and 0.8, the value is 0.36 and 0.04 of the distance away from it.
    const double away = std::fabs(std::cos(t * std::numbers::pi * 2.5)) * (1.0 - t) * (1.0 - t);
    const int32_t step = static_cast<int32_t>(std::lround((1.0 - away) * LV_ANIM_RESOLUTION));
    return interpolate(a, step);
}

int32_t lv_anim_path_step(const lv_anim_t * a)
{
    return a->act_time >= a->time ? a->end_value : a->start_value;
}

} // extern "C"
