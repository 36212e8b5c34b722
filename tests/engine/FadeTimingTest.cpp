#include "EngineFixture.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

namespace {
constexpr Clock::Duration kPeriod = std::chrono::nanoseconds(1'000'000'000 / 30);
constexpr int kSteps = 30;
constexpr int kStepValue = 8; // one step of a fade from 0 to 240 over 30 steps

class FadeTimingTest : public EngineFixture {
protected:
    ~FadeTimingTest() override
    {
        // Sleeping fades run to their ends, or are stopped, before the engine goes.
        clock.setAutoAdvance(true);
        engine.stopStackPlayback();
    }
    // On the stopped clock: lets time go on by `duration` at once and waits until the fade
    // sleeps again.
    void advance(Clock::Duration duration)
    {
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(duration);
        ASSERT_TRUE(clock.waitForSleepers(1));
    }
    bool lastSentIs(int value) const { return !sender->sent().empty() && sender->sent().back().frame[0] == value; }
    // Every frame sent holds the step due when it left (step k is due k - 1 periods after the
    // first), and the last, the fade's end, left when it was due.
    void expectEachStepSentAsDue(Clock::TimePoint firstStep) const
    {
        const auto sent = sender->sent();
        ASSERT_FALSE(sent.empty());
        for (const auto& frame : sent)
            EXPECT_EQ(frame.frame[0], kStepValue * (int((frame.time - firstStep) / kPeriod) + 1));
        EXPECT_EQ(sent.back().frame[0], 240);
        EXPECT_EQ(sent.back().time, firstStep + kPeriod * (kSteps - 1)) << "the last step leaves when it is due";
    }
};

// Each driver of a fade, starting one from 0 to 240 over 1 s at 30 frames per second, and
// waiting until it has ended. The mixer's first step comes a period after the start; the
// others' at once.
struct Driver {
    const char* name;
    Clock::Duration firstStep;
    std::function<void(OutputEngine&)> start;
    std::function<void(OutputEngine&)> finish;
};

std::vector<Driver> drivers()
{
    const auto frameWith = [](uint8_t channelOne) {
        DmxFrame frame{};
        frame[0] = channelOne;
        return frame;
    };
    return {
        {"mixer crossfade", kPeriod,
            [frameWith](OutputEngine& engine) { engine.startCrossfade(frameWith(0), frameWith(240), 1.0f, {}); },
            [](OutputEngine& engine) { engine.waitUntilCrossfadeEnded(); }},
        {"GO", Clock::Duration::zero(),
            [](OutputEngine& engine) {
                auto cue = std::make_shared<PlaybackCue>();
                cue->dmxdata[0] = 240;
                engine.goToCue(PlaybackItem{cue, 1.0f, 1.0f});
            },
            [](OutputEngine& engine) { engine.waitUntilGoEnded(); }},
        {"stack item", Clock::Duration::zero(),
            [](OutputEngine& engine) {
                auto cue = std::make_shared<PlaybackCue>();
                cue->dmxdata[0] = 240;
                PlaybackShow show;
                show.stacks.push_back(PlaybackStack{0, {PlaybackItem{cue, 60.0f, 1.0f}}});
                engine.state().loopMode = StackPlayer::LoopStack;
                ASSERT_TRUE(engine.startStackPlayback(std::move(show)));
            },
            [](OutputEngine& engine) {
                // Past the fade, into the hold.
                ASSERT_TRUE(waitUntil([&] { return engine.state().curFrame > 0.0f; }));
                engine.stopStackPlayback();
            }},
    };
}

TEST_F(FadeTimingTest, AStalledStepSendsTheStepDueByThenAndTheFadeEndsOnTime)
{
    for (const Driver& driver : drivers()) {
        SCOPED_TRACE(driver.name);
        sender->clear();
        engine.state().dmxdata.fill(0); // the GO and the stack fade from the output frame
        clock.setAutoAdvance(false);
        const Clock::TimePoint start = clock.now();
        driver.start(engine);
        for (int step = 0; step < 4; ++step)
            advance(kPeriod);
        // The fade's thread is held up for four periods.
        advance(kPeriod * 4);
        for (int step = 0; step < kSteps && !lastSentIs(240); ++step)
            advance(kPeriod);

        expectEachStepSentAsDue(start + driver.firstStep);
        const auto sent = sender->sent();
        EXPECT_EQ(sent.size(), size_t(kSteps - 3)) << "the three steps the stall held up are skipped";
        for (size_t index = 0; index < sent.size(); ++index)
            EXPECT_EQ(sent[index].fadeStepWithMoreToCome, index + 1 < sent.size())
                << "the senders wait for every step but the last; frame " << index;

        clock.setAutoAdvance(true);
        driver.finish(engine);
    }
}

TEST_F(FadeTimingTest, AFrameRateChangedMidwayLeavesTheFadeItsStepsAndItsLength)
{
    for (const float newRate : {10.0f, 44.0f}) {
        for (const Driver& driver : drivers()) {
            SCOPED_TRACE(std::string(driver.name) + " to " + std::to_string(newRate) + " frames per second");
            sender->clear();
            engine.state().frameRate = 30.0f;
            engine.state().dmxdata.fill(0);
            clock.setAutoAdvance(false);
            const Clock::TimePoint start = clock.now();
            driver.start(engine);
            for (int step = 0; step < kSteps / 2; ++step)
                advance(kPeriod);
            engine.state().frameRate = newRate;
            for (int step = 0; step < kSteps && !lastSentIs(240) && engine.state().inTransitionMode; ++step)
                advance(kPeriod);

            expectEachStepSentAsDue(start + driver.firstStep);

            clock.setAutoAdvance(true);
            driver.finish(engine);
        }
    }
}

TEST_F(FadeTimingTest, EachDriverRunsItsFadesOnOneLongLivedThread)
{
    std::mutex mutex;
    std::set<pid_t> senders;
    sender->onSend = [&](int) {
        std::lock_guard lock(mutex);
        senders.insert(gettid());
    };
    for (const Driver& driver : drivers()) {
        SCOPED_TRACE(driver.name);
        senders.clear();
        for (int fade = 0; fade < 3; ++fade) {
            driver.start(engine);
            driver.finish(engine);
        }
        std::lock_guard lock(mutex);
        EXPECT_EQ(senders.size(), 1u);
        EXPECT_FALSE(senders.contains(gettid())) << "fades never run on the main thread";
    }
}
} // namespace
