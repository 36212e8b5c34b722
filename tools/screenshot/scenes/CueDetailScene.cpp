/*
 * Registers two scenes that share one preparation: paint a picture, give it to the first cue, then
 * ask for that cue's detail popover by notification. The second scene goes one step further and
 * starts the picture assignment from the open popover. With no cues in the show, both leave the
 * popover closed.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "cues/CuePictureFiles.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowData.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

// The detail popover of the first cue, which shows a picture of a warm stage wash; and the same
// popover asking where a new picture comes from.
namespace {
QImage stageWash()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(40, 10, 60));
    sky.setColorAt(1, QColor(230, 120, 40));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int beam = 0; beam < 4; ++beam) {
        painter.setBrush(QColor(255, 220, 150, 90));
        // The beams start at x = 80, 240, 400 and 560 and widen to 70 either side, so the first
        // ends at 10 to 150 and the second at 170 to 310, leaving gaps of 20.
        const int x = 80 + beam * 160;
        painter.drawPolygon(QPolygon({QPoint(x, 0), QPoint(x - 70, 480), QPoint(x + 70, 480)}));
    }
    // Painted last, so the dark floor covers the feet of the beams.
    painter.setBrush(QColor(20, 20, 24));
    painter.drawRect(0, 420, 640, 60);
    return image;
}

CueDetailViewController* openFirstCueDetail(ScreenshotStage& stage)
{
    stage.window.showCueButtons();
    const CueList& cues = stage.controller.show().cueScenes;
    if (cues.empty())
        return nullptr;
    const CuePictureFiles pictures(DataHome::standard());
    // Saving an image does not create missing folders, so this has to come first.
    QDir().mkpath(pictures.imagesFolder());
    const QString name = QStringLiteral("stage-wash.png");
    stageWash().save(QDir(pictures.imagesFolder()).filePath(name));
    // The cue is given the bare file name, while the file itself lies in the images folder.
    cues.front()->setAssignedPicturePath(name);
    pictures.saveImagesFromImage(stageWash(), *cues.front(), false, cues);
    // Posted only after the picture is in place, so the popover can show it from the start.
    NotificationCenter::defaultCenter().post(NotificationName::ViewCueSceneDetail, cues.front());
    return stage.console.cues().cueDetail->cueDetailViewController();
}

const ScreenshotSceneRegistration kCueDetail(
    {QStringLiteral("cue-detail"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         openFirstCueDetail(stage);
         return nullptr;
     }});

const ScreenshotSceneRegistration kPictureSources({QStringLiteral("cue-picture-sources"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        // Null when the show has no cues.
        if (CueDetailViewController* detail = openFirstCueDetail(stage))
            detail->assignPicture();
        return nullptr;
    }});
} // namespace
