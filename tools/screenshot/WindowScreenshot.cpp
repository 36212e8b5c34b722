// Renders the console's main window, offscreen, with a project opened in it:
//     QT_QPA_PLATFORM=offscreen build/release/tools/screenshot/ostrella_screenshot PROJECT PNG
// e.g. PROJECT "resources/Example Projects/Colour and Movers.ostrella", PNG docs/screenshot.png.
// It keeps its settings and files in a temporary folder, never in the user's.
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
    if (qgetenv("OSTRELLA_BUNDLE").isEmpty())
        qputenv("OSTRELLA_BUNDLE", OSTRELLA_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <project.ostrella> <picture.png>\n", argv[0]);
        return 2;
    }

    OstrellaAppDelegate controller;
    MainWindow window;
    window.attach(controller);
    if (!controller.projects().loadItemsFromFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not open %s\n", argv[1]);
        return 1;
    }
    window.show();
    QApplication::processEvents();
    if (!window.window()->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
