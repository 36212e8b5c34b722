#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"

// The main window with the cue pages shown under the mixer.
namespace {
const ScreenshotSceneRegistration kCuePages(
    {QStringLiteral("cue-pages"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         MasterControlViewController& controls = stage.window.controlsMasterView();
         controls.toggleBottom(true, false);
         controls.forceInterfaceOrientation();
         return nullptr;
     }});
}
