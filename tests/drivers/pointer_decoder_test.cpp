/*
 * Feeds hand-made evdev records to a PointerDecoder and checks the display positions and press
 * states it hands out. Records change the decoder's inner state, a SYN_REPORT turns a change into
 * a sample, and samples wait in a queue until next() takes them. The state lasts from one batch to
 * the next, so several tests send a first batch only for its effect. After single touch,
 * multi-touch slots and mouse motion, random streams check that the pointer stays on the display
 * and that a complete release lets go.
 */
#include "pointer_decoder.h"
#include "input_events.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <random>

using namespace lvdrv;

namespace {

// Plays one read of the device and empties the queue. The decoder comes by reference and keeps its
// position and press state, so a later call continues where this one ended.
std::vector<PointerSample> decode(PointerDecoder & d, const std::vector<input_event> & events)
{
    for(const auto & e : events) d.feed(e);
    d.end_of_batch();
    std::vector<PointerSample> out;
    while(d.has_pending()) out.push_back(d.next());
    return out;
}

PointerDecoder decoder_for(int w, int h, AxisOptions o = {})
{
    PointerDecoder d(o);
    d.set_display_size(w, h);
    return d;
}

} // namespace

TEST(PointerDecoder, PressAndReleaseInOneReadAreBothHandedOut)
{
    auto d = decoder_for(800, 480);
    const auto s = decode(d, touch_down(100, 200) + touch_up());
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].pressed);
    EXPECT_EQ(s[0].x, 100);
    EXPECT_EQ(s[0].y, 200);
    EXPECT_FALSE(s[1].pressed);
    EXPECT_EQ(s[1].x, 100);
    /* With nothing waiting the last state is repeated. */
    EXPECT_FALSE(d.has_pending());
    const PointerSample again = d.next();
    EXPECT_FALSE(again.pressed);
    EXPECT_EQ(again.y, 200);
}

TEST(PointerDecoder, AbsoluteValuesAreScaledFromTheDeviceRange)
{
    auto d = decoder_for(800, 480);
    // A range gives the device's minimum, then its maximum; they map to pixel 0 and to the last
    // pixel. For y, 600 lies 500 into a span of 1000, and 500 * 479 / 1000 rounds down to 239.
    d.set_ranges({0, 4095}, {100, 1100});
    const auto s = decode(d, touch_down(4095, 600));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, 799);
    EXPECT_EQ(s[0].y, (500 * 479) / 1000);
    /* Values beyond the range stay on the display. */
    const auto past = decode(d, {ev(EV_ABS, ABS_X, -50), ev(EV_ABS, ABS_Y, 5000), syn()});
    ASSERT_EQ(past.size(), 1u);
    EXPECT_EQ(past[0].x, 0);
    EXPECT_EQ(past[0].y, 479);
}

TEST(PointerDecoder, AMirroredDeviceRangeRunsTheAxisBackwards)
{
    auto d = decoder_for(800, 480);
    // Minimum above maximum: 4095 is the start of the axis and 0 its end, so they land on 0 and
    // 799. The y range matches the 480 rows and passes 100 through unchanged.
    d.set_ranges({4095, 0}, {0, 479});
    const auto s = decode(d, touch_down(4095, 100) + touch_down(0, 100));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].x, 0);
    EXPECT_EQ(s[1].x, 799);
    EXPECT_EQ(s[1].y, 100);
}

TEST(PointerDecoder, MultiTouchTrackingIdsOfAnyValueMeanPressed)
{
    auto d = decoder_for(800, 480);
    const auto s = decode(d, {ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, 7),
                              ev(EV_ABS, ABS_MT_POSITION_X, 300), ev(EV_ABS, ABS_MT_POSITION_Y, 40), syn(),
                              ev(EV_ABS, ABS_MT_POSITION_X, 310), syn(), ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()});
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].pressed);
    EXPECT_EQ(s[0].x, 300);
    EXPECT_EQ(s[0].y, 40);
    EXPECT_TRUE(s[1].pressed);
    EXPECT_EQ(s[1].x, 310);
    EXPECT_FALSE(s[2].pressed);
    EXPECT_EQ(s[2].x, 310); /* lifted where it was */
}

