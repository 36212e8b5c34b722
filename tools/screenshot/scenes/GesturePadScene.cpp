/*
 * Selects a cue, opens the gesture pad and puts a command name on it.
 */
#include "../ScreenshotScene.h"
#include "core/GestureCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "shell/Console.h"
#include "shell/GesturePadPresenter.h"
#include "shell/MainWindow.h"
#include "shell/ToolbarMenus.h"
#include "show/ShowData.h"

namespace {
// The full-screen gesture pad on the example show's first cue, just after a swipe.
const ScreenshotSceneRegistration kGesturePad(
    {QStringLiteral("gesture-pad"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         ShowData& show = stage.controller.show();
         // An empty show leaves the selection as it was, and the pad still opens.
         if (!show.cueScenes.empty())
             stage.controller.state().selection.selectedCue = show.cueScenes.front();
         stage.console.menus().gesturePad->gesturePanelOpen();
         // The name is set directly; no swipe is sent to the pad.
         stage.console.menus().gesturePad->setGestureCommandName(GestureCommands::kNextCue);
         return nullptr;
     }});
} // namespace
