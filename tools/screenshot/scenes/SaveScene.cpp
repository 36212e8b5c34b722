#include "../ScreenshotScene.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"

namespace {
// The save screen over the window, listing the example projects.
QWidget* showProjectSave(ScreenshotStage& stage)
{
    // The picture's home is new: the example projects are put there as a first launch does.
    FirstRunInstaller::copyExampleProjects();
    stage.console.files().documents->presentSaveProject();
    return nullptr;
}

const ScreenshotSceneRegistration kSave({QStringLiteral("save"), QStringLiteral("Colour and Movers"), showProjectSave});
} // namespace
