/*
 * Registers a scene that turns MIDI learn mode on and then posts a request to open the learn
 * popup. The request's control, item and fader type are all taken from the same column, so they
 * describe one fader.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFader.h"

// Learn mode with the learn panel of the first mixer column's fader waiting for a message.
namespace {
const ScreenshotSceneRegistration kMIDILearn(
    {QStringLiteral("midi-learn"), QStringLiteral("Small Dimmer Rig"), [](ScreenshotStage& stage) -> QWidget* {
         stage.controller.midi().learn().enterMIDILearnMode();
         const auto columns = stage.window.mixerView()->detailViews();
         // Calling front() on an empty list is undefined, so a mixer without columns ends the
         // scene here.
         if (columns.empty())
             return nullptr;
         MixerDetailView* column = columns.front();
         NotificationCenter::defaultCenter().post(NotificationName::InputControlLearnPopupShouldOpen,
             MIDILearnRequest{.control = column->slider(),
                 .item = column->representedItem(),
                 .faderType = column->slider()->faderType()});
         return nullptr;
     }});
}
