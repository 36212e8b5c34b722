/*
 * Registers a scene that paints six pictures, saves them in the standard images folder, and opens
 * that folder from the detail of the show's first cue. The files are written before the folder is
 * opened. The detail is reached by posting a notification, so its controller is fetched only after
 * the post, and the scene stops early if there is no cue or no controller.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "cues/CuePictureFiles.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/NavigationController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

#include <QDir>
#include <QPainter>
#include <QRadialGradient>

// The images folder browser opened from a cue's detail popover, with six stage pictures.
namespace {
QImage spotlight(const QColor& colour, int index)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(12, 12, 16));
    QPainter painter(&image);
    // The light's centre steps through x = 100, 200 and 300 and then repeats: index 4 gives 4 % 3
    // = 1, so 200.
    QRadialGradient light(QPointF(100 + (index % 3) * 100, 150), 160);
    light.setColorAt(0, colour.lighter(150));
    light.setColorAt(1, Qt::transparent);
    painter.fillRect(image.rect(), light);
    return image;
}

const ScreenshotSceneRegistration kImagesBrowser(
    {QStringLiteral("images-browser"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.window.showCueButtons();
         const CuePictureFiles pictures(DataHome::standard());
         // QImage::save does not create missing folders, so the path has to exist first.
         QDir().mkpath(pictures.imagesFolder());
         const QColor colours[] = {Qt::red, Qt::blue, QColor(255, 160, 0), Qt::magenta, Qt::cyan, Qt::green};
         int index = 0;
         for (const QColor& colour : colours) {
             spotlight(colour, index)
                 .save(QDir(pictures.imagesFolder()).filePath(QStringLiteral("look-%1.jpg").arg(index + 1)));
             ++index;
         }
         const CueList& cues = stage.controller.show().cueScenes;
         if (cues.empty())
             return nullptr;
         NotificationCenter::defaultCenter().post(NotificationName::ViewCueSceneDetail, cues.front());
         CueDetailViewController* detail = stage.console.cues().cueDetail->cueDetailViewController();
         if (!detail)
             return nullptr;
         detail->openImagesFolder();
         return nullptr;
     }});
} // namespace
