#include "../ScreenshotScene.h"
#include "shell/Console.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainWindow.h"
#include "shell/ToolbarMenus.h"

namespace {
// The master button's main menu over the example show.
const ScreenshotSceneRegistration kMainMenu(
    {QStringLiteral("main-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.console.menus().mainMenu->masterAction();
         return nullptr;
     }});
} // namespace
