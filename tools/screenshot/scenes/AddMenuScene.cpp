#include "../ScreenshotScene.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/ToolbarMenus.h"

namespace {
// The Add button's menu over the example show.
const ScreenshotSceneRegistration kAddMenu(
    {QStringLiteral("add-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.console.menus().addMenu->masterAddAction();
         return nullptr;
     }});
} // namespace
