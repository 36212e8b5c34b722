/*
 * Registers a scene that switches to the stack lists, loads and selects the first stack, gives its
 * first cue a painted picture and then posts the request to edit that item's details. The picture
 * is saved and assigned before the post, so it is in place when the details are asked for. The
 * scene ends early if there is no stack or the stack has no cues.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "cues/CueAssembly.h"
#include "cues/CuePictureFiles.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableViewCell.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/ShowData.h"

#include <QDir>
#include <QPainter>
#include <QRadialGradient>

namespace {
// A blue stage with one follow spot, the first stack item's picture.
QImage followSpot()
{
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 60));
    QPainter painter(&image);
    QRadialGradient spot(QPointF(240, 200), 120);
    spot.setColorAt(0, QColor(255, 250, 230));
    // The outer colour is the background's own blue with zero alpha, so the light fades into the
    // stage without a dark rim.
    spot.setColorAt(1, QColor(10, 20, 60, 0));
    painter.fillRect(image.rect(), spot);
    return image;
}

// The detail of the shown stack's first item: its cue's picture, name, the item's fade and
// hold, and the action of the cue's type.
const ScreenshotSceneRegistration kStackItemDetail(
    {QStringLiteral("stack-item-detail"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.controller.output().changeOutputMode(1);
         stage.window.showStackLists(true);
         MasterPlayViewController& screen = *stage.console.cues().stackPlay.get();
         MultiStackPlayViewController& stacks = screen.multiPlayViewController();
         // The stacks are loaded before one is selected, and the detail controller is asked for
         // its stack only after that.
         stacks.loadTracksInfoAfterFileOpenWithIndex(0);
         stacks.setCurrentSelectedStackIndex(0);
         StackPlayViewController& items = stacks.stackDetailViewController();
         const auto stack = items.playbackStack();
         if (!stack || !stack->cues() || stack->cues()->empty())
             return nullptr;
         const CuePtr cue = stack->cues()->front()->cue();
         const CuePictureFiles pictures(DataHome::standard());
         QDir().mkpath(pictures.imagesFolder());
         const QString name = QStringLiteral("follow-spot.png");
         followSpot().save(QDir(pictures.imagesFolder()).filePath(name));
         // The cue gets the bare file name, not the full path; the folder comes from the picture
         // files object.
         cue->setAssignedPicturePath(name);
         // Hands the same picture over as an image too, along with the cue and the show's cue
         // list.
         pictures.saveImagesFromImage(followSpot(), *cue, false, stage.controller.show().cueScenes);
         // As the row's edit button does.
         NotificationCenter::defaultCenter().post(StackNotificationName::EditCueDetails,
             dynamic_cast<StackTableViewCell*>(items.tableView()->cellForRow(0)));
         return nullptr;
     }});
} // namespace
