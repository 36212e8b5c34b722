/*
 * Registers a scene that opens one track's detail by notification, photographs the window with the
 * type panel open, then asks for the channel type picker and photographs it again. The two
 * pictures are joined on one sheet, and the scene returns a label that holds it instead of null.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/View.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
// Patching the RGB colour changer: its track type panel, and the channel type picker held on
// its green channel. The console shows one popover at a time, so the picture puts the two
// windows side by side.
constexpr int kColourChangerIndex = 1;
constexpr int kGreenOffset = 1;
constexpr int kGap = 16;

// Finds the button by its visible title, compared with the localized word so that the match
// follows the language in use.
void openTrackTypePanel(TrackDetailPresenter& detail)
{
    const QString type = LocalizedStrings::localizedString(QStringLiteral("Type"));
    for (Button* button : detail.trackInfoView()->view()->findChildren<Button*>()) {
        if (button->titleForState(Button::Normal) == type)
            detail.openTrackTypePanel(button);
    }
}

QPixmap grabWindow(ScreenshotStage& stage)
{
    // Lets pending events, such as layout and posted updates, run before the window is grabbed.
    QApplication::processEvents();
    return stage.window.window()->grab();
}

QWidget* sideBySide(QWidget* owner, const QPixmap& left, const QPixmap& right)
{
    // The sheet is as tall as the taller picture. With two pictures 1000 wide it is 2016 wide, and
    // the right one starts at 1016.
    QPixmap sheet(left.width() + kGap + right.width(), std::max(left.height(), right.height()));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + kGap, 0, right);
    painter.end();
    // The Qt::Window flag makes the label a window of its own although it has a parent; the parent
    // still deletes it.
    auto* label = new QLabel(owner, Qt::Window);
    label->setPixmap(sheet);
    label->resize(sheet.size());
    return label;
}

const ScreenshotSceneRegistration kPatch(
    {QStringLiteral("patch"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         NotificationCenter& center = NotificationCenter::defaultCenter();
         const TrackPtr track = stage.controller.show().trackObjectAtIndex(kColourChangerIndex);
         center.post(NotificationName::MixerDoubleTapTrack, track);
         openTrackTypePanel(*stage.console.patch().trackDetail.get());
         const QPixmap typePanel = grabWindow(stage);
         // Green lies one channel after the track's start: a start of 10 gives 11, and a track
         // without a start gives 2.
         center.post(NotificationName::DMXGridChanneltypeChange, track->channelStart().value_or(1) + kGreenOffset);
         const QPixmap picker = grabWindow(stage);
         return sideBySide(stage.window.window(), typePanel, picker);
     }});
} // namespace
