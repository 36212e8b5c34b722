#include "../ScreenshotScene.h"

#include "shell/MainWindow.h"

namespace {
// The save screen over the window, listing the example projects.
QWidget* showProjectSave(ScreenshotStage& stage)
{
    stage.window.presentSaveProject();
    return nullptr;
}

const ScreenshotSceneRegistration kProjectSave({QStringLiteral("project-save"), QStringLiteral("Colour and Movers"), showProjectSave});
} // namespace
