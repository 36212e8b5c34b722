/*
 * Registers a scene that has the documents presenter offer a handed-over project, with three empty
 * callbacks, and then keeps the event loop turning for 700 ms before it returns.
 */
#include "../ScreenshotScene.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"

#include <QApplication>
#include <QElapsedTimer>

// The panel about a project another application handed over, offered a moment after it came.
namespace {
constexpr int kPanelDelayMilliseconds = 700;

const ScreenshotSceneRegistration kHandedOverFile(
    {QStringLiteral("handed-over-file"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         const auto nothing = [] {};
         stage.console.files().documents->presentExternalFilePanel(
             HandedOverFile{HandedOverFile::Kind::Project,
                 FirstRunInstaller::projectsFolder() + QStringLiteral("/Colour and Movers-1.ostrella")},
             {nothing, nothing, nothing});
         QElapsedTimer waited;
         waited.start();
         // The panel appears only once its delay has run on the event loop, so a plain sleep would
         // leave it unshown.
         while (waited.elapsed() < kPanelDelayMilliseconds)
             QApplication::processEvents(QEventLoop::AllEvents, 20);
         return nullptr;
     }});
} // namespace
