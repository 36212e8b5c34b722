#include "../ScreenshotScene.h"
#include "shell/MainWindow.h"

namespace {
// The user manual, a PDF shipped with the console, in the document viewer.
QWidget* showDocumentViewer(ScreenshotStage& stage)
{
    stage.window.openUserManual();
    return nullptr;
}

const ScreenshotSceneRegistration kPdfViewer({QStringLiteral("pdf-viewer"), QString(), showDocumentViewer});
} // namespace
