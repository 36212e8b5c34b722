#pragma once

#include "ConsoleSteps.h"
#include "WindowPointer.h"
#include "cues/CueStackTimingViewController.h"
#include "cues/MasterPlayViewController.h"
#include "cues/OpenCueSceneViewController.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/ScrollView.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "widgets/PickerView.h"
#include "widgets/TimePickerViewController.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <initializer_list>

// Steps on the stack playback screen that the console tests take with the pointer in the
// real window: filling the shown stack from the select-cues list and timing its items.
namespace StackSteps {

using ConsoleSteps::tap;

// The bar of the navigation stack that shows `screen`.
inline NavigationBar* barOf(ViewController& screen)
{
    return screen.navigationController() ? screen.navigationController()->navigationBar() : nullptr;
}

// The screen shown in the window's popover, whether bare or on top of a navigation stack.
template <class Content> Content* shownPopover()
{
    PopoverController* popover = PopoverController::visiblePopover();
    if (!popover)
        return nullptr;
    if (auto* content = dynamic_cast<Content*>(popover->contentViewController()))
        return content;
    auto* navigation = dynamic_cast<NavigationController*>(popover->contentViewController());
    return navigation ? dynamic_cast<Content*>(navigation->topViewController()) : nullptr;
}

// Whether a pointer at the widget's centre reaches it: nothing covers it there and it is not
// clipped away.
inline bool reachable(QWidget* widget)
{
    QWidget* window = widget->window();
    QWidget* hit = window->childAt(widget->mapTo(window, widget->rect().center()));
    return hit == widget || widget->isAncestorOf(hit);
}

// Drags the list up by a step at a time, from its left margin where no row takes the touch,
// until the pointer reaches the target.
inline void scrollIntoView(ScrollView* list, QWidget* target)
{
    constexpr int kMaxDrags = 10;
    constexpr int kStep = 40;
    const QPoint from(1, list->height() / 4 + kStep);
    for (int drags = 0; drags < kMaxDrags && !reachable(target); ++drags) {
        WindowPointer::drag(*list, from, from - QPoint(0, kStep), 2);
        QCoreApplication::processEvents();
    }
}

// Marks the show's cues at these indexes in the stack's add popover, each scrolled into view
// first, and adds them.
inline void addCues(MasterPlayViewController& screen, std::initializer_list<int> cueIndexes)
{
    tap(screen.controls().cueAddButton);
    auto* select = shownPopover<OpenCueSceneViewController>();
    ASSERT_NE(select, nullptr);
    for (int index : cueIndexes) {
        TableViewCell* row = select->cellForRow(1, index);
        ASSERT_NE(row, nullptr);
        // A row takes its tap on the whole of its area.
        Button* target = row->findChild<Button*>();
        scrollIntoView(dynamic_cast<ScrollView*>(row->parentWidget()->parentWidget()), target);
        ASSERT_TRUE(reachable(target));
        tap(target);
    }
    ASSERT_TRUE(select->addButton()->isEnabled());
    ASSERT_NE(barOf(*select), nullptr);
    tap(barOf(*select)->leftView());
    screen.dismissPopovers();
    QCoreApplication::processEvents();
}

// Types the fade into the timing popover and turns the hold wheels from their default of one
// second to two; both apply to every item of the shown stack.
inline void timeItems(MasterPlayViewController& screen, const QString& fadeSeconds)
{
    tap(screen.controls().stackTimingButton);
    auto* timing = shownPopover<CueStackTimingViewController>();
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(timing->valueLabelField()->text(), "4.0s") << "the popover opens with the default fade";
    TextField* fade = timing->valueLabelField();
    ConsoleSteps::typeAndReturn(fade, fadeSeconds);
    EXPECT_EQ(fade->text(), fadeSeconds + "s");
    tap(timing->view()->findChild<Button*>());
    TimePickerViewController* picker = timing->timePickerViewController();
    ASSERT_NE(picker, nullptr);
    PickerView* wheels = picker->timePickerView();
    const int secondsColumn = wheels->width() / 2 - 128 + 46 + 56 + 56 + 28;
    const int below = wheels->height() / 2 + 60;
    // A click on the value below the band turns the wheel on by one.
    tap(wheels, QPoint(secondsColumn, below));
    EXPECT_EQ(picker->label()->text(), "0d 00:00:02.0");
    ASSERT_NE(barOf(*picker), nullptr);
    tap(barOf(*picker)->rightView());
}

} // namespace StackSteps
