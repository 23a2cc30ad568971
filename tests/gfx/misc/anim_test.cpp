/*
 * Checks the animation engine on a hand-moved clock, so that the timing is exact and repeatable. A
 * test builds a descriptor with basic(), starts it, and then moves time with run_for(), which
 * advances the clock and calls the timer handler that drives the engine. The engine writes values
 * through the exec callback into a Target, and the ready, deleted and start callbacks count there
 * too; the assertions read that log. Animations live in one global list, so the fixture empties it
 * before and after each test. The path tests call the curve functions directly and start nothing.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "orvane_test/fake_clock.h"
#include "misc/lv_anim.h"
#include "orvane_test/lv_mem_test_hooks.h"
#include "misc/lv_timer.h"

namespace {

// Log of what an animation did. The animation's var points to it, which is how the plain C
// callbacks below reach it without globals.
struct Target {
    std::vector<int32_t> values;
    int ready = 0;
    int deleted = 0;
    int started = 0;
};

void record_value(void * var, int32_t v)
{
    static_cast<Target *>(var)->values.push_back(v);
}

void count_ready(lv_anim_t * a)
{
    static_cast<Target *>(a->var)->ready++;
}

void count_deleted(lv_anim_t * a)
{
    static_cast<Target *>(a->var)->deleted++;
}

void count_started(lv_anim_t * a)
{
    static_cast<Target *>(a->var)->started++;
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test begins at the same tick, whatever the previous one left on the clock.
        fake_clock::set(5000);
        _lv_timer_core_init();
        _lv_anim_core_init();
        lv_anim_del_all();
    }
    void TearDown() override { lv_anim_del_all(); }

    /* Targets outlive the test body, so animations a failed assertion left running are still
     * deleted against live objects in TearDown. */
    Target & make_target() { return targets.emplace_back(); }
    // A deque, because running animations hold raw pointers to its elements: emplace_back on a
    // deque leaves existing elements in place, while a growing vector would move them.
    std::deque<Target> targets;

    /* Steps the clock in small slices and lets the timer engine run, like a main loop. */
    static void run_for(uint32_t ms, uint32_t slice = 10)
    {
        // The time is rounded up to whole slices: run_for(25) advances 30 ms. A slice of 0 would
        // never end.
        for(uint32_t t = 0; t < ms; t += slice) {
            fake_clock::advance(slice);
            lv_timer_handler();
        }
    }

    // Fills a descriptor on the caller's stack. Starting it copies it into the engine, so a test
    // may change the descriptor afterwards and start it again.
    static lv_anim_t basic(Target & target, int32_t from, int32_t to, uint32_t time)
    {
        lv_anim_t a;
        lv_anim_init(&a);
        lv_anim_set_var(&a, &target);
        lv_anim_set_exec_cb(&a, record_value);
        lv_anim_set_values(&a, from, to);
        lv_anim_set_time(&a, time);
        lv_anim_set_ready_cb(&a, count_ready);
        lv_anim_set_deleted_cb(&a, count_deleted);
        return a;
    }
};

TEST_F(AnimTest, LinearRunAppliesStartProgressAndEndThenFinishes)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 300, 300);
    ASSERT_NE(lv_anim_start(&a), nullptr);
    // The start value is written inside lv_anim_start itself, before any timer run, because early
    // apply is on by default.
    ASSERT_EQ(target.values.size(), 1u);
    EXPECT_EQ(target.values.front(), 0);
    EXPECT_EQ(lv_anim_count_running(), 1u);

    fake_clock::advance(150);
    // Steps the animations right away, without waiting for the engine's timer to be due. 150 of
    // 300 ms over the range 0 to 300 gives 150.
    lv_anim_refr_now();
    EXPECT_EQ(target.values.back(), 150);

    // 150 + 200 = 350 ms, which is past the 300 ms end with room for one 30 ms timer period.
    run_for(200);
    EXPECT_EQ(target.values.back(), 300);
    EXPECT_EQ(target.ready, 1);
    EXPECT_EQ(target.deleted, 1);
    EXPECT_EQ(lv_anim_count_running(), 0u);
    // Strictly greater, so this also shows that a value is not written twice in a row.
    for(size_t i = 1; i < target.values.size(); i++) EXPECT_GT(target.values[i], target.values[i - 1]);
}

TEST_F(AnimTest, DelayHoldsStartValueAndStartCallbackFiresAfterIt)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 10, 20, 100);
    lv_anim_set_delay(&a, 200);
    lv_anim_set_start_cb(&a, count_started);
    lv_anim_start(&a);

    run_for(190);
    EXPECT_EQ(target.started, 0);
    // Just the early-applied 10 may be there: 190 ms is still inside the 200 ms delay.
    EXPECT_EQ(target.values, (std::vector<int32_t>{10}));

    /* the engine's timer runs every 30 ms, so give it one full period past the delay */
    run_for(40);
    EXPECT_EQ(target.started, 1);
    // 190 + 40 + 100 = 330 ms in total: delay 200, run 100, and one 30 ms timer period to spare.
    run_for(100);
    EXPECT_EQ(target.values.back(), 20);
    EXPECT_EQ(target.ready, 1);
}

