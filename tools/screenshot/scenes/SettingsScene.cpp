#include "../ScreenshotScene.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"

// The settings screen as the main menu opens it, in its popover over the window.
namespace {
const ScreenshotSceneRegistration kSettings(
    {QStringLiteral("settings"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         StatusPopovers& popovers = *stage.console.menus().statusPopovers;
         popovers.showPrefs(popovers.statusButton()->geometry(), stage.window.masterToolbar());
         return nullptr;
     }});
}
