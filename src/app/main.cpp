#include "core/ApplicationLifecycle.h"
#include "core/OstrellaAppDelegate.h"
#include "core/TerminationSignalWatcher.h"
#include "platform/foundation/MainThread.h"

#include <QApplication>
#include <QUrl>
#include <QWidget>

namespace {
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// A file named on the command line is the file handed over at launch.
QUrl launchUrl(const QStringList& arguments)
{
    return arguments.size() > 1 ? QUrl::fromLocalFile(arguments[1]) : QUrl();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrella");

    OstrellaAppDelegate controller;
    ApplicationLifecycle& lifecycle = controller.lifecycle();
    // Closing the window, Ctrl-C and SIGTERM all end the same way: resigning active, the
    // background autosave, termination.
    TerminationSignalWatcher terminationSignals([&](int) {
        lifecycle.quit();
        QApplication::quit();
    });
    QObject::connect(&app, &QApplication::aboutToQuit, [&] { lifecycle.quit(); });

    controller.didFinishLaunchingWithOptions(launchUrl(QApplication::arguments()));

    QWidget window;
    window.setWindowTitle("Ostrella");
    window.resize(kWindowWidth, kWindowHeight);
    window.show();

    MainThread::perform([&] { controller.applicationDidBecomeActive(); }, false);
    return app.exec();
}