TEST_F(AnimTest, WithoutEarlyApplyNothingIsWrittenBeforeTheDelayEnds)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 10, 20, 100);
    lv_anim_set_delay(&a, 50);
    lv_anim_set_early_apply(&a, false);
    lv_anim_start(&a);
    run_for(40);
    EXPECT_TRUE(target.values.empty());
    run_for(40);
    ASSERT_FALSE(target.values.empty());
    // Not an exact 10: the first timer run after the delay may already find the animation some way
    // along.
    EXPECT_GE(target.values.front(), 10);
}

struct PathCase {
    const char * name;
    lv_anim_path_cb_t path;
};

TEST_F(AnimTest, EveryPathStartsAtStartAndEndsAtEnd)
{
    const PathCase cases[] = {
        {"linear", lv_anim_path_linear},       {"ease_in", lv_anim_path_ease_in},
        {"ease_out", lv_anim_path_ease_out},   {"ease_in_out", lv_anim_path_ease_in_out},
        {"overshoot", lv_anim_path_overshoot}, {"bounce", lv_anim_path_bounce},
        {"step", lv_anim_path_step},
    };
    for(const PathCase & c : cases) {
        // A rising range, a falling one and one that crosses zero, since rounding and sign errors
        // show up in different ones.
        for(const auto & [from, to] : {std::pair{0, 1000}, std::pair{255, 0}, std::pair{-40, 40}}) {
            lv_anim_t a;
            lv_anim_init(&a);
            lv_anim_set_values(&a, from, to);
            lv_anim_set_time(&a, 400);
            lv_anim_set_path_cb(&a, c.path);
            // The curves depend on the descriptor alone, so setting act_time by hand is enough to
            // sample a curve at any moment.
            a.act_time = 0;
            EXPECT_EQ(c.path(&a), from) << c.name;
            a.act_time = 400;
            EXPECT_EQ(c.path(&a), to) << c.name;
        }
    }
}

TEST_F(AnimTest, OvershootGoesPastTheEndBeforeSettling)
{
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_values(&a, 0, 1000);
    lv_anim_set_time(&a, 1000);
    int32_t peak = 0;
    // Samples the whole curve in 10 ms steps and keeps the highest value; where the peak lies is
    // not fixed by the test.
    for(int32_t t = 0; t <= 1000; t += 10) {
        a.act_time = t;
        peak = std::max(peak, lv_anim_path_overshoot(&a));
    }
    EXPECT_GT(peak, 1000);
}

TEST_F(AnimTest, PlaybackAndRepeatRunForwardAndBackEachRound)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 100, 100);
    lv_anim_set_playback_time(&a, 50);
    lv_anim_set_repeat_count(&a, 2);
    lv_anim_start(&a);

    // Two rounds of 100 ms forward and 50 ms back take about 300 ms. The 60 steps of 10 ms leave
    // room for timer delays and keep a stuck animation from hanging the test.
    int reached_end = 0;
    int back_to_start = 0;
    int32_t last = 0;
    for(int i = 0; i < 60 && lv_anim_count_running() > 0; i++) {
        run_for(10);
        // Counts changes of value, not samples, so a value held over several steps counts once.
        // last begins at 0, which keeps the initial start value out of back_to_start.
        if(!target.values.empty() && target.values.back() != last) {
            last = target.values.back();
            if(last == 100) reached_end++;
            if(last == 0) back_to_start++;
        }
    }
    EXPECT_EQ(reached_end, 2);
    EXPECT_EQ(back_to_start, 2);
    // Ready fires once after the last round, not once per round.
    EXPECT_EQ(target.ready, 1);
    EXPECT_EQ(lv_anim_count_running(), 0u);
}

TEST_F(AnimTest, DelStopsMatchingAnimationsOnly)
{
    Target & one = make_target();
    Target & two = make_target();
    lv_anim_t a = basic(one, 0, 100, 100);
    lv_anim_t b = basic(two, 0, 100, 100);
    lv_anim_start(&a);
    lv_anim_start(&b);

    EXPECT_TRUE(lv_anim_del(&one, record_value));
    // The first call removed the match, so the second has nothing to delete and says so.
    EXPECT_FALSE(lv_anim_del(&one, record_value));
    EXPECT_EQ(one.deleted, 1);
    // Deleting an animation early calls deleted but not ready, which is kept for a run that
    // reached its end.
    EXPECT_EQ(one.ready, 0);
    // A null callback matches any animation of that variable, so this covers more than the pair
    // deleted above.
    EXPECT_EQ(lv_anim_get(&one, nullptr), nullptr);
    EXPECT_NE(lv_anim_get(&two, record_value), nullptr);

    const size_t frozen = one.values.size();
    run_for(200);
    EXPECT_EQ(one.values.size(), frozen);
    EXPECT_EQ(two.values.back(), 100);
}

