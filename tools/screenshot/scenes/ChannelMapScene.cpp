#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "patch/OutputChannelsViewSubController.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "widgets/PopoverHost.h"

namespace {
bool isColourChanger(const TrackPtr& track)
{
    return track && track->fixtureType() == QTXOstrellaOutTrack::ColorChanger;
}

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

// The channel map page of the project's first colour changer, in a popover of its own.
QWidget* showChannelMap(ScreenshotStage& stage)
{
    auto page = std::make_shared<OutputChannelsViewSubController>(stage.window);
    page->setRepresentedObject(firstColourTrack(stage.controller.show().trackItems));
    auto stack = std::make_shared<NavigationController>(page);
    const QSize size(
        OutputChannelsViewSubController::kSize.width(), OutputChannelsViewSubController::kSize.height() + 44);
    stage.window.popovers().present(
        stack, size, QRect(500, 0, 40, 44), stage.window.masterToolbar(), PopoverController::ArrowUp);
    return nullptr;
}

const ScreenshotSceneRegistration kChannelMap(
    {QStringLiteral("channel-map"), QStringLiteral("Colour and Movers"), showChannelMap});
} // namespace
