#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

namespace {
// The stack lists in stacks mode: the project's stack and a pasted copy, the second item
// current with its hold running, and playback shown as running.
QWidget* showStacks(ScreenshotStage& stage)
{
    stage.controller.output().changeOutputMode(1);
    stage.window.showStackLists(true);
    MultiStackPlayViewController& stacks = *(&stage.console.cues().stackPlay->multiPlayViewController());
    stacks.editor().copyStack(stacks.editor().stackAt(0));
    stacks.paste();
    stacks.addAction();
    stacks.loadTracksInfoAfterFileOpenWithIndex(0);
    stacks.setCurrentSelectedStackIndex(0);
    StackPlayViewController& items = stacks.stackDetailViewController();
    items.setSelectedCueIndex(1);
    items.showSelectionViewAnimated(false);
    items.showCueProgress();
    items.updateCurrentCueProgress(0.35f);
    stacks.togglePlayIconAnimation(true);
    return nullptr;
}

// The same, with the first item held: its edit menu over its row.
QWidget* showItemEditMenu(ScreenshotStage& stage)
{
    showStacks(stage);
    StackPlayViewController& items
        = (&stage.console.cues().stackPlay->multiPlayViewController())->stackDetailViewController();
    NotificationCenter::defaultCenter().post(StackNotificationName::LaunchMenuControllerFromStacksTableView,
        dynamic_cast<StackTableViewCell*>(items.tableView()->cellForRow(0)));
    return nullptr;
}

const ScreenshotSceneRegistration kStacks({QStringLiteral("stacks"), QStringLiteral("Colour and Movers"), showStacks});
const ScreenshotSceneRegistration kStackEditMenu(
    {QStringLiteral("stack-edit-menu"), QStringLiteral("Colour and Movers"), showItemEditMenu});
} // namespace
