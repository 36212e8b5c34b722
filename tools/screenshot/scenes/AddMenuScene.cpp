#include "../ScreenshotScene.h"
#include "shell/AddMenuPresenter.h"
#include "shell/MainWindow.h"

namespace {
// The Add button's menu over the example show.
const ScreenshotSceneRegistration kAddMenu(
    {QStringLiteral("add-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.window.addMenu()->masterAddAction();
         return nullptr;
     }});
} // namespace
