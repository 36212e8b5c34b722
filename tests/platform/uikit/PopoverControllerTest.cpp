/*
 * Presents a popover from an anchor in a 1024 by 768 window and checks where it opens, what closes
 * it and whether its delegate is told. An outside tap or Escape is a dismissal by the user and
 * reaches the delegate; closing from code or by presenting another popover does not. Counting
 * views stand in for the controls underneath and show which presses got through. Delegate,
 * modality and pass-through views are set before the popover is presented.
 */
#include "platform/uikit/PopoverController.h"

#include "InstantAnimations.h"
#include "WindowPointer.h"
#include "platform/uikit/View.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {
class Delegate : public PopoverControllerDelegate {
public:
    // Counts only what the controller reports, so zero after a closing means that it closed
    // silently.
    int dismissals = 0;
    void popoverControllerDidDismissPopover(PopoverController*) override { ++dismissals; }
};

class Counting : public View {
public:
    using View::View;
    int presses = 0;
    void touchesBegan(const Touches&) override { ++presses; }
};

// Sends a press and a release straight to the widget under the point, without going through the
// window's own pointer handling. Event filters on the application or the target still see both,
// and both are handled before the call returns.
void pressAt(QWidget* window, QPoint point)
{
    QWidget* target = window->childAt(point);
    // childAt finds nothing over bare window, as at (800, 700), where the fixture puts no view;
    // the window itself then takes the press.
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, window->mapToGlobal(QPointF(point)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The button is already up when a release is reported, so the held buttons are none while the
    // changed button is still the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, local, window->mapToGlobal(QPointF(point)), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

class PopoverTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        window.resize(1024, 768);
        window.show();
        // The window owns both views. It is already shown, so they stay hidden until their own
        // show() below.
        anchor = new View(QRect(100, 0, 60, 44), &window);
        passthrough = new View(QRect(900, 600, 100, 100), &window);
        anchor->show();
        passthrough->show();
        content = std::make_shared<ViewController>();
        content->setContentSizeForViewInPopover(QSize(320, 100));
        popover = std::make_unique<PopoverController>(content);
        popover->setDelegate(&delegate);
    }

    View window;
    View* anchor = nullptr;
    View* passthrough = nullptr;
    std::shared_ptr<ViewController> content;
    std::unique_ptr<PopoverController> popover;
    Delegate delegate;
};

TEST_F(PopoverTest, OpensBelowItsAnchorWithTheContentSize)
{
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowUp, true);
    ASSERT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverController::ArrowUp);
    const QRect frame = popover->frameInWindow();
    // The anchor covers rows 0 to 43, so the popover begins on the first row beneath it.
    EXPECT_EQ(frame.top(), 44);
    // The border adds to both sides of each dimension, while the arrow, pointing up, adds to the
    // height alone. The content keeps its full 320 by 100.
    EXPECT_EQ(frame.size(),
        QSize(320 + 2 * PopoverController::kBorderWidth,
            100 + 2 * PopoverController::kBorderWidth + PopoverController::kArrowLength));
    EXPECT_EQ(content->view()->size(), QSize(320, 100));
    EXPECT_TRUE(content->view()->isVisible());
}

TEST_F(PopoverTest, TapOutsideIsAUserDismissal)
{
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    pressAt(&window, {800, 700});
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(delegate.dismissals, 1);
    EXPECT_FALSE(content->view()->isVisible());
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
}

TEST_F(PopoverTest, TapsInsideOrOnPassThroughViewsKeepItOpen)
{
    // A child filling the pass-through view takes the click, which shows that the exemption also
    // covers what lies inside a listed view.
    auto* faderBeside = new Counting(passthrough->rect(), passthrough);
    faderBeside->show();
    popover->setPassthroughViews({passthrough});
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    pressAt(&window, popover->frameInWindow().center());
    // The centre of the pass-through view: 900 + 50 across, 600 + 50 down.
    WindowPointer::click(window, {950, 650});
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(delegate.dismissals, 0);
    EXPECT_EQ(faderBeside->presses, 1) << "a pass-through view keeps working";
}

