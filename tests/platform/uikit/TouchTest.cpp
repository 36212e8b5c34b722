/*
 * Sends made-up mouse events to views and controls and checks which touch phases, tap counts and
 * control signals come out. Pointer delivers each event at once to one widget, and RecordingView
 * logs what reaches it, so a test can compare the whole log as soon as the last event is sent.
 * Tests about tap counts also hold a ManualScreenTime, which decides how far apart two taps are.
 * The last test sends nothing and asks the window's own hit test instead.
 */
#include "platform/uikit/Control.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/View.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <gtest/gtest.h>

namespace {
// Handles all four phases itself and passes none on, so the log holds just the touches delivered
// to this view, in order.
class RecordingView : public View {
public:
    using View::View;
    std::vector<std::pair<char, int>> log; // phase, tap count
    void touchesBegan(const Touches& t) override { log.push_back({'b', t.front().tapCount}); }
    void touchesMoved(const Touches& t) override { log.push_back({'m', t.front().tapCount}); }
    void touchesEnded(const Touches& t) override { log.push_back({'e', t.front().tapCount}); }
    void touchesCancelled(const Touches& t) override { log.push_back({'c', t.front().tapCount}); }
};

// Sends straight to its target without a hit test, so a point may lie outside the widget, as in a
// drag that leaves a control. The target must outlive the pointer.
class Pointer {
public:
    explicit Pointer(QWidget* target)
        : target_(target)
    {
    }
    void send(QEvent::Type type, QPoint at)
    {
        // Qt wants the buttons still held after the event, which for a release is none.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(
            type, QPointF(at), target_->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        // Shared by all pointers and raised by one per event, so no two events carry the same
        // stamp, whatever the screen time says.
        event.setTimestamp(++timestamp_);
        QApplication::sendEvent(target_, &event);
    }
    void tap(QPoint at)
    {
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
    }

private:
    QWidget* target_;
    static inline quint64 timestamp_ = 1000;
};

// The second tap comes 0.1 s later and 2 points away, so it counts as 2. The third, 2 s later on
// the same spot, starts again at 1; the fourth is quick but far away, so it starts again too.
TEST(Touches, QuickTapsOnOnePlaceCountUp)
{
    ManualScreenTime clock;
    RecordingView view(QRect(0, 0, 100, 100));
    Pointer pointer(&view);
    pointer.tap({10, 10});
    clock.advance(0.1);
    pointer.tap({12, 11});
    clock.advance(2.0);
    pointer.tap({12, 11});
    clock.advance(0.1);
    pointer.tap({90, 90});
    const std::vector<std::pair<char, int>> expected{
        {'b', 1}, {'e', 1}, {'b', 2}, {'e', 2}, {'b', 1}, {'e', 1}, {'b', 1}, {'e', 1}};
    EXPECT_EQ(view.log, expected);
}

// Every test's screen time starts at the same instant: a double tap made under one must not
// run on into the taps made under the next.
TEST(Touches, TapsOnAnotherClockStartANewSeries)
{
    RecordingView view(QRect(0, 0, 100, 100));
    Pointer pointer(&view);
    // The clock lives only as long as one double tap. If the series ran on into the next clock,
    // the second pair would count 3 and 4 instead of 1 and 2.
    const auto doubleTap = [&] {
        const ManualScreenTime stillTime;
        pointer.tap({10, 10});
        pointer.tap({10, 10});
    };
    doubleTap();
    doubleTap();
    const std::vector<std::pair<char, int>> expected{
        {'b', 1}, {'e', 1}, {'b', 2}, {'e', 2}, {'b', 1}, {'e', 1}, {'b', 2}, {'e', 2}};
    EXPECT_EQ(view.log, expected);
}

TEST(Touches, UnhandledTouchGoesToTheParentView)
{
    RecordingView parent(QRect(0, 0, 100, 100));
    // A plain View does not take the touch, so the press climbs to the recording parent.
    View child(QRect(10, 10, 20, 20), &parent);
    Pointer pointer(&child);
    pointer.send(QEvent::MouseButtonPress, {5, 5});
    ASSERT_EQ(parent.log.size(), 1u);
    EXPECT_EQ(parent.log.front().first, 'b');
}

TEST(Touches, ControlReportsInsideOutsideAndCancel)
{
    Control control(QRect(0, 0, 50, 50));
    int inside = 0, outside = 0, cancelled = 0;
    QObject::connect(&control, &Control::touchUpInside, [&] { ++inside; });
    QObject::connect(&control, &Control::touchUpOutside, [&] { ++outside; });
    QObject::connect(&control, &Control::touchCancel, [&] { ++cancelled; });
    Pointer pointer(&control);

    pointer.tap({10, 10});
    pointer.send(QEvent::MouseButtonPress, {10, 10});
    // x = 400 is far outside the 50-point control: the highlight goes, but the touch stays with
    // the control, so letting go there reports touchUpOutside.
    pointer.send(QEvent::MouseMove, {400, 10});
    EXPECT_FALSE(control.isHighlighted());
    pointer.send(QEvent::MouseButtonRelease, {400, 10});
    pointer.send(QEvent::MouseButtonPress, {10, 10});
    // Cancelling ends the touch, so the release that follows, though inside, must report nothing:
    // inside stays at 1 from the first tap.
    View::cancelAllTouches();
    pointer.send(QEvent::MouseButtonRelease, {10, 10});

    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(control.hasActiveTouch());
}

TEST(Touches, HidingAViewCancelsItsTouch)
{
    RecordingView view(QRect(0, 0, 100, 100));
    view.show();
    Pointer(&view).send(QEvent::MouseButtonPress, {5, 5});
    // Hiding must end the open touch with a cancel, since the view may never get the release.
    view.hide();
    ASSERT_EQ(view.log.size(), 2u);
    EXPECT_EQ(view.log.back().first, 'c');
}

// As on the tablet, a view that is hidden, nearly transparent or not interactive takes no
// touches, nor do its children: the window's hit test finds the view beneath.
TEST(Touches, OnlyVisibleInteractiveViewsAreHit)
{
    struct Case {
        const char* name;
        std::function<void(View& cover)> change;
        bool coverIsHit;
    };
    const Case cases[] = {
        {"opaque", [](View&) {}, true},
        {"half transparent", [](View& cover) { cover.setAlpha(0.5); }, true},
        {"alpha at the threshold", [](View& cover) { cover.setAlpha(0.01); }, true},
        {"alpha below the threshold", [](View& cover) { cover.setAlpha(0.005); }, false},
        {"alpha 0", [](View& cover) { cover.setAlpha(0.0); }, false},
        {"faded out and back in",
            [](View& cover) {
                // Fading back in must give the touches back.
                cover.setAlpha(0.0);
                cover.setAlpha(1.0);
            },
            true},
        {"hidden", [](View& cover) { cover.hide(); }, false},
        {"no user interaction", [](View& cover) { cover.setUserInteractionEnabled(false); }, false},
        {"no user interaction, then faded in",
            [](View& cover) {
                // Fading in must not switch on a view whose interaction was turned off by hand:
                // the two conditions are kept apart.
                cover.setUserInteractionEnabled(false);
                cover.setAlpha(0.0);
                cover.setAlpha(1.0);
            },
            false},
    };
    for (const Case& c : cases) {
        View window(QRect(0, 0, 200, 100));
        View beneath(QRect(0, 0, 200, 100), &window);
        View cover(QRect(50, 0, 100, 100), &window);
        View coverChild(QRect(10, 10, 80, 80), &cover);
        window.show();
        // Applied once the window is shown, so the change acts on a view already on screen.
        c.change(cover);
        // The cover starts at x = 50 and its child 10 further in, so (60, 50) lies on the child
        // and (55, 50) on the cover alone. Both points fall through to the view beneath when the
        // cover takes no touches.
        const QWidget* hit = window.childAt(60, 50);
        const QWidget* expected = c.coverIsHit ? static_cast<QWidget*>(&coverChild) : &beneath;
        EXPECT_EQ(hit, expected) << c.name;
        EXPECT_EQ(window.childAt(55, 50), c.coverIsHit ? static_cast<QWidget*>(&cover) : &beneath) << c.name;
    }
}
} // namespace
