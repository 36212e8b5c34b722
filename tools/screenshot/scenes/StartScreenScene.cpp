#include "../ScreenshotScene.h"
#include "files/FileAssembly.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/StartScreenPresenter.h"
#include "show/FirstRunInstaller.h"

namespace {
// The start screen of a first launch, offering the example projects.
const ScreenshotSceneRegistration kStartScreen(
    {QStringLiteral("start-screen"), QString(), [](ScreenshotStage& stage) -> QWidget* {
         // The picture's home is new: the example projects are put there as a first launch does.
         FirstRunInstaller::copyExampleProjects();
         static StartScreenPresenter start(*stage.window.window(), *stage.console.files().documents.get());
         start.show();
         return nullptr;
     }});
} // namespace