TEST(PointerDecoder, SecondFingerDoesNotMoveThePointerWhileTheFirstIsDown)
{
    auto d = decoder_for(800, 480);
    decode(d, {ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, 0), ev(EV_ABS, ABS_MT_POSITION_X, 10),
               ev(EV_ABS, ABS_MT_POSITION_Y, 10), syn()});
    // Two reports but one sample: the second finger's arrival gives none, since the leading finger
    // in slot 0 has not moved.
    const auto s = decode(d, {ev(EV_ABS, ABS_MT_SLOT, 1), ev(EV_ABS, ABS_MT_TRACKING_ID, 1),
                              ev(EV_ABS, ABS_MT_POSITION_X, 500), ev(EV_ABS, ABS_MT_POSITION_Y, 400), syn(),
                              ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()});
    /* First finger lifts: the second one leads and it is still pressed. */
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].pressed);
    EXPECT_EQ(s[0].x, 500);
}

TEST(PointerDecoder, TheFirstFingerDownLeadsWhateverSlotItHas)
{
    auto d = decoder_for(800, 480);
    const auto down = [](int slot, int id, int x) {
        return std::vector<input_event>{ev(EV_ABS, ABS_MT_SLOT, slot), ev(EV_ABS, ABS_MT_TRACKING_ID, id),
                                        ev(EV_ABS, ABS_MT_POSITION_X, x), ev(EV_ABS, ABS_MT_POSITION_Y, 50), syn()};
    };
    const auto lift = [](int slot) {
        return std::vector<input_event>{ev(EV_ABS, ABS_MT_SLOT, slot), ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()};
    };
    // Selects slot 1 again first, because the slot stays selected between records and the second
    // finger left it at 0.
    const std::vector<input_event> drag_first{ev(EV_ABS, ABS_MT_SLOT, 1), ev(EV_ABS, ABS_MT_POSITION_X, 520), syn()};
    /* A finger in slot 1, then one in the lower slot 0 while the first goes on dragging. */
    const auto s = decode(d, down(1, 20, 500) + down(0, 21, 10) + drag_first + lift(1) + lift(0));
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s[0].pressed);
    EXPECT_EQ(s[0].x, 500);
    EXPECT_TRUE(s[1].pressed);
    EXPECT_EQ(s[1].x, 520); /* the drag goes on, the second finger does not take over */
    EXPECT_TRUE(s[2].pressed); /* the first lifts; the other one goes on holding */
    EXPECT_EQ(s[2].x, 10);
    EXPECT_FALSE(s[3].pressed); /* released only when no finger is left */
}

TEST(PointerDecoder, ReleaseAllLetsGoAfterWhatWaits)
{
    auto d = decoder_for(800, 480);
    // Fed without decode(), so the press is still queued when release_all() runs and has to come
    // out before the release.
    for(const auto & e : touch_down(30, 40)) d.feed(e);
    d.release_all();
    ASSERT_TRUE(d.has_pending());
    EXPECT_TRUE(d.next().pressed);
    const PointerSample up = d.next();
    EXPECT_FALSE(up.pressed);
    EXPECT_EQ(up.x, 30);
    EXPECT_EQ(up.y, 40);
    /* A record of the old press state arriving later does not bring it back. */
    EXPECT_TRUE(decode(d, {syn()}).empty());
}

TEST(PointerDecoder, MouseStaysOnTheDisplayAndComesBackFromTheEdge)
{
    auto d = decoder_for(100, 50);
    // From (0, 0) the moves give x 30, then 1030 held at 99, then 99 - 9 = 90. Getting 90 shows
    // that the stored position itself is clamped, not just the one handed out. The last two deltas
    // come in one report and their sum does not fit 32 bits.
    const auto s = decode(d, {ev(EV_REL, REL_X, 30), ev(EV_REL, REL_Y, 20), syn(), ev(EV_REL, REL_X, 1000),
                              ev(EV_REL, REL_Y, -1000), syn(), ev(EV_REL, REL_X, -9), syn(), ev(EV_KEY, BTN_LEFT, 1),
                              syn(), ev(EV_KEY, BTN_LEFT, 0), syn(), ev(EV_REL, REL_X, 0x7fffffff),
                              ev(EV_REL, REL_X, 0x7fffffff), syn()});
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].x, 30);
    EXPECT_EQ(s[0].y, 20);
    EXPECT_EQ(s[1].x, 99);
    EXPECT_EQ(s[1].y, 0);
    EXPECT_EQ(s[2].x, 90); /* one step in from the edge it ran past */
    EXPECT_TRUE(s[3].pressed);
    EXPECT_EQ(s[3].x, 90);
    EXPECT_FALSE(s[4].pressed);
    EXPECT_EQ(s[5].x, 99);
}

