/*
 * Registers a scene that asks for the power editor of the second mixer column by notification,
 * then works the keypad through its own key handler. It does nothing when the mixer has fewer than
 * two columns, and skips the typing when no keypad came up.
 */
#include "../ScreenshotScene.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "mixer/TrackValueEnterView.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"

// The value keypad opened from the second mixer column, a level typed into it.
namespace {
const ScreenshotSceneRegistration kKeypad(
    {QStringLiteral("keypad"), QStringLiteral("Small Dimmer Rig"), [](ScreenshotStage& stage) -> QWidget* {
         const auto& columns = stage.window.mixerView()->detailViews();
         if (columns.size() < 2)
             return nullptr;
         NotificationCenter::defaultCenter().post(
             NotificationName::MixEditTrackPower, static_cast<QObject*>(columns[1]));
         if (TrackValueEnterView* keypad = stage.console.mixer().valueEditor->keypad()) {
             // Clears the value already shown, so that the digits below make up the whole entry,
             // 192.
             while (!keypad->valueLabel()->text().isEmpty())
                 keypad->keypadPressed(TrackValueEnterView::kBackspaceTag);
             for (int digit : {1, 9, 2})
                 keypad->keypadPressed(digit);
         }
         return nullptr;
     }});
} // namespace
