/*
 * Copies and pastes by long presses at window coordinates, choosing from the edit menu that each
 * press opens. Two stores are involved: the copy remembered by the controller's clipboard and the
 * typed data on the pasteboard. The tests make them disagree, by opening another project, clearing
 * the stacks or overwriting the pasteboard between copy and paste, and then look at the show's
 * lists to see which one was used. A last test compares the menu's rectangle with that of the held
 * row.
 */
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "DesktopClipboardConsole.h"
#include "InstantAnimations.h"
#include "StackSteps.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "app/SystemPasteboard.h"
#include "core/Pasteboard.h"
#include "core/ShowClipboard.h"
#include "cues/CueAssembly.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableViewCell.h"
#include "cues/StacksActionViewController.h"
#include "cues/StacksPasteableTableView.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/Console.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

// Stacks and stack items copied and pasted in the stack lists, with the pointer in the real
// window: a paste takes the remembered copy only, never what the desktop's clipboard holds.
namespace {

class StackClipboardConsoleTest : public ConsoleSteps::CaughtAlerts, public DesktopClipboardConsole {
protected:
    StackClipboardConsoleTest()
    {
        // The lists have to be shown and pending events handled before a test asks where a row
        // lies in the window.
        window.showStackLists(true);
        QCoreApplication::processEvents();
    }
    // This body runs before the base classes are destroyed, so the clipboard lets go of the
    // pasteboard while the inherited objects still exist.
    ~StackClipboardConsoleTest() override { controller.clipboard().setPasteboard(nullptr); }

    QWidget& top() { return *window.window(); }
    MultiStackPlayViewController& stacks() { return *(&console.cues().stackPlay->multiPlayViewController()); }
    StackPlayViewController& items() { return stacks().stackDetailViewController(); }

    // Takes the bare project name: "Colour and Movers" loads "Colour and Movers.ostrella" from the
    // projects folder. Events are processed afterwards so that queued work is done before the
    // caller reads the show.
    void open(const QString& project)
    {
        NotificationCenter::defaultCenter().post(
            NotificationName::LoadItemsFromFile, FirstRunInstaller::projectsFolder() + "/" + project + ".ostrella");
        QCoreApplication::processEvents();
    }

    // Holds the pointer at a point of the window until the menu opens, then chooses.
    void holdAndChoose(QPoint at, StackEditMenu* menu, StackEditMenu::Command command)
    {
        WindowPointer::press(top(), at);
        // Waits for the menu itself, not for a fixed time. A failed ASSERT leaves only this
        // helper, and the calling test runs on, so the checks after a call must hold up by
        // themselves.
        ASSERT_TRUE(waitUntil([&] { return menu->isMenuVisible(); })) << "a long press opens the menu";
        WindowPointer::release(top(), at);
        Button* button = menu->buttonFor(command);
        ASSERT_TRUE(button->isVisible());
        WindowPointer::clickOn(*button);
        QCoreApplication::processEvents();
    }
    // The row must exist, since its cell is dereferenced.
    QPoint rowOf(StackTableView* list, int row) { return WindowPointer::centreInWindow(*list->cellForRow(row)); }
    QPoint belowRows(StackTableView* list)
    {
        // Halfway across and 80 pixels above the lower edge: a list 300 wide and 600 high gives
        // (150, 520). The rows have to end above that point, or the press would land on one of
        // them.
        return list->mapTo(&top(), QPoint(list->width() / 2, list->height() - 80));
    }
    // Holds the pointer below the rows as long as a long press takes, then lets go.
    void holdBelowRows(StackTableView* list)
    {
        const QPoint at = belowRows(list);
        WindowPointer::press(top(), at);
        // Where no menu is expected there is nothing to wait for, so the full time has to pass.
        // qWait keeps processing events meanwhile, so a long press can still be recognised and an
        // unwanted menu would show up.
        QTest::qWait(kLongerThanALongPressMs);
        WindowPointer::release(top(), at);
        QCoreApplication::processEvents();
    }
    // "Clear All Stacks" on the stack screen's action popover, confirmed.
    void clearAllStacks()
    {
        ConsoleSteps::tap(console.cues().stackPlay->controls().actionButton);
        auto* actions = StackSteps::shownPopover<StacksActionViewController>();
        ASSERT_NE(actions, nullptr);
        ConsoleSteps::tap(actions->clearStacksButton());
        ConsoleSteps::tap(ConsoleSteps::alertButton(window.window(), QStringLiteral("OK")));
        console.cues().stackPlay->dismissPopovers();
    }

