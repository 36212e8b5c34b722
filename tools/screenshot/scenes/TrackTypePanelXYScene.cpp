/*
 * Registers a scene that picks its track by fixture type instead of by a fixed index, opens the
 * type panel through the button titled "Type", and then scrolls the panel's table. The scroll
 * comes last because it reaches the table through the popover that the button press opens.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "patch/OutputChannelsLayoutTypeViewController.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"

namespace {
// The first X/Y fixture's detail panel with its track type panel open: fine control and the
// X and Y ranges, scrolled past the type choices.
TrackPtr firstXYTrack(ShowData& show)
{
    // Takes the first match in flattened order, so reordering the show's tracks can change which
    // fixture is pictured.
    for (const TrackPtr& track : show.flattenedTracks()) {
        // A track with no fixture type is compared as 0.
        const int type = track->fixtureType().value_or(0);
        if (type == QTXOstrellaOutTrack::XY8Bit || type == QTXOstrellaOutTrack::XY16Bit)
            return track;
    }
    return nullptr;
}

const ScreenshotSceneRegistration kTrackTypePanelXY({QStringLiteral("track-type-panel-xy"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        NotificationCenter::defaultCenter().post(
            NotificationName::MixerDoubleTapTrack, firstXYTrack(stage.controller.show()));
        TrackDetailPresenter& detail = *stage.console.patch().trackDetail.get();
        const QString type = LocalizedStrings::localizedString(QStringLiteral("Type"));
        for (Button* button : detail.trackInfoView()->view()->findChildren<Button*>()) {
            if (button->titleForState(Button::Normal) == type)
                detail.openTrackTypePanel(button);
        }
        // Each step down from popover to navigation to panel to cell yields null if the one before
        // is missing or of another type, and the scroll is then skipped.
        PopoverController* popover = stage.window.popovers().dismissablePopUp();
        auto* navigation = popover ? dynamic_cast<NavigationController*>(popover->contentViewController()) : nullptr;
        auto* panel = navigation
            ? dynamic_cast<OutputChannelsLayoutTypeViewController*>(navigation->topViewController())
            : nullptr;
        // The options start right under the last type row, so no row shows cut at the top.
        const TableViewCell* lastType = panel ? panel->tableView()->cellForRow(0, 2) : nullptr;
        // QRect::bottom() is the last pixel inside the row, hence the added 1: a row at y 88 with
        // height 44 has bottom 131, and the offset becomes 132.
        if (lastType)
            panel->tableView()->setContentOffset(QPoint(0, lastType->geometry().bottom() + 1));
        return nullptr;
    }});
} // namespace
