#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "app/SystemPasteboard.h"
#include "core/Pasteboard.h"
#include "core/ShowClipboard.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackPlayViewController.h"
#include "cues/StacksPasteableTableView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TableViewCell.h"

#include <QCoreApplication>

#include <algorithm>
#include <gtest/gtest.h>

// Stacks and stack items copied in one project and pasted into another through the desktop's
// clipboard, with the pointer in the real window.
namespace {

class StackClipboardConsoleTest : public ::testing::Test {
protected:
    StackClipboardConsoleTest()
    {
        resetConsoleState();
        controller.clipboard().setPasteboard(&pasteboard);
        launchWithProject(controller, window, QStringLiteral("Small Dimmer Rig"));
        window.showStackLists(true);
        QCoreApplication::processEvents();
    }
    ~StackClipboardConsoleTest() override { controller.clipboard().setPasteboard(nullptr); }

    QWidget& top() { return *window.window(); }
    MultiStackPlayViewController& stacks() { return *window.stackLists(); }
    StackPlayViewController& items() { return stacks().stackDetailViewController(); }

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
        ASSERT_TRUE(waitUntil([&] { return menu->isMenuVisible(); })) << "a long press opens the menu";
        WindowPointer::release(top(), at);
        Button* button = menu->buttonFor(command);
        ASSERT_TRUE(button->isVisible());
        WindowPointer::clickOn(*button);
        QCoreApplication::processEvents();
    }
    QPoint rowOf(StackTableView* list, int row) { return WindowPointer::centreInWindow(*list->cellForRow(row)); }
    QPoint belowRows(StackTableView* list)
    {
        return list->mapTo(&top(), QPoint(list->width() / 2, list->height() - 80));
    }
    bool inCueList(const CuePtr& cue)
    {
        const CueList& cues = controller.show().cueScenes;
        return std::find(cues.begin(), cues.end(), cue) != cues.end();
    }

    const InstantAnimations instantAnimations_;
    SystemPasteboard pasteboard;
    OstrellaAppDelegate controller;
    MainWindow window;
};

TEST_F(StackClipboardConsoleTest, AStackAndAnItemCopiedInOneProjectPasteIntoAnother)
{
    const StackList& show = controller.show().playbackStacks;
    ASSERT_EQ(show.size(), 1u);
    const QString name = show[0]->name().value_or(QString());
    const size_t itemCount = show[0]->cues()->size();

    holdAndChoose(rowOf(stacks().tableView(), 0), stacks().editMenu(), StackEditMenu::Copy);
    EXPECT_TRUE(pasteboard.containsType(PasteboardType::CueStack));

    open(QStringLiteral("Colour and Movers"));
    const size_t before = show.size();
    const size_t cuesBefore = controller.show().cueScenes.size();
    holdAndChoose(belowRows(stacks().tableView()), stacks().editMenu(), StackEditMenu::Paste);
    ASSERT_EQ(show.size(), before + 1);
    const StackPtr pasted = show.back();
    EXPECT_EQ(pasted->name(), name + " copy");
    ASSERT_EQ(pasted->cues()->size(), itemCount);
    EXPECT_EQ(controller.show().cueScenes.size(), cuesBefore + itemCount) << "its cues join the cue list";
    EXPECT_TRUE(std::all_of(
        pasted->cues()->begin(), pasted->cues()->end(), [&](const auto& item) { return inCueList(item->cue()); }));

    // An item of the pasted stack, cut here, pastes into the first project's stack.
    WindowPointer::clickOn(*stacks().tableView()->cellForRow(int(show.size()) - 1));
    ASSERT_EQ(items().playbackStack(), pasted);
    const auto cut = (*pasted->cues())[0];
    holdAndChoose(rowOf(items().tableView(), 0), items().editMenu(), StackEditMenu::Cut);
    EXPECT_EQ(pasted->cues()->size(), itemCount - 1);
    EXPECT_TRUE(pasteboard.containsType(PasteboardType::CueStackItem));

    open(QStringLiteral("Small Dimmer Rig"));
    ASSERT_EQ(items().playbackStack(), show[0]);
    holdAndChoose(belowRows(items().tableView()), items().editMenu(), StackEditMenu::Paste);
    ASSERT_EQ(show[0]->cues()->size(), itemCount + 1);
    const auto item = show[0]->cues()->back();
    EXPECT_EQ(item->cuePlaybackDuration(), cut->cuePlaybackDuration());
    EXPECT_EQ(item->cue()->name(), cut->cue()->name());
    EXPECT_TRUE(inCueList(item->cue())) << "its cue joins the cue list";
}

} // namespace