TEST(PointerDecoder, MirroredMouseTakesTheMostNegativeDelta)
{
    AxisOptions o;
    o.invert_x = true;
    o.invert_y = true;
    auto d = decoder_for(100, 50, o);
    // Spelled as a subtraction because 2147483648 does not fit an int. The negated value does not
    // fit an int32_t either, so mirroring the delta with a plain 32-bit minus would overflow.
    const int32_t most_negative = -0x7fffffff - 1;
    const auto s = decode(d, {ev(EV_REL, REL_X, most_negative), ev(EV_REL, REL_Y, most_negative), syn()});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, 99) << "mirrored, it runs to the far edge";
    EXPECT_EQ(s[0].y, 49);
}

TEST(PointerDecoder, AWindowMouseDraggedPastTheEdgeStaysOnTheDisplay)
{
    auto d = decoder_for(800, 480);
    d.add_sample({-5, 900, true});
    d.add_sample({1000, -1, false});
    const PointerSample a = d.next();
    const PointerSample b = d.next();
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 479);
    EXPECT_TRUE(a.pressed);
    EXPECT_EQ(b.x, 799);
    EXPECT_EQ(b.y, 0);
}

TEST(PointerDecoder, AxisSwapAndInversion)
{
    struct Case {
        AxisOptions options;
        int x;
        int y;
    };
    /* Device reports (10, 20) on a 100 x 50 display. */
    const Case cases[] = {
        {{false, false, false}, 10, 20}, {{true, false, false}, 20, 10}, {{false, true, false}, 89, 20},
        {{false, false, true}, 10, 29},  {{true, true, true}, 79, 39},
    };
    // The swap comes before the mirroring: with all three set, (10, 20) becomes (20, 10) and then
    // 99 - 20 = 79 and 49 - 10 = 39. Without the swap, inverting x alone gives 99 - 10 = 89.
    for(const Case & c : cases) {
        auto d = decoder_for(100, 50, c.options);
        const auto s = decode(d, touch_down(10, 20));
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].x, c.x) << c.options.swap_axes << c.options.invert_x << c.options.invert_y;
        EXPECT_EQ(s[0].y, c.y) << c.options.swap_axes << c.options.invert_x << c.options.invert_y;
    }
}

TEST(PointerDecoder, AxisOptionsComeFromTheEnvironment)
{
    ScopedEnv swap("EVDEV_SWAP_AXES", "1");
    ScopedEnv ix("EVDEV_INVERT_X", "0");
    ScopedEnv iy("EVDEV_INVERT_Y", "1");
    const AxisOptions o = axis_options_from_env();
    EXPECT_TRUE(o.swap_axes);
    EXPECT_FALSE(o.invert_x);
    EXPECT_TRUE(o.invert_y);
}

TEST(PointerDecoder, RecordsAfterADropAreIgnoredUntilTheNextReport)
{
    auto d = decoder_for(800, 480);
    // SYN_DROPPED means the kernel lost records, so what follows up to the next report cannot be
    // relied on: the press is skipped and that report gives no sample. The one sample comes from
    // the second report, still unpressed and with y 9.
    const auto s = decode(d, {ev(EV_ABS, ABS_X, 5), ev(EV_SYN, SYN_DROPPED, 0), ev(EV_KEY, BTN_TOUCH, 1),
                              ev(EV_ABS, ABS_X, 6), syn(), ev(EV_ABS, ABS_Y, 9), syn()});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].pressed);
    EXPECT_EQ(s[0].y, 9);
}

TEST(PointerDecoder, UnknownRecordsChangeNothing)
{
    auto d = decoder_for(800, 480);
    // Some of these look valid at first: a BTN_TOUCH value of 2 is a key repeat, neither press nor
    // release, and the tracking id follows a slot number of 999, so it must not press a finger in
    // the slot selected before.
    const auto s = decode(d, {ev(EV_MSC, MSC_SCAN, 4), ev(EV_KEY, KEY_A, 1), ev(EV_ABS, ABS_PRESSURE, 50),
                              ev(EV_KEY, BTN_TOUCH, 2), ev(EV_ABS, ABS_MT_SLOT, 999), ev(EV_ABS, ABS_MT_TRACKING_ID, 3),
                              ev(0x1f, 0xffff, -1), syn()});
    EXPECT_TRUE(s.empty());
}

