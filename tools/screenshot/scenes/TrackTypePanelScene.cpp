/*
 * Registers a scene that posts a double-tap for one track, then looks through the buttons of the
 * track info view for the one that opens the type panel. The button is found by its visible title,
 * so the detail presenter's view must exist before the search starts.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

namespace {
// The RGB colour changer's detail panel with its track type panel open.
constexpr int kColourChangerIndex = 0;

const ScreenshotSceneRegistration kTrackTypePanel(
    {QStringLiteral("track-type-panel"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         NotificationCenter::defaultCenter().post(
             NotificationName::MixerDoubleTapTrack, stage.controller.show().trackObjectAtIndex(kColourChangerIndex));
         TrackDetailPresenter& detail = *stage.console.patch().trackDetail.get();
         const QString type = LocalizedStrings::localizedString(QStringLiteral("Type"));
         // The search covers nested children too, and both sides use the localised title, so it
         // doesn't depend on the language.
         for (Button* button : detail.trackInfoView()->view()->findChildren<Button*>()) {
             if (button->titleForState(Button::Normal) == type)
                 detail.openTrackTypePanel(button);
         }
         return nullptr;
     }});
} // namespace
