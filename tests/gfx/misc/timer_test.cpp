/*
 * Checks the timer engine on a hand-moved clock: a test creates timers, advances the tick and
 * calls the handler, and the callbacks record when they ran. The timer list is global and also
 * holds the animation engine's own timer, so the fixture removes the other timers before and after
 * each test and leaves that one in place. The harder cases change the list from inside a callback,
 * while the handler is walking it. The tests also cover tick wrap-around, the on/off switch,
 * throttling and one-shot async calls, which run through the same handler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "orvane_test/fake_clock.h"
#include "misc/lv_anim.h"
#include "misc/lv_async.h"
#include "orvane_test/lv_mem_test_hooks.h"
#include "misc/lv_timer.h"

namespace {

/* Removes every timer a test left, but keeps the animation engine's own one. */
void delete_test_timers()
{
    lv_timer_t * keep = lv_anim_get_timer();
    lv_timer_t * t = lv_timer_get_next(nullptr);
    while(t != nullptr) {
        // Read the successor first, because deleting t takes it out of the list and frees it.
        lv_timer_t * next = lv_timer_get_next(t);
        if(t != keep) lv_timer_del(t);
        t = next;
    }
}

// Compares addresses and never follows the argument, so it can be asked about a timer that has
// already been deleted.
bool is_registered(lv_timer_t * timer)
{
    for(lv_timer_t * t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
        if(t == timer) return true;
    }
    return false;
}

struct Calls {
    std::vector<uint32_t> at;
};

// Needs user_data to point to a Calls before the timer first runs.
void record_call(lv_timer_t * t)
{
    static_cast<Calls *>(t->user_data)->at.push_back(fake_clock::now());
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake_clock::set(1000);
        _lv_timer_core_init();
        // With no animation left the engine's timer is paused, so it does not affect the waiting
        // times the handler returns.
        lv_anim_del_all();
        delete_test_timers();
    }
    void TearDown() override
    {
        delete_test_timers();
        // The switch is global; a test that stopped while it was off would otherwise silence all
        // later ones.
        lv_timer_enable(true);
    }
};

TEST_F(TimerTest, RunsOncePerPeriodAndReportsTimeTillNext)
{
    Calls calls;
    lv_timer_create(record_call, 100, &calls);

    fake_clock::advance(99);
    // The handler returns the ms until the next timer is due: 100 - 99 = 1.
    EXPECT_EQ(lv_timer_handler(), 1u);
    EXPECT_TRUE(calls.at.empty());

    fake_clock::advance(1);
    EXPECT_EQ(lv_timer_handler(), 100u);
    fake_clock::advance(30);
    // The timer ran at tick 1100; 30 ms later 70 of its 100 are left.
    EXPECT_EQ(lv_timer_handler(), 70u);
    fake_clock::advance(70);
    lv_timer_handler();
    EXPECT_EQ(calls.at, (std::vector<uint32_t>{1100, 1200}));
}

TEST_F(TimerTest, NoTimerReadyWhenOnlyPausedTimersExist)
{
    Calls calls;
    lv_timer_t * t = lv_timer_create(record_call, 10, &calls);
    lv_timer_pause(t);
    fake_clock::advance(50);
    EXPECT_EQ(lv_timer_handler(), static_cast<uint32_t>(LV_NO_TIMER_READY));
    EXPECT_TRUE(calls.at.empty());

    // The 50 ms spent in pause count as elapsed, so the timer is due at once without moving the
    // clock.
    lv_timer_resume(t);
    lv_timer_handler();
    EXPECT_EQ(calls.at.size(), 1u);
}

TEST_F(TimerTest, ReadyRunsOnNextHandlerAndResetPostpones)
{
    Calls calls;
    lv_timer_t * t = lv_timer_create(record_call, 500, &calls);
    // Makes the timer due now, though none of its 500 ms have passed.
    lv_timer_ready(t);
    lv_timer_handler();
    EXPECT_EQ(calls.at.size(), 1u);

    fake_clock::advance(400);
    // Restarts the period: 800 ms have passed since the last run, but just 400 since the reset, so
    // the timer is not due.
    lv_timer_reset(t);
    fake_clock::advance(400);
    lv_timer_handler();
    EXPECT_EQ(calls.at.size(), 1u);
}

TEST_F(TimerTest, RepeatCountDeletesTimerAfterLastRun)
{
    Calls calls;
    lv_timer_t * t = lv_timer_create(record_call, 10, &calls);
    lv_timer_set_repeat_count(t, 2);
    for(int i = 0; i < 5; i++) {
        fake_clock::advance(10);
        lv_timer_handler();
    }
    EXPECT_EQ(calls.at.size(), 2u);
    EXPECT_FALSE(is_registered(t));
}

void delete_self(lv_timer_t * t)
{
    (*static_cast<int *>(t->user_data))++;
    // Last statement on purpose: t is gone after this, so user_data has to be read before.
    lv_timer_del(t);
}

struct Victim {
    lv_timer_t * other = nullptr;
    int runs = 0;
};

void delete_other(lv_timer_t * t)
{
    auto * v = static_cast<Victim *>(t->user_data);
    lv_timer_del(v->other);
    // The killer runs again on the second handler call; clearing the pointer keeps it from passing
    // a deleted timer.
    v->other = nullptr;
}

void count_victim_runs(lv_timer_t * t)
{
    static_cast<Victim *>(t->user_data)->runs++;
}

