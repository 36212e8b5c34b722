#include "../ScreenshotScene.h"
#include "core/CoverFlowCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CuePictureFiles.h"
#include "platform/foundation/DataHome.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowData.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr QSize kPictureSize(640, 480);
// Each cue's picture is lit in the colour its name gives, so the captions match what they show.
const std::pair<const char*, QColor> kNameColours[]
    = {{"Red", QColor(210, 40, 40)}, {"Blue", QColor(40, 80, 220)}, {"Centre", QColor(230, 170, 60)}};
const QColor kOtherColour(170, 90, 210);

QColor colourOfName(const QString& name)
{
    for (const auto& [word, colour] : kNameColours) {
        if (name.contains(QLatin1String(word)))
            return colour;
    }
    return kOtherColour;
}

// A stage wash: the colour fading into the dark towards the floor, with a bright pool of light.
QImage stagePicture(const QColor& colour)
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient wash(0, 0, 0, kPictureSize.height());
    wash.setColorAt(0, colour.lighter(130));
    wash.setColorAt(1, colour.darker(400));
    painter.fillRect(picture.rect(), wash);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QRect(160, 300, 320, 110));
    return picture;
}

// Cover-flow mode over the whole window, every cue showing a picture of its own.
const ScreenshotSceneRegistration kCoverFlow({QStringLiteral("cover-flow"), QStringLiteral("Colour and Movers"),
    [](ScreenshotStage& stage) -> QWidget* {
        const CuePictureFiles pictures(DataHome::standard());
        const CueList& cues = stage.controller.show().cueScenes;
        for (const CuePtr& cue : cues)
            pictures.saveImagesFromImage(stagePicture(colourOfName(cue->name().value_or(QString()))), *cue, true, cues);
        stage.controller.coverFlow().enterFlowCoverMode();
        return nullptr;
    }});
} // namespace
