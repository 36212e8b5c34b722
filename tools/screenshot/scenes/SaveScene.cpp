#include "../ScreenshotScene.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"

namespace {
// The save screen over the window, listing the example projects.
QWidget* showProjectSave(ScreenshotStage& stage)
{
    // The picture's home is new: the example projects are put there as a first launch does.
    FirstRunInstaller::copyExampleProjects();
    stage.window.presentSaveProject();
    return nullptr;
}

const ScreenshotSceneRegistration kSave({QStringLiteral("save"), QStringLiteral("Colour and Movers"), showProjectSave});
} // namespace
