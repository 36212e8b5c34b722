#include "../ScreenshotScene.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"

namespace {
// The open screen over the window, listing the example projects.
QWidget* showProjectOpen(ScreenshotStage& stage)
{
    // The picture's home is new: the example projects are put there as a first launch does.
    FirstRunInstaller::copyExampleProjects();
    stage.console.files().documents->presentOpenProject();
    return nullptr;
}

const ScreenshotSceneRegistration kOpen({QStringLiteral("open"), QStringLiteral("Colour and Movers"), showProjectOpen});
} // namespace
