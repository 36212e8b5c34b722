#include "../ScreenshotScene.h"

#include "shell/MainWindow.h"
#include "shell/StartScreenPresenter.h"

namespace {
// The start screen of a first launch, offering the example projects.
const ScreenshotSceneRegistration kStartScreen({QStringLiteral("start-screen"), QString(), [](ScreenshotStage& stage) -> QWidget* {
    static StartScreenPresenter start(stage.window);
    start.show();
    return nullptr;
}});
} // namespace
