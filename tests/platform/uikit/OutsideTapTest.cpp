/*
 * Opens each kind of panel above a probe control, makes each kind of gesture on that control, and
 * checks that the panel closes while the control receives nothing. The fixture builds one window
 * with an anchor, the probe and a menu registered for outside taps. open, perform and isOpen hide
 * how the panels and gestures differ, so the test is a plain loop over both. One fixture serves
 * all twelve pairs, so each pass has to end with its panel closed.
 */
#include "platform/uikit/OutsideTap.h"

#include "InstantAnimations.h"
#include "WindowPointer.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/OverlayAlertPresenter.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/View.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A control under the panels that counts every pointer or touch-screen event it is given, and
// the taps it reads from them.
class Probe : public View {
public:
    using View::View;
    // Raw events are counted as well as taps, so a stray move or release shows here even when no
    // press came with it.
    int inputEvents = 0;
    std::vector<int> tapCounts;

    void reset()
    {
        inputEvents = 0;
        tapCounts.clear();
    }
    void touchesBegan(const Touches& touches) override { tapCounts.push_back(touches.front().tapCount); }

protected:
    // Mouse events are counted and passed on to View, but touch events end here. A leaked touch
    // therefore raises inputEvents and leaves tapCounts empty.
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            ++inputEvents;
            return View::event(event);
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            ++inputEvents;
            // Qt sends the updates and the end of a touch to a widget only if it accepted the
            // begin.
            event->accept();
            return true;
        default:
            return View::event(event);
        }
    }
};

class SheetAnswers : public ActionSheetDelegate {
public:
    std::vector<int> answers;
    void actionSheetClickedButtonAtIndex(ActionSheet*, int index) override { answers.push_back(index); }
};

enum class Panel { Popover, ActionSheet, Menu };
enum class Gesture { Click, Drag, DoubleClick, ScreenTouch };

class OutsideTapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1024, 768);
        window.show();
        anchor = new View(QRect(100, 0, 60, 44), &window);
        anchor->show();
        probe = new Probe(QRect(600, 500, 80, 40), &window);
        // Qt delivers touch events only to widgets that ask for them, so without this a leaked
        // touch would not be counted as one.
        probe->setAttribute(Qt::WA_AcceptTouchEvents);
        probe->show();
        // The window is already shown, so a child added now stays hidden until show(); the menu
        // starts closed.
        menu = new View(QRect(100, 100, 200, 36), &window);
        // Registered once for all openings: the handler only hides the menu, so open can show it
        // again.
        OutsideTap::closeOnTapOutside(menu, [this] { menu->hide(); });
        AlertPresenter::setCurrent(&overlays);
    }
    // overlays dies with the fixture, so the global pointer to it is cleared first.
    void TearDown() override { AlertPresenter::setCurrent(nullptr); }

    void open(Panel panel)
    {
        switch (panel) {
        case Panel::Popover:
            popover.presentPopoverFromRect(anchor->rect(), anchor, PopoverController::ArrowUp, false);
            break;
        case Panel::ActionSheet:
            sheet = ActionSheet::create("Clear", &sheetAnswers, "Cancel", "Clear All");
            sheet->showFromRect(anchor->rect(), anchor, false);
            break;
        case Panel::Menu:
            menu->show();
            menu->raise();
            break;
        }
    }
    bool isOpen(Panel panel) const
    {
        switch (panel) {
        case Panel::Popover:
            return popover.isPopoverVisible();
        case Panel::ActionSheet:
            return overlays.overlayFor(sheet.get()) != nullptr;
        case Panel::Menu:
            return menu->isVisible();
        }
        return false;
    }
    void perform(Gesture gesture)
    {
        const QPoint at = WindowPointer::centreInWindow(*probe);
        switch (gesture) {
        case Gesture::Click:
            WindowPointer::click(window, at);
            break;
        case Gesture::Drag:
            // The probe is 80 by 40, so a drag of (30, 10) from its centre still ends on it, and a
            // leaked move or release would be counted.
            WindowPointer::drag(window, at, at + QPoint(30, 10), 3);
            break;
        case Gesture::DoubleClick:
            WindowPointer::doubleClick(window, at);
            break;
        case Gesture::ScreenTouch:
            // Each temporary sequence sends its event when it is destroyed, at the end of the
            // statement. The shared id 0 and the single device make the three one touch.
            QTest::touchEvent(&window, touchScreen()).press(0, at);
            QTest::touchEvent(&window, touchScreen()).move(0, at + QPoint(20, 0));
            QTest::touchEvent(&window, touchScreen()).release(0, at + QPoint(20, 0));
            break;
        }
        QCoreApplication::processEvents();
    }

    static QPointingDevice* touchScreen()
    {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }

    InstantAnimations instantAnimations_;
    View window;
    View* anchor = nullptr;
    Probe* probe = nullptr;
    View* menu = nullptr;
    PopoverController popover{std::make_shared<ViewController>()};
    OverlayAlertPresenter overlays;
    SheetAnswers sheetAnswers;
    std::shared_ptr<ActionSheet> sheet;
};

// Whatever the panel and the gesture, the press that closes it reaches nothing, nor do its
// moves, its release or the second click of a double click. A click afterwards acts.
TEST_F(OutsideTapTest, APressOutsideOnlyClosesThePanelWithItsWholeGesture)
{
    ManualScreenTime time;
    for (Panel panel : {Panel::Popover, Panel::ActionSheet, Panel::Menu}) {
        for (Gesture gesture : {Gesture::Click, Gesture::Drag, Gesture::DoubleClick, Gesture::ScreenTouch}) {
            SCOPED_TRACE(testing::Message() << "panel " << int(panel) << ", gesture " << int(gesture));
            probe->reset();
            open(panel);
            ASSERT_TRUE(isOpen(panel));
            perform(gesture);
            EXPECT_FALSE(isOpen(panel));
            EXPECT_EQ(probe->inputEvents, 0);

            // Moves the clock on, so that the next click cannot be joined to the gesture before it
            // and read as a second tap.
            time.advance(1.0);
            perform(Gesture::Click);
            EXPECT_EQ(probe->tapCounts, std::vector<int>{1}) << "the next click acts, as a first tap";
            time.advance(1.0);
        }
    }
    // The sheet opens once for each of the four gestures, and each closing answers Cancel exactly
    // once, a double click included.
    EXPECT_EQ(sheetAnswers.answers, std::vector<int>(4, sheet->cancelButtonIndex()));
}

} // namespace
