#include "EngineFixture.h"
#include "platform/foundation/FramePacer.h"

#include <functional>

// However long a fade or hold is (a fade time of 1e14 s given over OSC or read from a file), a
// playback thread asked to stop ends within a short slice of clock time, so the main thread
// that joins it (a GO, a stack move, quit) never waits long.
namespace {
constexpr float kHuge = 1e14f;

class PlaybackStopTest : public EngineFixture {
protected:
    // Starts the playback on a still clock, asks it to stop once it sleeps, and gives the
    // clock time that passed until the thread had ended.
    Clock::Duration clockTimeToStop(
        const std::function<void()>& start, const std::function<void()>& askToStop, const std::function<void()>& join)
    {
        clock.setAutoAdvance(false);
        start();
        EXPECT_TRUE(clock.waitForSleepers(1));
        const Clock::TimePoint asked = clock.now();
        askToStop();
        clock.setAutoAdvance(true);
        join();
        return clock.now() - asked;
    }
};

TEST_F(PlaybackStopTest, APlaybackThreadEndsWithinASliceOfItsStopWhateverItsLength)
{
    const auto stopGo = [this] { engine.state().inTransitionMode = false; };
    const auto joinGo = [this] { engine.waitUntilGoEnded(); };
    const auto stopStack = [this] { engine.state().cuePlaybackEnabled = false; };
    const auto joinStack = [this] { engine.stopStackPlayback(); };
    const auto playStack = [this](PlaybackItem played) {
        engine.state().loopMode = StackPlayer::LoopStack;
        ASSERT_TRUE(engine.startStackPlayback(show({{std::move(played)}})));
    };
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> askToStop;
        std::function<void()> join;
    };
    const Case cases[] = {
        {"GO with a huge fade", [&] { engine.goToCue(item(cue(200), 1.0f, kHuge)); }, stopGo, joinGo},
        {"fade-out with a huge fade", [&] { engine.fadeOutCue(item(cue(200), 1.0f, kHuge)); }, stopGo, joinGo},
        {"timed GO with a huge length",
            [&] {
                engine.state().useMSCTimedGoLength = true;
                engine.state().mscTimedGoLength = kHuge;
                engine.goToCue(item(cue(200), 1.0f, 1.0f));
            },
            stopGo, joinGo},
        {"stack opening with a huge fade", [&] { playStack(item(cue(90), 1.0f, kHuge)); }, stopStack, joinStack},
        {"stack hold of a huge length", [&] { playStack(item(cue(90), kHuge, 0.0f)); }, stopStack, joinStack},
    };
    for (const Case& c : cases) {
        EXPECT_LE(clockTimeToStop(c.start, c.askToStop, c.join), FramePacer::kLongestSlice) << c.name;
        engine.state().useMSCTimedGoLength = false;
    }
}
} // namespace
