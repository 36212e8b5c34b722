// Steps the console tests take as a person does: every click, drag and key goes to the window
// at a point of it (WindowPointer), and Qt's hit test picks the receiver.
#pragma once

#include "ScreenConsistency.h"
#include "WindowPointer.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueSceneDetailView.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "files/OpenViewController.h"
#include "files/SaveViewController.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/OutsideTap.h"
#include "platform/uikit/OverlayAlertPresenter.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/CuePagesGrid.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"
#include "widgets/CueNameButton.h"
#include "widgets/GroupedTableView.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace ConsoleSteps {

// Nothing may lie over `widget` at `point`: the window finds it, a view inside it, or (for a
// view that leaves its touches to its parent) a view it lies in.
inline void expectUncovered(QWidget* widget, QPoint point)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible());
    QWidget* window = widget->window();
    QWidget* hit = window->childAt(widget->mapTo(window, point));
    const bool uncovered = !hit || hit == widget || widget->isAncestorOf(hit) || hit->isAncestorOf(widget);
    ASSERT_TRUE(uncovered) << widget->metaObject()->className() << " lies under " << hit->metaObject()->className();
}

// A click on `widget` (at its centre, or at `at` in its coordinates) sent to its window.
inline void tap(QWidget* widget, QPoint at = {})
{
    const QPoint point = at.isNull() && widget ? widget->rect().center() : at;
    ASSERT_NO_FATAL_FAILURE(expectUncovered(widget, point));
    WindowPointer::click(*widget, point);
    QCoreApplication::processEvents();
}

// Two clicks at one point of `widget`, the second straight after the first as in a double tap.
// Screen time stands still between the two taps, so a slow first tap (a sanitizer build on a
// busy machine) still makes a double tap.
inline void doubleTap(QWidget* widget, QPoint at)
{
    ASSERT_NO_FATAL_FAILURE(expectUncovered(widget, at));
    {
        std::optional<ManualScreenTime> stillTime;
        if (!ManualScreenTime::active())
            stillTime.emplace();
        WindowPointer::click(*widget, at);
        WindowPointer::click(*widget, at);
    }
    QCoreApplication::processEvents();
}

// The row of the table's section that holds `widget` scrolled into view.
inline void scrollToCellOf(GroupedTableView* table, int section, QWidget* widget)
{
    for (int row = 0; row < table->numberOfRows(section); ++row) {
        TableViewCell* cell = table->cellForRow(section, row);
        if (cell && cell->isAncestorOf(widget))
            table->scrollToRow(section, row);
    }
    QCoreApplication::processEvents();
}

// A click on the view that shows the toolbar's item.
inline void tapItem(MasterToolbar* toolbar, BarButtonItem* item)
{
    ASSERT_NE(item, nullptr);
    tap(toolbar->viewForItem(item));
}

// The segment clicked where a person clicks: whatever lies on top at that point takes it.
inline void tapSegment(SegmentedControl* control, int segment)
{
    ASSERT_NE(control, nullptr);
    tap(control, control->rectForSegment(segment).center());
}

// The fader pressed at its middle and moved to its top or bottom end.
inline void dragFader(QTXFader* fader, bool up)
{
    ASSERT_NE(fader, nullptr);
    const int x = fader->width() / 2;
    const int y = up ? 0 : fader->height() - 1;
    WindowPointer::press(*fader, QPoint(x, fader->height() / 2));
    WindowPointer::moveTo(*fader, QPoint(x, y));
    WindowPointer::release(*fader, QPoint(x, y));
    QCoreApplication::processEvents();
}

// Clicked into, its text selected and deleted, then the new text typed (number fields that
// hold as many digits as they take refuse a digit typed over a selection).
inline void typeInto(TextField* field, const QString& text)
{
    tap(field);
    QWidget& window = *field->window();
    WindowPointer::pressKey(window, Qt::Key_End);
    WindowPointer::pressKey(window, Qt::Key_Home, Qt::ShiftModifier);
    WindowPointer::pressKey(window, Qt::Key_Backspace);
    WindowPointer::typeText(window, text);
}

