/*
 * Puts a CombinedPlaybackObserver in front of a recording observer and a real play screen, and
 * sends it one playback from selection to finish. Reads through the observer are compared with the
 * selection just made, and the screen's two lists with the playing state. The recorder's call list
 * is checked last, once every report is in.
 */
#include "shell/CombinedPlaybackObserver.h"

#include "EngineFixture.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "cues/EngineStackPlayback.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackPlayViewController.h"
#include "engine/OutputState.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"

#include <gtest/gtest.h>

// Every report reaches the cue pages and the stack side: the lists take the selection and
// answer the reads, the play screen takes the playing state and stops when playback ends.
TEST(CombinedPlaybackObserverTest, ReportsReachTheCuePagesTheStackListsAndThePlayScreen)
{
    const InstantAnimations instantAnimations;
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    // Two items make index 1, selected below, the last valid one.
    for (int i = 0; i < 2; ++i)
        stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(std::make_shared<QTXOstrellaCue>()));
    StackList stacks{stack};
    OutputState state;
    // Both lambdas write into `state` by reference, so it is declared before the screen and
    // outlives it.
    MasterPlayViewController screen{stacks,
        std::make_unique<EngineStackPlayback>(
            state, [&loopMode = state.loopMode](int mode) { loopMode = mode; },
            [&shown = state.shownStackIndex](int index) { shown = index; })};
    screen.view();
    RecordingObserver cueTiles;
    CombinedPlaybackObserver observer(cueTiles, screen.listsObserver(), screen);

    observer.selectStack(0);
    observer.selectStackItem(1, true);
    EXPECT_EQ(observer.stackListSelectedIndex(), 0);
    EXPECT_EQ(observer.playListSelectedCueIndex(), 1) << "read back from the stack lists";

    observer.activatePlay();
    EXPECT_TRUE(screen.multiPlayViewController().isPlaying());
    EXPECT_TRUE(screen.playViewController().isPlaying());

    // Recording starts after play was activated, so the single post expected below can only come
    // from the finish.
    PostRecorder stops(NotificationName::StopCueStackPlayback);
    state.isPlaying = true;
    observer.playbackDidFinish();
    EXPECT_EQ(stops.posts.size(), 1u) << "the play screen stops as its stop button does";
    EXPECT_FALSE(screen.multiPlayViewController().isPlaying());

    // The comparison covers order as well as content, and the two reads above leave no entry.
    EXPECT_EQ(cueTiles.calls, (QStringList{"stack 0", "item 1", "activate play", "finished"}));
}
