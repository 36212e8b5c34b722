/*
 * Builds a picture of one track's channel map without going through the console's own way of
 * opening it. The scene searches the show for a colour changer, gives that track to a new page,
 * and wraps the page in a navigation stack. The stack is then presented from the mixer column that
 * stands for the same track.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "patch/OutputChannelsViewSubController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/MainWindow.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "widgets/PopoverHost.h"

namespace {
// Accepts null, so the result of a failed cast can be passed straight in.
bool isColourChanger(const TrackPtr& track)
{
    return track && track->fixtureType() == QTXOstrellaOutTrack::ColorChanger;
}

// Searches in show order and one level into groups, so a match inside an early group wins over a
// later ungrouped track.
TrackPtr firstColourTrack(const TrackItemList& items)
{
    for (const TrackItem& item : items) {
        if (const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item); isColourChanger(track))
            return track;
        if (const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item)) {
            for (const TrackPtr& track : *group->tracks()) {
                if (isColourChanger(track))
                    return track;
            }
        }
    }
    return nullptr;
}

// The channel map page of the project's first colour changer, in a popover of its own that
// points at the track's mixer column.
QWidget* showChannelMap(ScreenshotStage& stage)
{
    const TrackPtr track = firstColourTrack(stage.controller.show().trackItems);
    auto page = std::make_shared<OutputChannelsViewSubController>(*stage.controller.screens().alerts);
    page->setRepresentedObject(track);
    auto stack = std::make_shared<NavigationController>(page);
    const QSize size(
        OutputChannelsViewSubController::kSize.width(), OutputChannelsViewSubController::kSize.height() + 44);
    for (MixerDetailView* column : stage.window.mixerView()->detailViews()) {
        // Compares pointers, not names, so two tracks with the same name are not confused. If no
        // column holds the track, no popover opens.
        if (column->representedItem() == track)
            stage.window.popovers().present(
                stack, size, column->topMixerButton()->geometry(), column, PopoverController::ArrowUp);
    }
    return nullptr;
}

const ScreenshotSceneRegistration kChannelMap(
    {QStringLiteral("channel-map"), QStringLiteral("Colour and Movers"), showChannelMap});
} // namespace