    // Seconds to milliseconds, doubled for margin: a threshold of 0.5 s would give a wait of 1000
    // ms.
    static constexpr int kLongerThanALongPressMs = int(StackTableViewCell::kLongPressSeconds * 2000);
};

TEST_F(StackClipboardConsoleTest, PasteIsOfferedOnlyWhileTheCopiedStackIsInTheShow)
{
    // A reference, so each later size is read from the live list, also after another project is
    // opened or the stacks are cleared.
    const StackList& show = controller.show().playbackStacks;
    ASSERT_EQ(show.size(), 1u);
    const QString name = show[0]->name().value_or(QString());

    holdAndChoose(rowOf(stacks().tableView(), 0), stacks().editMenu(), StackEditMenu::Copy);
    EXPECT_TRUE(pasteboard.containsType(PasteboardType::CueStack)) << "written for other programs";
    holdAndChoose(belowRows(stacks().tableView()), stacks().editMenu(), StackEditMenu::Paste);
    ASSERT_EQ(show.size(), 2u);
    EXPECT_EQ(show[1]->name(), name + " copy");
    EXPECT_EQ(show[1]->cues()->front()->cue(), show[0]->cues()->front()->cue()) << "the cues are shared";

    // Another project does not paste the first one's stack, though the desktop's clipboard
    // still holds it.
    open(QStringLiteral("Colour and Movers"));
    // Guards the point of this step: with the stack's data still on the pasteboard, a missing menu
    // cannot be put down to an empty one.
    ASSERT_TRUE(pasteboard.containsType(PasteboardType::CueStack));
    // The baseline is taken from the opened project; it must not be zero because row 0 is held
    // further down.
    const size_t opened = show.size();
    ASSERT_GT(opened, 0u);
    holdBelowRows(stacks().tableView());
    EXPECT_FALSE(stacks().editMenu()->isMenuVisible()) << "nothing left to paste";
    EXPECT_EQ(show.size(), opened);

    // Nor does a show whose stacks were all cleared.
    holdAndChoose(rowOf(stacks().tableView(), 0), stacks().editMenu(), StackEditMenu::Copy);
    // Clearing the stacks should leave the show's cues alone, and a paste that slipped through
    // could add some; an equal count at the end rules out both.
    const size_t cuesBefore = controller.show().cueScenes.size();
    clearAllStacks();
    ASSERT_TRUE(show.empty());
    holdBelowRows(stacks().tableView());
    EXPECT_FALSE(stacks().editMenu()->isMenuVisible());
    EXPECT_TRUE(show.empty());
    EXPECT_EQ(controller.show().cueScenes.size(), cuesBefore);
}

TEST_F(StackClipboardConsoleTest, APastedItemSharesTheCopiedCueWhateverThePasteboardHolds)
{
    const StackPtr stack = controller.show().playbackStacks.at(0);
    ASSERT_GE(stack->cues()->size(), 2u);
    // Taken before the paste, as the item whose cue the new last item must share. Two items are
    // required above because the second one goes onto the pasteboard.
    const auto copied = (*stack->cues())[0];
    const size_t itemCount = stack->cues()->size();
    const size_t cuesBefore = controller.show().cueScenes.size();

    holdAndChoose(rowOf(items().tableView(), 0), items().editMenu(), StackEditMenu::Copy);
    // Another program copies a different item meanwhile.
    pasteboard.setData(PasteboardType::CueStackItem, KeyedArchiver::archivedData((*stack->cues())[1]));
    holdAndChoose(belowRows(items().tableView()), items().editMenu(), StackEditMenu::Paste);

    // The new item is appended, so with three items the list grows to four and back() is the
    // pasted one.
    ASSERT_EQ(stack->cues()->size(), itemCount + 1);
    EXPECT_EQ(stack->cues()->back()->cue(), copied->cue());
    EXPECT_EQ(controller.show().cueScenes.size(), cuesBefore) << "no second cue of the same name";
}

// A held row of either list gets the window's edit menu, the one the mixer and the cues get,
// over itself: centred on the row, its arrow pointing into the row, nothing of it below.
TEST_F(StackClipboardConsoleTest, ARowsEditMenuStandsOverThatRow)
{
    ASSERT_GE(items().tableView()->numberOfRows(), 2);
    // One entry per held row; a stack's row is expected to offer Copy alone, an item's row Cut as
    // well.
    const struct {
        const char* name;
        StackTableView* list;
        StackEditMenu* menu;
        int row;
        QStringList titles;
    } rows[] = {
        {"stack", stacks().tableView(), stacks().editMenu(), 0, {"Copy"}},
        {"first item", items().tableView(), items().editMenu(), 0, {"Cut", "Copy"}},
        {"second item", items().tableView(), items().editMenu(), 1, {"Cut", "Copy"}},
    };
    for (const auto& entry : rows) {
        SCOPED_TRACE(entry.name);
        QWidget* cell = entry.list->cellForRow(entry.row);
        ASSERT_NE(cell, nullptr);
        // Row and menu are both mapped to the top window, since rectangles can be compared only in
        // the same coordinates.
        const QRect row(cell->mapTo(&top(), QPoint()), cell->size());
        const QPoint at = rowOf(entry.list, entry.row);
        WindowPointer::press(top(), at);
        ASSERT_TRUE(waitUntil([&] { return entry.menu->isMenuVisible(); })) << "a long press opens the menu";
        WindowPointer::release(top(), at);

        // Both lists' menus are expected to appear in this one view of the window, so it is
        // checked besides the list's own menu.
        const EditMenuView* shown = window.editMenuView();
        ASSERT_TRUE(shown->isMenuVisible());
        EXPECT_EQ(shown->titles(), entry.titles);
        const QRect menu(shown->mapTo(&top(), QPoint()), shown->size());
        // One pixel of tolerance, because QRect::center() rounds to whole pixels when a width is
        // even.
        EXPECT_NEAR(menu.center().x(), row.center().x(), 1);
        // bottom() is the last pixel row inside a QRect: a row with top 100 and height 60 ends at
        // 159, so a menu bottom from 100 to 159 passes, while 99 or 160 fails.
        EXPECT_TRUE(row.contains(QPoint(row.center().x(), menu.bottom())))
            << "the arrow at " << menu.bottom() << ", the row from " << row.top() << " to " << row.bottom();
        // Closes the menu so that the next entry does not find this one still open and take it for
        // its own.
        ConsoleSteps::tap(&top(), ConsoleSteps::kOutsideEveryPopover);
        EXPECT_FALSE(shown->isMenuVisible());
    }
}

} // namespace
