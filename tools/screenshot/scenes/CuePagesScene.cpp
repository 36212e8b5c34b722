#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "shell/MainWindow.h"

// The main window with the cue pages shown under the mixer.
namespace {
const ScreenshotSceneRegistration kCuePages(
    {QStringLiteral("cue-pages"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.window.showCueButtons();
         return nullptr;
     }});
}