TEST(PointerDecoder, AFloodOfMotionKeepsEveryPressAndRelease)
{
    auto d = decoder_for(800, 480);
    std::vector<input_event> stream = touch_down(0, 0);
    // All of this goes into one batch with nothing taken out, so motion samples may have to give
    // way to the queue limit; presses and releases may not.
    for(int i = 1; i < 500; ++i) stream = stream + std::vector<input_event>{ev(EV_ABS, ABS_X, i % 800), syn()};
    stream = stream + touch_up() + touch_down(7, 7) + touch_up();
    const auto s = decode(d, stream);
    ASSERT_LE(s.size(), PointerDecoder::kQueueLimit);
    int presses = 0;
    // Counts the changes from released to pressed, treating the time before the first sample as
    // released. The two expected are the long drag and the tap at (7, 7).
    for(size_t i = 0; i < s.size(); ++i) presses += s[i].pressed && (i == 0 || !s[i - 1].pressed);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(s.back().pressed);
    EXPECT_EQ(s.back().x, 7);
}

TEST(PointerDecoder, ArbitraryRecordsKeepThePointerOnTheDisplay)
{
    /* Garbage from a broken device or FIFO: every field random, including the known codes. */
    std::mt19937 rng(1234);
    const unsigned short types[] = {EV_SYN, EV_KEY, EV_REL, EV_ABS, EV_MSC, 0x1f};
    const unsigned short codes[] = {ABS_X,
                                    ABS_Y,
                                    ABS_MT_SLOT,
                                    ABS_MT_TRACKING_ID,
                                    ABS_MT_POSITION_X,
                                    ABS_MT_POSITION_Y,
                                    BTN_TOUCH,
                                    BTN_LEFT,
                                    SYN_REPORT,
                                    SYN_DROPPED,
                                    0xffff};
    for(bool with_ranges : {false, true}) {
        auto d = decoder_for(320, 240, {with_ranges, with_ranges, false});
        // Hard ranges for the scaling: the first spans all of int32_t, so maximum minus minimum
        // needs more than 32 bits, and the second is one unit wide while values fall far outside
        // it.
        if(with_ranges) d.set_ranges({-2147483647 - 1, 2147483647}, {5, 6});
        // One decoder takes all 100,000 records, so bad state left by one batch can still show in
        // a later one.
        for(int batch = 0; batch < 2000; ++batch) {
            std::vector<input_event> evs;
            for(int i = 0; i < 50; ++i) {
                const int value = static_cast<int>(rng());
                evs.push_back(ev(types[rng() % std::size(types)], codes[rng() % std::size(codes)], value));
            }
            for(const PointerSample & s : decode(d, evs)) {
                ASSERT_GE(s.x, 0);
                ASSERT_LT(s.x, 320);
                ASSERT_GE(s.y, 0);
                ASSERT_LT(s.y, 240);
            }
        }
    }
}

