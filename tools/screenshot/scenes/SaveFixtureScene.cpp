/*
 * Registers two scenes that share the steps up to the save fixture panel: load a track into the
 * detail view, then open the panel. The second scene goes on to select the manufacturer row, and
 * stops early if the panel has no controller.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "patch/ManufacturersViewSubController.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/uikit/NavigationController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/SaveFixturePresenter.h"
#include "shell/ToolbarMenus.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
// The save fixture panel opened from the track detail toolbar's "Save...".
void openSavePanel(ScreenshotStage& stage)
{
    // Only the first item that is an output track is loaded; items of other types are passed over
    // by the cast.
    for (const TrackItem& item : stage.controller.show().trackItems) {
        if (const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item)) {
            stage.console.patch().trackDetail->loadDetailViewForTrack(track, false);
            break;
        }
    }
    stage.console.menus().saveFixture->openSaveTrackFixture();
}

QWidget* showSavePanel(ScreenshotStage& stage)
{
    openSavePanel(stage);
    return nullptr;
}

// The manufacturer chooser pushed from the panel's Manufacturer row.
QWidget* showManufacturers(ScreenshotStage& stage)
{
    openSavePanel(stage);
    OutputChannelsSaveViewSubController* panel = stage.console.menus().saveFixture->saveFixtureViewController();
    if (!panel)
        return nullptr;
    panel->didSelectRow(0, OutputChannelsSaveViewSubController::kManufacturerRow);
    // The appearance call is made by hand, after the row selection, and without animation.
    panel->manufacturersChooser().viewDidAppear(false);
    return nullptr;
}

const ScreenshotSceneRegistration kSaveFixture(
    {QStringLiteral("save-fixture"), QStringLiteral("Small Dimmer Rig"), showSavePanel});
const ScreenshotSceneRegistration kManufacturers(
    {QStringLiteral("fixture-manufacturers"), QStringLiteral("Small Dimmer Rig"), showManufacturers});
} // namespace
