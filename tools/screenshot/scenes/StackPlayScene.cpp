#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackPlayViewController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

namespace {
// The stack playback screen in stacks mode: the project's stack shown with its second item
// current and its hold running, playback shown as running in the all-stacks loop mode.
const ScreenshotSceneRegistration kStackPlay(
    {QStringLiteral("stack-play"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.controller.output().changeOutputMode(1);
         stage.window.showStackLists(true);
         MasterPlayViewController& screen = *stage.console.cues().stackPlay.get();
         screen.setLoopMode(4);
         screen.setCurrentLoopMode();
         MultiStackPlayViewController& stacks = screen.multiPlayViewController();
         stacks.loadTracksInfoAfterFileOpenWithIndex(0);
         stacks.setCurrentSelectedStackIndex(0);
         StackPlayViewController& items = stacks.stackDetailViewController();
         items.setSelectedCueIndex(1);
         items.showSelectionViewAnimated(false);
         items.showCueProgress();
         items.updateCurrentCueProgress(0.6f);
         screen.activatePlay();
         return nullptr;
     }});
} // namespace
