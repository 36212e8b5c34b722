// Renders the console's main window, offscreen, into pictures for docs/screens/:
//     ostrella_screenshot --list                 names the scenes
//     ostrella_screenshot SCENE PICTURE.png      renders one scene
//     ostrella_screenshot --all FOLDER           renders every scene as FOLDER/<scene>.png
//     ostrella_screenshot --audit                fails if a scene has a control the pointer
//                                                cannot reach (see ControlHitAudit)
//     ostrella_screenshot --manual MANUAL.html   fails if the manual names a control that no
//                                                scene shows (see ManualControlTitles)
// It keeps its settings and files in a temporary folder, never in the user's, and empties it
// before each scene so that a scene looks the same alone as among all the others.
#include "ControlHitAudit.h"
#include "ManualControlTitles.h"
#include "ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "core/SettingsDefaults.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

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

void startFromEmptyHome()
{
    QDir home(qEnvironmentVariable("OSTRELLA_HOME"));
    home.removeRecursively();
    home.mkpath(QStringLiteral("."));
    UserDefaults::resetStandardForTesting();
    SettingsDefaults::registerInStandardStore();
}

// Opens the scene's project in a fresh window, prepares the scene and hands the window and the
// widget to picture (the whole window unless the scene names one) to `use`.
bool stage(const ScreenshotScene& scene, const std::function<bool(QWidget& window, QWidget& subject)>& use)
{
    startFromEmptyHome();
    OstrellaAppDelegate controller;
    Console console;
    MainWindow& window = console.window();
    console.attach(controller);
    if (!scene.project.isEmpty() && !controller.projects().loadItemsFromFile(exampleProjectPath(scene.project))) {
        std::fprintf(stderr, "%s: could not open the project %s\n", qPrintable(scene.name), qPrintable(scene.project));
        return false;
    }
    console.show();
    QApplication::processEvents();
    ScreenshotStage stage{controller, console, window};
    QWidget* subject = scene.prepare(stage);
    QApplication::processEvents();
    return use(*window.window(), subject ? *subject : *window.window());
}

bool render(const ScreenshotScene& scene, const QString& picture)
{
    return stage(scene, [&](QWidget&, QWidget& subject) {
        if (subject.grab().save(picture))
            return true;
        std::fprintf(stderr, "%s: could not write %s\n", qPrintable(scene.name), qPrintable(picture));
        return false;
    });
}

bool audit(const ScreenshotScene& scene)
{
    return stage(scene, [&](QWidget& window, QWidget&) {
        const std::vector<ControlHitAudit::CoveredControl> covered = ControlHitAudit::coveredControls(window);
        for (const ControlHitAudit::CoveredControl& control : covered)
            std::fprintf(stderr, "%s: %s at (%d,%d) is covered by %s\n", qPrintable(scene.name),
                qPrintable(control.control), control.centre.x(), control.centre.y(), qPrintable(control.coveredBy));
        return covered.empty();
    });
}

bool auditAll()
{
    bool allReachable = true;
    for (const ScreenshotScene& scene : screenshotScenes())
        allReachable = audit(scene) && allReachable;
    return allReachable;
}

bool manualNamesShownControls(const QString& manualPath)
{
    QFile manual(manualPath);
    if (!manual.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(manualPath));
        return false;
    }
    const QStringList named = ManualControlTitles::namedIn(QString::fromUtf8(manual.readAll()));
    QSet<QString> shown;
    for (const ScreenshotScene& scene : screenshotScenes())
        stage(scene, [&shown](QWidget& window, QWidget&) {
            ManualControlTitles::collectShown(window, shown);
            return true;
        });
    bool allShown = !named.isEmpty();
    for (const QString& title : named) {
        if (shown.contains(title))
            continue;
        std::fprintf(stderr, "the manual names \"%s\", which no scene shows\n", qPrintable(title));
        allShown = false;
    }
    return allShown;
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
    std::fprintf(
        stderr, "usage: %s --list | --audit | --manual MANUAL.html | --all FOLDER | SCENE PICTURE.png\n", program);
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
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--audit"))
        return auditAll() ? 0 : 1;
    if (arguments.size() != 3)
        return usage(argv[0]);
    if (arguments[1] == QLatin1String("--manual"))
        return manualNamesShownControls(arguments[2]) ? 0 : 1;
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
