#include "../ScreenshotScene.h"

#include "shell/MainWindow.h"

namespace {
// The open screen over the window, listing the example projects.
QWidget* showProjectOpen(ScreenshotStage& stage)
{
    stage.window.presentOpenProject();
    return nullptr;
}

const ScreenshotSceneRegistration kProjectOpen({QStringLiteral("project-open"), QStringLiteral("Colour and Movers"), showProjectOpen});
} // namespace
