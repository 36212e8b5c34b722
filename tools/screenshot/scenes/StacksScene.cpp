#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "cues/CueScreens.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackPlayViewController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

namespace {
// The stack lists in stacks mode: the project's stack and a pasted copy, the second item
// current with its hold running, and playback shown as running.
const ScreenshotSceneRegistration kStacks(
    {QStringLiteral("stacks"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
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
     }});
} // namespace
