#include "app/SystemPasteboard.h"
#include "core/ApplicationLifecycle.h"
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectReadAhead.h"
#include "core/ProjectStore.h"
#include "core/TerminationSignalWatcher.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "platform/foundation/DataHomeLock.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/PaintingThreads.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/StartScreenPresenter.h"
#include "show/FirstRunInstaller.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

namespace {
constexpr int kRefusedExitCode = 1;

// A file named on the command line (or opened with the console from the desktop) is the
// file handed over at launch.
QUrl launchUrl(const QStringList& arguments)
{
    return arguments.size() > 1 ? QUrl::fromLocalFile(arguments[1]) : QUrl();
}

// A second console on the same data home would overwrite the first one's autosave and
// settings: it says why it does not start and leaves the files alone.
void refuseToStart(const QString& refusal)
{
    const QString message = QStringLiteral("Ostrella does not start: %1.").arg(refusal);
    Log::warning(message);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Ostrella Is Running"), message);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrella");
    PaintingThreads::startUpFront();
    QString refusal;
    const std::optional<DataHomeLock> homeLock = DataHomeLock::acquire(Folders::dataRoot(), &refusal);
    if (!homeLock) {
        refuseToStart(refusal);
        return kRefusedExitCode;
    }

    // The autosave is decoded while the window is built, on a thread of its own.
    ProjectReadAhead autosaveReadAhead(ProjectStore::autosavePath());
    SystemPasteboard pasteboard;
    OstrellaAppDelegate controller;
    controller.projects().takeAutosaveFrom(autosaveReadAhead);
    controller.clipboard().setPasteboard(&pasteboard);
    ApplicationLifecycle& lifecycle = controller.lifecycle();
    // Closing the window and the termination signals (Ctrl-C, SIGTERM, the terminal's hang-up,
    // SIGQUIT) all end the same way: resigning active, the background autosave, termination.
    TerminationSignalWatcher terminationSignals([&](int) {
        lifecycle.quit();
        QApplication::quit();
    });
    QObject::connect(&app, &QApplication::aboutToQuit, [&] { lifecycle.quit(); });

    // The window is built first, so that launch finds its screens registered.
    Console console;
    console.attach(controller);
    // Launch records the installed version, so a first launch is told before it.
    const bool firstLaunch = !UserDefaults::standard().stringForKey(FirstRunInstaller::kCurrentVersionKey);
    StartScreenPresenter startScreen(*console.window().window(), *console.files().documents);
    const QUrl handedOver = launchUrl(QApplication::arguments());
    if (controller.lifecycle().didFinishLaunching(handedOver))
        controller.handleOpenURL(handedOver);
    console.show();
    if (firstLaunch)
        startScreen.show();

    MainThread::perform([&] { controller.lifecycle().didBecomeActive(); }, false);
    return app.exec();
}
