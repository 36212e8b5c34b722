#include "../ScreenshotScene.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/ShellScreens.h"

namespace {
// The Add button's menu over the example show.
const ScreenshotSceneRegistration kAddMenu(
    {QStringLiteral("add-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.console.shell().addMenu->masterAddAction();
         return nullptr;
     }});
} // namespace