TEST_F(AnimTest, StartingSameVarAndExecReplacesTheRunningOne)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 100, 100);
    lv_anim_start(&a);
    lv_anim_set_values(&a, 500, 600);
    // An animation is identified by var plus exec callback. The second start therefore deletes the
    // first, giving one deleted call while the count stays at 1.
    lv_anim_start(&a);
    EXPECT_EQ(lv_anim_count_running(), 1u);
    EXPECT_EQ(target.deleted, 1);
    run_for(150);
    EXPECT_EQ(target.values.back(), 600);
}

void delete_own_var(void * var, int32_t v)
{
    record_value(var, v);
    // The start value 0 is written while lv_anim_start is still running, so the check on v delays
    // the deletion until the engine is walking its list, which is the case under test.
    if(v > 0) lv_anim_del(var, nullptr);
}

void delete_everything(void * var, int32_t v)
{
    record_value(var, v);
    if(v > 0) lv_anim_del_all();
}

TEST_F(AnimTest, DeletingFromInsideExecCallbackIsSafe)
{
    // The first callback removes the animation being run; the second also removes the bystander,
    // so the engine's next element may be gone as well.
    for(lv_anim_exec_xcb_t exec : {delete_own_var, delete_everything}) {
        Target & killer = make_target();
        Target & bystander = make_target();
        lv_anim_t a = basic(killer, 0, 100, 100);
        lv_anim_set_exec_cb(&a, exec);
        lv_anim_t b = basic(bystander, 0, 100, 100);
        lv_anim_start(&b);
        lv_anim_start(&a);
        run_for(50);
        EXPECT_EQ(killer.deleted, 1);
        EXPECT_EQ(killer.ready, 0);
        // In the first round the bystander is still running; clear it before the next pair starts.
        lv_anim_del_all();
    }
}

void restart_from_ready(lv_anim_t * a)
{
    auto * target = static_cast<Target *>(a->var);
    // Counts first, then restarts on 1 and 2 but not on 3, so the animation runs three times and
    // then stays finished.
    if(++target->ready < 3) lv_anim_start(a);
}

TEST_F(AnimTest, ReadyCallbackMayStartTheSameAnimationAgain)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 10, 20);
    lv_anim_set_ready_cb(&a, restart_from_ready);
    lv_anim_start(&a);
    run_for(200);
    EXPECT_EQ(target.ready, 3);
    EXPECT_EQ(lv_anim_count_running(), 0u);
}

int32_t offset_by_100(lv_anim_t *)
{
    return 100;
}

TEST_F(AnimTest, GetValueCallbackShiftsBothEnds)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 50, 100);
    lv_anim_set_get_value_cb(&a, offset_by_100);
    lv_anim_start(&a);
    // The callback's 100 is added to both ends: 0 to 50 becomes 100 to 150.
    EXPECT_EQ(target.values.front(), 100);
    run_for(150);
    EXPECT_EQ(target.values.back(), 150);
}

TEST_F(AnimTest, ZeroTimeJumpsToEnd)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 77, 0);
    lv_anim_start(&a);
    // The end value is left to the engine's timer, so one 30 ms period has to pass even for a zero
    // duration.
    run_for(40);
    EXPECT_EQ(target.values.back(), 77);
    EXPECT_EQ(target.ready, 1);
}

TEST_F(AnimTest, StartReportsOutOfMemoryWithNullAndTouchesNothing)
{
    Target & target = make_target();
    lv_anim_t a = basic(target, 0, 10, 100);
    // Makes the very next library allocation fail, so it has to stand directly before the start it
    // is meant for.
    lv_mem_test_fail_after(0);
    EXPECT_EQ(lv_anim_start(&a), nullptr);
    EXPECT_EQ(lv_anim_count_running(), 0u);
    // No early-applied value either: the allocation must come before the first write to the
    // target.
    EXPECT_TRUE(target.values.empty());
}

TEST_F(AnimTest, SpeedToTime)
{
    // 50 units at 100 units per second take 500 ms, and the direction does not matter.
    EXPECT_EQ(lv_anim_speed_to_time(100, 0, 50), 500u);
    EXPECT_EQ(lv_anim_speed_to_time(100, 50, 0), 500u);
    // A zero distance gives 1 ms, not 0.
    EXPECT_EQ(lv_anim_speed_to_time(1000, 0, 0), 1u);
    // The exact result would be 100,000,000 ms; it is capped at 65535.
    EXPECT_EQ(lv_anim_speed_to_time(1, 0, 100000), 65535u);
}

TEST_F(AnimTest, AnimationStartedBetweenTimerRunsIsNotChargedEarlierTime)
{
    Target & busy = make_target();
    // Keeps the engine's timer going, so its last run lies before the start of the late animation.
    lv_anim_t keep_timer_running = basic(busy, 0, 1, 10000);
    lv_anim_start(&keep_timer_running);
    run_for(30, 30);

    fake_clock::advance(25);
    Target & late = make_target();
    lv_anim_t a = basic(late, 0, 1024, 1024);
    lv_anim_start(&a);
    // The timer last ran 25 + 5 = 30 ms ago, but the late animation has lived for 5 ms. It moves
    // one unit per ms, so its value shows the time charged: 5 is right, 30 would be the whole
    // timer period.
    fake_clock::advance(5);
    lv_timer_handler();
    EXPECT_EQ(late.values.back(), 5);
}

} // namespace
