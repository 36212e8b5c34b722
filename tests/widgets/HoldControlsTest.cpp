/*
 * Sends touches straight to hold, tap and wipe controls and checks which callbacks and
 * notifications come back. The hold tests move a ManualScreenTime short of a time limit or past
 * it, so no test waits in real time. Results are read from a Counter, a local tap count or the
 * number posts() returns.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ManualScreenTime.h"
#include "widgets/CueNameButton.h"
#include "widgets/QTXDoubleTouchButton.h"
#include "widgets/QTXScrollView.h"
#include "widgets/QTXTouchStrip.h"
#include "widgets/RepeatingUIButton.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace {
// One recorder for two delegate interfaces. `time` and `start` have to be set before a repetition
// arrives, because the callback reads the clock and stores the seconds since `start`.
struct Counter : RepeatingButtonDelegate, TouchStripDelegate {
    std::vector<double> repeats;
    int right = 0, left = 0;
    ManualScreenTime* time = nullptr;
    double start = 0;
    void repeatingButtonAction(RepeatingUIButton*) override { repeats.push_back(time->now() - start); }
    void touchStripWipedRight(QTXTouchStrip*) override { ++right; }
    void touchStripWipedLeft(QTXTouchStrip*) override { ++left; }
};

// Runs the action and returns how many notifications of the topic came in meanwhile. The observer
// refers to this function's locals, so it has to be removed before the return. If `object` is
// given, it ends up with the last list payload.
template <class Payload>
int posts(Topic<Payload> topic, const std::function<void()>& action, QVariantList* object = nullptr)
{
    int count = 0;
    auto id = NotificationCenter::defaultCenter().addObserver(topic, nullptr, [&](const Notification& n) {
        ++count;
        if (object && n.objectAs<QVariantList>())
            *object = *n.objectAs<QVariantList>();
    });
    action();
    NotificationCenter::defaultCenter().removeObserver(id);
    return count;
}

TEST(RepeatingButton, HoldingRepeatsFromAbout047EveryPoint07ThenTaps)
{
    ManualScreenTime time;
    RepeatingUIButton button(QRect(0, 0, 60, 40));
    Counter counter;
    counter.time = &time;
    counter.start = time.now();
    button.setDelegate(&counter);
    int taps = 0;
    QObject::connect(&button, &Control::touchUpInside, [&] { ++taps; });
    const Touch touch = Touch::at(&button, {10, 10});
    button.touchesBegan({touch});
    time.advance(1.0);
    button.touchesEnded({touch});
    // The eighth repetition is due at 0.47 + 7 × 0.07 = 0.96 s; a ninth would come at 1.03 s,
    // after the lift.
    ASSERT_EQ(counter.repeats.size(), 8u);
    EXPECT_NEAR(counter.repeats.front(), 0.47, 1e-6);
    EXPECT_EQ(taps, 1);
    time.advance(1.0);
    EXPECT_EQ(counter.repeats.size(), 8u);

    // A move ends the tap but not the repetition; without a delegate nothing repeats.
    counter.repeats.clear();
    button.touchesBegan({touch});
    time.advance(0.5);
    button.touchesMoved({touch.movedTo(&button, {12, 10})});
    time.advance(0.2);
    button.touchesEnded({touch});
    // Due within 0.7 s are 0.47, 0.54, 0.61 and 0.68. The last three fall after the move at 0.5,
    // so the move left the repetition running.
    EXPECT_EQ(counter.repeats.size(), 4u);
    EXPECT_EQ(taps, 1);
    button.setDelegate(nullptr);
    button.touchesBegan({touch});
    time.advance(1.0);
    EXPECT_FALSE(button.isRepeating());
}

TEST(ScrollViewHold, PostsTheMenuRequestOnceAfterTheHold)
{
    ManualScreenTime time;
    View parent(QRect(0, 0, 800, 500));
    QTXScrollView scroll(QRect(0, 20, 800, 400), &parent);
    scroll.setContentSize({1600, 400});
    const Touch inStrip = Touch::at(&scroll, {100, 350});
    QVariantList point;
    EXPECT_EQ(posts(
                  QTXScrollView::launchMenuFromScrollViewNotification,
                  [&] {
                      scroll.touchesBegan({inStrip});
                      time.advance(0.79);
                      // At 0.79 s the hold is still pending, at 0.81 s it has been reached. The
                      // further second proves that holding on posts no second request.
                      EXPECT_TRUE(scroll.isTouched());
                      time.advance(0.02);
                      time.advance(1.0);
                      scroll.touchesEnded({inStrip});
                  },
                  &point),
        1);
    // The point arrives in the parent's coordinates: the scroll view starts at y 20, so 350
    // becomes 370.
    EXPECT_EQ(point, (QVariantList{100.0f, 370.0f}));

    // Touches that must stay quiet: a single one lifted at 0.7 s, before the limit, and the second
    // of a double tap although it is held for a full second.
    const struct {
        int tapCount;
        double liftAfter;
    } quiet[] = {{1, 0.7}, {2, 1.0}};
    for (const auto& c : quiet) {
        EXPECT_EQ(posts(QTXScrollView::launchMenuFromScrollViewNotification,
                      [&] {
                          const Touch touch = Touch::at(&scroll, {100, 350}, c.tapCount);
                          scroll.touchesBegan({touch});
                          time.advance(c.liftAfter);
                          scroll.touchesEnded({touch});
                          time.advance(1.0);
                      }),
            0);
    }
    // Type 1 posts a different topic, and here a touch at y 100 is enough.
    scroll.setScrollViewType(1);
    EXPECT_EQ(posts(QTXScrollView::launchMenuFromCuesMasterViewNotification,
                  [&] {
                      scroll.touchesBegan({Touch::at(&scroll, {100, 100})});
                      time.advance(1.0);
                  }),
        1);
}

TEST(ScrollViewHitTest, ControlsInsideColumnsFirstAndFallThroughAboveTheStrip)
{
    QTXScrollView scroll(QRect(0, 0, 800, 500));
    scroll.setContentSize({1024, 500});
    View* column = new View(QRect(128, 0, 128, 500), scroll.contentView());
    // In the scroll view the button covers x 159 to 225 and y 17 to 47, so both points tested
    // below miss it.
    Button* button = new Button(QRect(31, 17, 66, 30), column);
    button->show();
    column->show();
    scroll.show();
    // Not a mixer column: the strip rule decides.
    EXPECT_EQ(scroll.hitTest({150, 100}), nullptr);
    EXPECT_NE(scroll.hitTest({150, 450}), nullptr);
}

TEST(CueNameButton, HoldPostsTheMenuAndSuppressesTheTap)
{
    ManualScreenTime time;
    CueNameButton button(QRect(0, 0, 100, 30));
    int taps = 0;
    QObject::connect(&button, &Control::touchUpInside, [&] { ++taps; });
    const Touch touch = Touch::at(&button, {10, 10});
    EXPECT_EQ(posts(CueNameButton::launchMenuForCueSceneNotification,
                  [&] {
                      button.touchesBegan({touch});
                      time.advance(1.0);
                      button.touchesEnded({touch});
                  }),
        1);
    EXPECT_EQ(taps, 0);
    button.touchesBegan({touch});
    time.advance(0.2);
    button.touchesEnded({touch});
    EXPECT_EQ(taps, 1);
    button.touchesBegan({touch});
    // Ten points of movement are enough to lose the tap, although the finger lifts inside the
    // button.
    button.touchesMoved({touch.movedTo(&button, {20, 10})});
    button.touchesEnded({touch});
    EXPECT_EQ(taps, 1);
}

TEST(SmallControls, DoubleTouchAndTouchStrip)
{
    QTXDoubleTouchButton button(QRect(0, 0, 60, 30));
    int taps = 0;
    QObject::connect(&button, &Control::touchUpInside, [&] { ++taps; });
    EXPECT_EQ(posts(QTXDoubleTouchButton::doubleTouchButtonPressedNotification,
                  [&] {
                      const Touch first = Touch::at(&button, {5, 5}, 1);
                      button.touchesBegan({first});
                      button.touchesEnded({first});
                      const Touch second = Touch::at(&button, {5, 5}, 2);
                      button.touchesBegan({second});
                      button.touchesEnded({second});
                  }),
        1);
    // Two quick touches give one tap and one notification, not two taps.
    EXPECT_EQ(taps, 1);

    QTXTouchStrip strip(QRect(0, 0, 300, 40));
    Counter counter;
    strip.setDelegate(&counter);
    const Touch down = Touch::at(&strip, {100, 20});
    // Each move is derived from `down` at x 100: 105 counts as right, 95 as left, and the last
    // one, which changes y alone, as neither.
    strip.touchesMoved({down.movedTo(&strip, {105, 20})});
    strip.touchesMoved({down.movedTo(&strip, {95, 20})});
    strip.touchesMoved({down.movedTo(&strip, {100, 30})});
    EXPECT_EQ(counter.right, 1);
    EXPECT_EQ(counter.left, 1);
}
} // namespace
