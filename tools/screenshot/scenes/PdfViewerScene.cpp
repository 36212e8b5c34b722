#include "../ScreenshotScene.h"
#include "files/DocumentViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ScrollView.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {
constexpr qint64 kPatienceMs = 20000;

// Whether every page in view has its picture: they are drawn on a thread of their own.
bool pagesInViewDrawn(const DocumentViewController& viewer)
{
    const QRect visible(viewer.webView()->contentOffset(), viewer.webView()->size());
    for (int page = 0; page < viewer.pageCount(); ++page) {
        if (viewer.pageFrames()[size_t(page)].intersects(visible) && !viewer.drawnPages().count(page))
            return false;
    }
    return true;
}

// The user manual, a PDF shipped with the console, in the document viewer.
QWidget* showDocumentViewer(ScreenshotStage& stage)
{
    stage.console.files().documents->openUserManual();
    NavigationController* navigation = stage.console.files().documents->presented();
    const auto* viewer = navigation ? dynamic_cast<DocumentViewController*>(navigation->topViewController()) : nullptr;
    QElapsedTimer waited;
    waited.start();
    while (viewer && !pagesInViewDrawn(*viewer) && waited.elapsed() < kPatienceMs) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return nullptr;
}

const ScreenshotSceneRegistration kPdfViewer({QStringLiteral("pdf-viewer"), QString(), showDocumentViewer});
} // namespace
