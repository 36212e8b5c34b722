/*
 * Opens the file transfer sheet over a visible top-level window and then toggles its connection.
 */
#include "../ScreenshotScene.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "files/HTTPFileServerViewController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

#include <QApplication>

namespace {
// The "File Transfer" sheet over the window with the server running.
QWidget* showFileTransfer(ScreenshotStage& stage)
{
    FileTransferPanel* panel = stage.console.files().fileTransfer.get();
    // The fallback if no top-level widget is visible; value(0) gives null on an empty list instead
    // of failing.
    QWidget* window = QApplication::topLevelWidgets().value(0);
    // There is no break, so the last visible widget in the list wins.
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->isVisible())
            window = candidate;
    }
    panel->showFileTransfer(window);
    panel->screen()->toggleConnection();
    return nullptr;
}

const ScreenshotSceneRegistration kFileTransfer({QStringLiteral("file-transfer"), QString(), showFileTransfer});
} // namespace
