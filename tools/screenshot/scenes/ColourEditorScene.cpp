/*
 * Finds the first colour changer among the mixer columns and asks for its colour chooser by
 * notification, not by a direct call.
 */
#include "../ScreenshotScene.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

// The colour chooser opened on the end colour of the first colour track's mixer column.
namespace {
const ScreenshotSceneRegistration kColourEditor(
    {QStringLiteral("colour-editor"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         for (MixerDetailView* column : stage.window.mixerView()->detailViews()) {
             if (column->representedItem()->fixtureType() == QTXOstrellaOutTrack::ColorChanger) {
                 // The cast makes the notification carry a plain QObject pointer instead of a
                 // MixerDetailView pointer.
                 NotificationCenter::defaultCenter().post(
                     NotificationName::OpenEndColorPicker, static_cast<QObject*>(column));
                 // Without this, each further colour changer would post a request of its own.
                 break;
             }
         }
         return nullptr;
     }});
} // namespace