// The click that closes the popover acts on nothing, not even on the anchor, which would open
// it again; the next click acts.
TEST_F(PopoverTest, AClickOutsideOnlyClosesAndTheNextOneActs)
{
    auto* control = new Counting(QRect(600, 500, 80, 40), &window);
    control->show();
    // The anchor is a plain View that counts nothing, so a counting child is laid over it to
    // notice a press there.
    auto* anchorTarget = new Counting(anchor->rect(), anchor);
    anchorTarget->show();
    const struct {
        QPoint at;
        Counting* target;
    } clicks[] = {{{640, 520}, control}, {{130, 22}, anchorTarget}};
    for (const auto& c : clicks) {
        popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
        WindowPointer::click(window, c.at);
        EXPECT_FALSE(popover->isPopoverVisible());
        EXPECT_EQ(c.target->presses, 0);
        // The same point again with the popover closed, so the count going from 0 to 1 is due to
        // this click alone.
        WindowPointer::click(window, c.at);
        EXPECT_EQ(c.target->presses, 1);
    }
    // One for each pass; the second click of a pass has no popover left to close.
    EXPECT_EQ(delegate.dismissals, 2);
}

TEST_F(PopoverTest, EscapeIsAUserDismissal)
{
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(content->view(), &escape);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(delegate.dismissals, 1);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Goes to the window, since the content is hidden by now; a listener left behind would raise
    // the count to 2.
    QApplication::sendEvent(&window, &again);
    EXPECT_EQ(delegate.dismissals, 1) << "closed popovers hear no more keys";
}

// A modal panel waits for its own buttons: a click beside it and Escape neither close it nor
// act on anything; code still closes it.
TEST_F(PopoverTest, AModalPanelStaysUpUntilCodeClosesIt)
{
    auto* control = new Counting(QRect(600, 500, 80, 40), &window);
    control->show();
    popover->setModalInPopover(true);
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    WindowPointer::click(window, {640, 520});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(content->view(), &escape);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(control->presses, 0);
    EXPECT_EQ(delegate.dismissals, 0);

    popover->dismissPopoverAnimated(false);
    EXPECT_FALSE(popover->isPopoverVisible());
    // Repeats the click that was swallowed above, so the closing is all that has changed.
    WindowPointer::click(window, {640, 520});
    EXPECT_EQ(control->presses, 1);
}

TEST_F(PopoverTest, DismissalFromCodeTidiesWithoutTellingTheDelegate)
{
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    popover->dismissPopoverAnimated(true);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_FALSE(content->view()->isVisible());
    // A press outside after the closing must not be taken for a late dismissal by the user.
    pressAt(&window, {800, 700});
    EXPECT_EQ(delegate.dismissals, 0);
}

TEST_F(PopoverTest, OnlyOnePopoverShowsAtATime)
{
    // Declared before the controller that points to it, so it is destroyed after that controller.
    Delegate secondDelegate;
    PopoverController second(std::make_shared<ViewController>());
    second.setDelegate(&secondDelegate);
    popover->presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    second.presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowAny, false);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_TRUE(second.isPopoverVisible());
    EXPECT_EQ(PopoverController::visiblePopover(), &second);
    // Being replaced by another popover counts as closing from code, so the first delegate hears
    // nothing.
    EXPECT_EQ(delegate.dismissals, 0);
}

TEST_F(PopoverTest, ArrowTurnsWhereThereIsNoRoomBelow)
{
    // The anchor now covers rows 700 to 739, which leaves 28 of the 768 rows below it, too few for
    // content 100 high. The popover goes above with its arrow down, and its last row is 699, just
    // over the anchor.
    anchor->setGeometry(100, 700, 60, 40);
    popover->presentPopoverFromRect(
        anchor->rect(), anchor, PopoverController::ArrowUp | PopoverController::ArrowDown, false);
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverController::ArrowDown);
    EXPECT_EQ(popover->frameInWindow().bottom(), 699);
}
} // namespace
