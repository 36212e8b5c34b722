/*
 * Sets up what the engine tests share: an engine on a manual clock, a sender that records the
 * frames and an observer that records the reports to the screens. Tests build cues, items and
 * shows with the small helpers, start something on the engine, and then read the sender's frames
 * and the observer's lines. The engine works on its own threads, so a test has to wait for them
 * and call deliverReports before it reads reports queued for the main loop.
 */
#pragma once

#include "RecordingSender.h"
#include "WaitUntil.h"
#include "engine/OutputEngine.h"
#include "engine/PlaybackObserver.h"
#include "platform/foundation/ManualClock.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What the engine reported to the screens, one line per report.
class RecordingObserver final : public PlaybackObserver {
public:
    void setCueProgress(
        const std::shared_ptr<QTXOstrellaCue>&, const std::shared_ptr<QTXOstrellaCue>&, float percent) override
    {
        calls << QString("cue progress %1").arg(percent);
    }
    // These two progress updates leave no line, so tests can compare the whole list of calls
    // without counting fade steps.
    void updateCurrentCueProgress(float) override {}
    void updateCurrentTransitionProgress(float) override {}
    void hideSelectionSubViews() override { calls << "hide selection subviews"; }
    int stackListSelectedIndex() const override { return stackList; }
    int playListSelectedCueIndex() const override { return playList; }
    void selectStackItem(int cueIndex, bool moveHighlight) override
    {
        // The suffix sets apart a selection made without moving the highlight.
        calls << QString("item %1%2").arg(cueIndex).arg(moveHighlight ? "" : " (stored)");
    }
    void selectStack(int stackIndex) override { calls << QString("stack %1").arg(stackIndex); }
    void showCueProgress() override { calls << "show cue progress"; }
    void hideCueProgress() override { calls << "hide cue progress"; }
    void showTransitionProgress() override { calls << "show transition progress"; }
    void hideTransitionProgress() override { calls << "hide transition progress"; }
    void hideSelectionView() override { calls << "hide selection"; }
    void activatePlay() override { calls << "activate play"; }
    void deactivatePlay() override { calls << "deactivate play"; }
    void playbackDidFinish() override { calls << "finished"; }

    QStringList calls;
    // The answers the engine gets when it asks the screens for their selection; a test can change
    // them beforehand.
    int stackList = 0;
    int playList = 0;
};

// An engine on a manual clock that runs its threads through their waits at once, sending to
// one recording sender at 30 frames per second.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
    {
        // With auto-advance on, sleeping threads move the clock themselves and a fade of seconds
        // ends at once. Tests that need to stop midway turn it off before they start anything.
        clock.setAutoAdvance(true);
        engine.senders().setSACNSender(sender);
        engine.settings().sACNEnabled = true;
        engine.settings().powerSavingEnabled = false;
        // Expected frame counts in the tests rest on this rate: a 2 s fade is 60 frames.
        engine.state().frameRate = 30.0f;
        engine.setObserver(&observer);
    }
    // Runs before the members are destroyed, so the engine reports nothing to the observer while
    // it shuts down.
    ~EngineFixture() override { engine.setObserver(nullptr); }

    static std::shared_ptr<const PlaybackCue> cue(
        uint8_t channelOne, int numberOfChannels = kDmxChannelCount, float fadeOut = 0.0f)
    {
        auto made = std::make_shared<PlaybackCue>();
        // Sets channel one only, at index 0; tests read it back as channelValues(1).
        made->dmxdata[0] = channelOne;
        made->numberOfChannels = numberOfChannels;
        made->transitionDurationOut = fadeOut;
        return made;
    }
    // Both times are in seconds, and the hold comes before the fade: item(cue(50), 10.0f, 0.0f)
    // cuts in and holds for 10 s.
    static PlaybackItem item(std::shared_ptr<const PlaybackCue> cue, float hold, float fadeIn)
    {
        return PlaybackItem{std::move(cue), hold, fadeIn};
    }
    static PlaybackShow show(std::vector<std::vector<PlaybackItem>> stacks)
    {
        PlaybackShow made;
        // Stacks are numbered from 0 in the order given, as each takes the size of the list before
        // it is added. Their items are moved out of the argument.
        for (auto& items : stacks)
            made.stacks.push_back(PlaybackStack{int(made.stacks.size()), std::move(items)});
        return made;
    }
    // Stops playback once this many frames have gone out.
    void stopAfterFrames(int frames)
    {
        // Runs inside the send and only clears the flag; it does not wait for playback to end. The
        // caller still has to wait until isPlaybackRunning turns false.
        sender->onSend = [this, frames](int count) {
            if (count >= frames)
                engine.state().cuePlaybackEnabled = false;
        };
    }
    // Runs the events that the engine's threads have posted to the main thread; until then such
    // reports stay queued.
    void deliverReports() { QCoreApplication::processEvents(); }

    // The order of these members matters. The clock comes first because the sender and the engine
    // are built on it, and the engine comes last so that it is destroyed first, while the clock
    // and the observer still exist.
    ManualClock clock;
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>(clock);
    RecordingObserver observer;
    OutputEngine engine{clock};
};
