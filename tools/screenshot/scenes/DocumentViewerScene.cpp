#include "../ScreenshotScene.h"

#include "shell/MainWindow.h"

namespace {
// The user manual, shipped with the console, in the document viewer.
QWidget* showDocumentViewer(ScreenshotStage& stage)
{
    stage.window.openUserManual();
    return nullptr;
}

const ScreenshotSceneRegistration kDocumentViewer({QStringLiteral("document-viewer"), QString(), showDocumentViewer});
} // namespace