TEST_F(TimerTest, DeletingInsideCallbacksIsSafe)
{
    int self_runs = 0;
    lv_timer_t * self = lv_timer_create(delete_self, 10, &self_runs);

    /* Created first, so it sits behind the killer in the run order and is due in the same call. */
    Victim victim;
    lv_timer_t * other = lv_timer_create(count_victim_runs, 10, &victim);
    victim.other = other;
    lv_timer_t * killer = lv_timer_create(delete_other, 10, &victim);

    fake_clock::advance(10);
    lv_timer_handler();
    fake_clock::advance(10);
    lv_timer_handler();

    EXPECT_EQ(self_runs, 1);
    EXPECT_FALSE(is_registered(self));
    EXPECT_FALSE(is_registered(other));
    // The victim was due in the same handler call but was deleted before its turn, so it must not
    // run even once.
    EXPECT_EQ(victim.runs, 0);
    EXPECT_TRUE(is_registered(killer));
}

void create_sibling(lv_timer_t * t)
{
    auto * created = static_cast<std::vector<lv_timer_t *> *>(t->user_data);
    // Created with null user_data, which record_call would follow; the test fills it in before the
    // new timer's first run.
    created->push_back(lv_timer_create(record_call, 10, nullptr));
}

TEST_F(TimerTest, TimerCreatedInCallbackWaitsItsPeriod)
{
    std::vector<lv_timer_t *> created;
    lv_timer_t * t = lv_timer_create(create_sibling, 10, &created);
    // One run, so just one sibling is created.
    lv_timer_set_repeat_count(t, 1);
    Calls calls;

    fake_clock::advance(10);
    lv_timer_handler();
    ASSERT_EQ(created.size(), 1u);
    created[0]->user_data = &calls;
    EXPECT_TRUE(calls.at.empty());

    fake_clock::advance(10);
    lv_timer_handler();
    // Created at tick 1010 with a period of 10, so its first run is at 1020 and not in the handler
    // call that created it.
    EXPECT_EQ(calls.at, (std::vector<uint32_t>{1020}));
}

TEST_F(TimerTest, DisabledHandlerRunsNothing)
{
    Calls calls;
    lv_timer_create(record_call, 10, &calls);
    lv_timer_enable(false);
    fake_clock::advance(20);
    lv_timer_handler();
    EXPECT_TRUE(calls.at.empty());
    lv_timer_enable(true);
    lv_timer_handler();
    // Two periods passed while the handler was off, but an overdue timer runs once, not once per
    // missed period.
    EXPECT_EQ(calls.at.size(), 1u);
}

TEST_F(TimerTest, PeriodSurvivesTickWrapAround)
{
    // 0xFFFFFFF0 + 0x20 wraps to 0x10. At 0x0F, 31 ms have passed and at 0x10 the full 32, which
    // works out only if elapsed time is an unsigned difference.
    fake_clock::set(0xFFFFFFF0u);
    Calls calls;
    lv_timer_create(record_call, 0x20, &calls);
    fake_clock::set(0x0Fu);
    lv_timer_handler();
    EXPECT_TRUE(calls.at.empty());
    fake_clock::set(0x10u);
    lv_timer_handler();
    EXPECT_EQ(calls.at.size(), 1u);
}

TEST_F(TimerTest, RepeatedCoreInitKeepsTimers)
{
    Calls calls;
    lv_timer_t * t = lv_timer_create(record_call, 10, &calls);
    _lv_timer_core_init();
    EXPECT_TRUE(is_registered(t));
}

TEST_F(TimerTest, RunInPeriodThrottlesHandler)
{
    Calls calls;
    // A period of 0 is due in every handler run, so the number of calls equals the number of times
    // the throttle let the handler through.
    lv_timer_create(record_call, 0, &calls);
    fake_clock::advance(1000);
    lv_timer_handler_run_in_period(5);
    const size_t after_first = calls.at.size();
    EXPECT_EQ(after_first, 1u);
    fake_clock::advance(4);
    lv_timer_handler_run_in_period(5);
    // 4 of the 5 ms have passed, so the handler is skipped; the next 1 ms completes them.
    EXPECT_EQ(calls.at.size(), after_first);
    fake_clock::advance(1);
    lv_timer_handler_run_in_period(5);
    EXPECT_EQ(calls.at.size(), after_first + 1);
}

TEST_F(TimerTest, CreateReportsOutOfMemoryWithNull)
{
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_timer_create(record_call, 10, nullptr), nullptr);
    // The engine's timer is first and last in the list, so the failed create left no half-made
    // entry behind.
    EXPECT_EQ(lv_timer_get_next(nullptr), lv_anim_get_timer());
    EXPECT_EQ(lv_timer_get_next(lv_anim_get_timer()), nullptr);
}

void count_async(void * p)
{
    (*static_cast<int *>(p))++;
}

TEST_F(TimerTest, AsyncCallRunsOnceOnNextHandlerUnlessCancelled)
{
    int kept = 0;
    int cancelled = 0;
    ASSERT_EQ(lv_async_call(count_async, &kept), LV_RES_OK);
    ASSERT_EQ(lv_async_call(count_async, &cancelled), LV_RES_OK);
    EXPECT_EQ(lv_async_call_cancel(count_async, &cancelled), LV_RES_OK);
    // The pending call is already gone, so a second cancel finds nothing and reports it.
    EXPECT_EQ(lv_async_call_cancel(count_async, &cancelled), LV_RES_INV);
    // No clock step is needed, as an async call is due straight away. The second handler call
    // shows that it does not repeat.
    lv_timer_handler();
    lv_timer_handler();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(cancelled, 0);
}

} // namespace
