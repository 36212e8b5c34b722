// Renders the console's main window, offscreen, into pictures for docs/screens/:
//     ostrella_screenshot --list                 names the scenes
//     ostrella_screenshot SCENE PICTURE.png      renders one scene
//     ostrella_screenshot --all FOLDER           renders every scene as FOLDER/<scene>.png
// It keeps its settings and files in a temporary folder, never in the user's.
#include "ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "platform/foundation/Folders.h"
#include "platform/uikit/Animation.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

std::vector<ScreenshotScene>& screenshotScenes()
{
    static std::vector<ScreenshotScene> scenes;
    return scenes;
}

namespace {
QString exampleProjectPath(const QString& name)
{
    return Folders::bundlePath(QStringLiteral("Example Projects/%1.ostrella").arg(name));
}

bool render(const ScreenshotScene& scene, const QString& picture)
{
    OstrellaAppDelegate controller;
    MainWindow window;
    window.attach(controller);
    if (!scene.project.isEmpty() && !controller.projects().loadItemsFromFile(exampleProjectPath(scene.project))) {
        std::fprintf(stderr, "%s: could not open the project %s\n", qPrintable(scene.name), qPrintable(scene.project));
        return false;
    }
    window.show();
    QApplication::processEvents();
    ScreenshotStage stage{controller, window};
    QWidget* subject = scene.prepare(stage);
    QApplication::processEvents();
    if (!subject)
        subject = window.window();
    if (!subject->grab().save(picture)) {
        std::fprintf(stderr, "%s: could not write %s\n", qPrintable(scene.name), qPrintable(picture));
        return false;
    }
    return true;
}

const ScreenshotScene* findScene(const QString& name)
{
    for (const ScreenshotScene& scene : screenshotScenes())
        if (scene.name == name)
            return &scene;
    return nullptr;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s --list | --all FOLDER | SCENE PICTURE.png\n", program);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
    if (qgetenv("OSTRELLA_BUNDLE").isEmpty())
        qputenv("OSTRELLA_BUNDLE", OSTRELLA_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    Animation::setDurationsZero(true);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--list")) {
        for (const ScreenshotScene& scene : screenshotScenes())
            std::printf("%s\n", qPrintable(scene.name));
        return 0;
    }
    if (arguments.size() != 3)
        return usage(argv[0]);
    if (arguments[1] == QLatin1String("--all")) {
        bool allRendered = true;
        for (const ScreenshotScene& scene : screenshotScenes())
            allRendered
                = render(scene, QDir(arguments[2]).filePath(scene.name + QStringLiteral(".png"))) && allRendered;
        return allRendered ? 0 : 1;
    }
    const ScreenshotScene* scene = findScene(arguments[1]);
    if (!scene) {
        std::fprintf(stderr, "no scene named %s\n", argv[1]);
        return usage(argv[0]);
    }
    return render(*scene, arguments[2]) ? 0 : 1;
}