inline void typeAndReturn(TextField* field, const QString& text)
{
    typeInto(field, text);
    WindowPointer::pressKey(*field->window(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

inline MixerDetailView* columnOf(MixerView* mixer, const std::function<bool(const TrackPtr&)>& wanted)
{
    for (MixerDetailView* column : mixer->detailViews()) {
        if (column->representedItem() && wanted(column->representedItem()))
            return column;
    }
    return nullptr;
}

inline MixerDetailView* columnNamed(MixerView* mixer, const QString& name)
{
    return columnOf(mixer, [&](const TrackPtr& track) { return track->name() == name; });
}

// The first child of type Child on an overlay shown over the window (alerts, popovers),
// newest overlay first, for which `wanted` holds.
template <class Child> Child* onOverlay(QWidget* window, const std::function<bool(Child*)>& wanted)
{
    const auto overlays = window->findChildren<QWidget*>();
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
        if (!(*overlay)->property(OutsideTap::kOverlayProperty).toBool() || !(*overlay)->isVisible())
            continue;
        for (Child* child : (*overlay)->findChildren<Child*>()) {
            if (wanted(child))
                return child;
        }
    }
    return nullptr;
}

// The button with this title on the newest alert shown over the window.
inline Button* alertButton(QWidget* window, const QString& title)
{
    return onOverlay<Button>(window, [&](Button* button) { return button->currentTitle() == title; });
}

// The console's own alerts over the window, with the title of each one shown kept for the
// test (the box paints its title, so no widget holds it).
class TitledAlerts : public OverlayAlertPresenter {
public:
    TitledAlerts() { AlertPresenter::setCurrent(this); }
    ~TitledAlerts() override { AlertPresenter::setCurrent(nullptr); }
    void presentAlert(std::shared_ptr<AlertView> alert) override
    {
        titles << alert->title();
        OverlayAlertPresenter::presentAlert(std::move(alert));
    }
    QStringList titles;
};

// Alerts caught from before the launch on, as a fixture's first base.
struct CaughtAlerts {
    TitledAlerts alerts;
};

// A point of the window where no popover lies.
inline constexpr QPoint kOutsideEveryPopover{8, 760};

// A tap outside the popover closes it and goes no further.
inline void closePopover(MainWindow& window)
{
    if (PopoverController::visiblePopover()) {
        tap(window.window(), kOutsideEveryPopover);
    }
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
}

inline void chooseAddMenuRow(Console& console, int section, int row)
{
    MainWindow& window = console.window();
    closePopover(window);
    MasterToolbar* toolbar = window.masterToolbar();
    tap(toolbar->viewForItem(toolbar->addButton()));
    ASSERT_TRUE(console.menus().addMenu->addMenu());
    tap(console.menus().addMenu->addMenu()->tableView()->cellForRow(section, row));
}

inline void chooseMainMenuRow(Console& console, int row)
{
    MainWindow& window = console.window();
    closePopover(window);
    tap(window.masterToolbar()->masterButton());
    ASSERT_NE(console.menus().mainMenu->mainMenu(), nullptr);
    tap(console.menus().mainMenu->mainMenu()->tableView()->cellForRow(0, row));
}

// Opens the cue's detail popover from the name under its pad.
inline CueDetailViewController* openCueDetail(Console& console, const CuePtr& cue)
{
    MainWindow& window = console.window();
    closePopover(window);
    CueSceneDetailView* pad = window.cuePagesGrid()->detailViewForItem(cue);
    if (!pad)
        return nullptr;
    tap(pad->nameButton());
    return console.cues().cueDetail->cueDetailViewController();
}

// The save screen of the main menu, or null.
inline SaveViewController* openSaveScreen(Console& console)
{
    chooseMainMenuRow(console, MainMenuTableView::SaveProject);
    NavigationController* sheet = console.files().documents->presented();
    return sheet ? dynamic_cast<SaveViewController*>(sheet->topViewController()) : nullptr;
}

// The show saved under `name`: typed on the save screen, and Save clicked while typing.
inline void saveProjectAs(Console& console, const QString& name)
{
    SaveViewController* save = openSaveScreen(console);
    ASSERT_NE(save, nullptr);
    typeInto(save->textField(), name);
    tap(console.files().documents->presented()->navigationBar()->rightView());
}

// The project's row tapped on the main menu's open screen, and "Confirm Open" answered OK where
// it is asked (only when the show has changes); `asked` tells which.
inline void openProject(Console& console, const QString& name, bool* asked = nullptr)
{
    MainWindow& window = console.window();
    chooseMainMenuRow(console, MainMenuTableView::OpenProject);
    NavigationController* sheet = console.files().documents->presented();
    ASSERT_NE(sheet, nullptr);
    auto* open = dynamic_cast<OpenViewController*>(sheet->topViewController());
    ASSERT_NE(open, nullptr);
    const int row = int(open->shownItems().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    open->tableView()->scrollToRow(0, row);
    tap(open->tableView()->cellForRow(0, row));
    Button* ok = alertButton(window.window(), QStringLiteral("OK"));
    if (asked)
        *asked = ok != nullptr;
    if (ok)
        tap(ok);
}

// What the shown screens say against the show, one line per difference; empty when they agree.
inline std::string screensDisagree(OstrellaAppDelegate& controller, Console& console)
{
    return ScreenConsistency(controller, console).report();
}

} // namespace ConsoleSteps
