/*
 * Exercises an event source that reads raw input_event records from a path and feeds them to a
 * pointer decoder, which queues samples for the test to take. The fixture runs this over a FIFO,
 * so a test can control when a writer appears, leaves or stops in the middle of a record. The
 * plain tests cover a missing path and a regular file, whose end closes the source, while a FIFO
 * left by its writer stays open.
 */
#include "event_source.h"
#include "input_events.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lvdrv;

namespace {

class FifoFixture : public testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("events");
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        decoder.set_display_size(800, 480);
    }
    void write_all(int fd, const void * data, size_t len)
    {
        // A failed ASSERT returns from this helper only, so the calling test runs on.
        ASSERT_EQ(::write(fd, data, len), static_cast<ssize_t>(len));
    }
    void write_events(int fd, const std::vector<input_event> & evs)
    {
        write_all(fd, evs.data(), evs.size() * sizeof(input_event));
    }
    // Moves what can be read now into the decoder, then empties its queue, so each call returns
    // only samples not yet taken.
    std::vector<PointerSample> drain()
    {
        source.drain(decoder);
        std::vector<PointerSample> out;
        while(decoder.has_pending()) out.push_back(decoder.next());
        return out;
    }

    // Declared first and so destroyed last, after the source that reads from it.
    TempDir dir;
    std::string path;
    EventSource source;
    PointerDecoder decoder;
};

} // namespace

TEST_F(FifoFixture, ReadsBeforeAndAfterAWriterComesAndGoes)
{
    ASSERT_TRUE(source.open(path));
    EXPECT_FALSE(source.range_x().known());
    EXPECT_TRUE(drain().empty()); /* nobody has opened it for writing yet */

    for(int round = 0; round < 2; ++round) {
        // A non-blocking open for writing fails with ENXIO unless the FIFO has a reader, so the
        // source must be opened first.
        const int w = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(w, 0);
        write_events(w, touch_down(10 + round, 20) + touch_up());
        ::close(w);
        // The writer is already gone, but its records stay buffered while the source holds the
        // read end.
        const auto s = drain();
        ASSERT_EQ(s.size(), 2u) << "round " << round;
        EXPECT_TRUE(s[0].pressed);
        EXPECT_EQ(s[0].x, 10 + round);
        EXPECT_FALSE(s[1].pressed);
        EXPECT_TRUE(source.is_open());
        EXPECT_TRUE(drain().empty());
    }
}

TEST_F(FifoFixture, ARecordSplitAcrossWritesIsPutBackTogether)
{
    ASSERT_TRUE(source.open(path));
    const int w = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(w, 0);
    const auto evs = touch_down(123, 45);
    const auto * bytes = reinterpret_cast<const unsigned char *>(evs.data());
    const size_t total = evs.size() * sizeof(input_event);
    // Two whole records and five bytes of the third; touch_down must give at least three records,
    // or total - cut wraps around.
    const size_t cut = sizeof(input_event) * 2 + 5;
    write_all(w, bytes, cut);
    // Takes the partial record out of the FIFO, so its five bytes must be kept until the rest
    // arrives.
    drain();
    write_all(w, bytes + cut, total - cut);
    const auto s = drain();
    ::close(w);
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(s.back().pressed);
    EXPECT_EQ(s.back().x, 123);
    EXPECT_EQ(s.back().y, 45);
}

TEST_F(FifoFixture, DescriptorIsCloseOnExec)
{
    ASSERT_TRUE(source.open(path));
    // One element also means that exactly one descriptor refers to the path.
    EXPECT_EQ(cloexec_flags_of(path), std::vector<bool>{true});
}

TEST(EventSource, MissingPathIsRefused)
{
    TempDir dir;
    EventSource source;
    EXPECT_FALSE(source.open(dir.file("no-such-device")));
    EXPECT_FALSE(source.is_open());
    PointerDecoder d;
    source.drain(d); /* reading a closed source is harmless */
    EXPECT_FALSE(d.has_pending());
}

namespace {

/* A recorded file that ends with a touch held down, drained to its end as a source unplugged
 * mid-touch is; returns what was said on standard error. */
std::string drain_file_ending_mid_touch(const TempDir & dir, EventSource & source, PointerDecoder & d)
{
    const std::string path = dir.file("recorded");
    {
        const auto evs = touch_down(1, 2);
        FILE * f = std::fopen(path.c_str(), "wb");
        std::fwrite(evs.data(), sizeof(input_event), evs.size(), f);
        std::fclose(f);
    }
    if(!source.open(path)) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    d.set_display_size(10, 10);
    testing::internal::CaptureStderr();
    source.drain(d); /* the held touch */
    source.drain(d); /* the end */
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(EventSource, AnEndedRegularFileIsReportedOnceAndClosed)
{
    TempDir dir;
    EventSource source;
    PointerDecoder d;
    const std::string err = drain_file_ending_mid_touch(dir, source, d);
    EXPECT_TRUE(d.has_pending()); /* what it held still arrives */
    EXPECT_FALSE(source.is_open());
    // One line end stands for one message.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(EventSource, ASourceLostMidTouchLeavesNothingPressed)
{
    TempDir dir;
    EventSource source;
    PointerDecoder d;
    drain_file_ending_mid_touch(dir, source, d);
    ASSERT_FALSE(source.is_open());
    EXPECT_TRUE(d.next().pressed);
    EXPECT_FALSE(d.next().pressed);
    // Reading past the release must not bring the held press back.
    EXPECT_FALSE(d.next().pressed);
}