TEST(PointerDecoder, AStrayRecordOfTheOtherProtocolNeverWedgesThePointer)
{
    struct stray_case {
        const char * title;
        std::vector<input_event> stray;
    };
    // Each entry leaves something behind, such as a finger held in slot 0 or 3, a position or a
    // press, which the taps below have to overcome.
    const stray_case cases[] = {
        {"lone tracking id", {ev(EV_ABS, ABS_MT_TRACKING_ID, 479), syn()}},
        {"lone position", {ev(EV_ABS, ABS_MT_POSITION_X, 300), syn()}},
        {"lone tracking id in another slot", {ev(EV_ABS, ABS_MT_SLOT, 3), ev(EV_ABS, ABS_MT_TRACKING_ID, 5), syn()}},
        {"earlier multi-touch tap",
         {ev(EV_ABS, ABS_MT_TRACKING_ID, 1), ev(EV_ABS, ABS_MT_POSITION_X, 700), ev(EV_ABS, ABS_MT_POSITION_Y, 400),
          syn(), ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()}},
        {"lone press", {ev(EV_KEY, BTN_TOUCH, 1), syn()}},
    };
    const std::vector<input_event> mt_tap_down{ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, 9),
                                               ev(EV_ABS, ABS_MT_POSITION_X, 60), ev(EV_ABS, ABS_MT_POSITION_Y, 70),
                                               syn()};
    // Lifts slot 3 too, where one of the stray records put a finger; otherwise that finger could
    // go on holding the pointer down.
    const std::vector<input_event> mt_tap_up{ev(EV_ABS, ABS_MT_SLOT, 0), ev(EV_ABS, ABS_MT_TRACKING_ID, -1),
                                             ev(EV_ABS, ABS_MT_SLOT, 3), ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()};
    for(const stray_case & c : cases) {
        SCOPED_TRACE(c.title);
        /* A single-touch tap after the stray record lands where it is aimed and lets go. */
        auto d = decoder_for(800, 480);
        decode(d, c.stray);
        auto s = decode(d, touch_down(100, 200));
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(s.back().pressed);
        EXPECT_EQ(s.back().x, 100);
        EXPECT_EQ(s.back().y, 200);
        // BTN_TOUCH 0 has to be enough even when a tracking id from the stray records was never
        // lifted.
        s = decode(d, touch_up());
        ASSERT_FALSE(s.empty());
        EXPECT_FALSE(s.back().pressed);

        /* So does a multi-touch tap, whose complete release lifts every finger. */
        auto m = decoder_for(800, 480);
        decode(m, c.stray);
        s = decode(m, mt_tap_down);
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(s.back().pressed);
        EXPECT_EQ(s.back().x, 60);
        EXPECT_EQ(s.back().y, 70);
        s = decode(m, mt_tap_up);
        ASSERT_FALSE(s.empty());
        EXPECT_FALSE(s.back().pressed);
    }
}

TEST(PointerDecoder, ANewFingerWithoutRepeatedPositionTakesTheSlotsLastPlace)
{
    /* The device sends only what changed: a second tap on the same spot brings a tracking id alone. */
    auto d = decoder_for(800, 480);
    const std::vector<input_event> first{ev(EV_ABS, ABS_MT_TRACKING_ID, 1),  ev(EV_ABS, ABS_MT_POSITION_X, 30),
                                         ev(EV_ABS, ABS_MT_POSITION_Y, 40),  syn(),
                                         ev(EV_ABS, ABS_MT_TRACKING_ID, -1), syn()};
    decode(d, first);
    // Id 2 with no position at all: the slot still holds (30, 40) from the finger that left it.
    const auto s = decode(d, {ev(EV_ABS, ABS_MT_TRACKING_ID, 2), syn()});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].pressed);
    EXPECT_EQ(s[0].x, 30);
    EXPECT_EQ(s[0].y, 40);
}

TEST(PointerDecoder, AfterAnyRecordsACompleteReleaseLetsGo)
{
    std::mt19937 rng(99);
    const unsigned short codes[] = {
        ABS_X, ABS_Y, ABS_MT_SLOT, ABS_MT_TRACKING_ID, ABS_MT_POSITION_X, ABS_MT_POSITION_Y};
    // Lets go in both protocols: the key, and every slot from 0 to 15.
    std::vector<input_event> release{ev(EV_KEY, BTN_TOUCH, 0)};
    for(int slot = 0; slot < 16; ++slot) {
        release.push_back(ev(EV_ABS, ABS_MT_SLOT, slot));
        release.push_back(ev(EV_ABS, ABS_MT_TRACKING_ID, -1));
    }
    release.push_back(syn());
    auto d = decoder_for(320, 240);
    for(int round = 0; round < 500; ++round) {
        std::vector<input_event> evs;
        for(int i = 0; i < 20; ++i) {
            // A quarter of the records are key changes, a quarter reports and half absolute values
            // from -2 to 37, which reach below and above the slots that the release names.
            const int kind = static_cast<int>(rng() % 4);
            if(kind == 0) evs.push_back(ev(EV_KEY, BTN_TOUCH, static_cast<int>(rng() % 2)));
            else if(kind == 1) evs.push_back(syn());
            else evs.push_back(ev(EV_ABS, codes[rng() % std::size(codes)], static_cast<int>(rng() % 40) - 2));
        }
        decode(d, evs);
        const auto s = decode(d, release);
        // The queue is empty by now, so next() repeats the last state. That works even when the
        // release gave no sample because nothing was pressed.
        EXPECT_FALSE(d.next().pressed) << "round " << round;
        (void)s;
    }
}
