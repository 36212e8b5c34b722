#include "../ScreenshotScene.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainWindow.h"

namespace {
// The master button's main menu over the example show.
const ScreenshotSceneRegistration kMainMenu(
    {QStringLiteral("main-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.window.mainMenu()->masterAction();
         return nullptr;
     }});
} // namespace
