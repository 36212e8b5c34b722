/*
 * Opens a save panel for a fixture preset built from the shown track or the selected group. Both
 * entry points take the same path: a popover that is showing is closed and the tap ends there;
 * otherwise the item is looked up, turned into a preset and passed to present(), which builds the
 * panel and its navigation stack. The presenter holds those two until the popover's dismissal
 * callback runs.
 */
#include "shell/SaveFixturePresenter.h"

#include "core/ControllerState.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "screens/Screens.h"
#include "screens/TrackDetailScreen.h"
#include "shell/GroupToolbar.h"
#include "shell/MasterToolbar.h"
#include "show/FixturePresetBuilder.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "widgets/PopoverHost.h"

#include <QTimer>

SaveFixturePresenter::SaveFixturePresenter(ToolbarPopovers window, const ControllerState& state, const Screens& screens)
    : window_(window)
    , state_(state)
    , screens_(screens)
{
    BarButtonItem* trackButton = window.toolbar.saveTrackButton();
    // The button is the connection's context, so the connection ends with the button and not with
    // this presenter, which has to outlive any tap.
    QObject::connect(trackButton, &BarButtonItem::triggered, trackButton, [this] { openSaveTrackFixture(); });
    BarButtonItem* groupButton = window.groupToolbar.saveButton();
    QObject::connect(groupButton, &BarButtonItem::triggered, groupButton, [this] { saveGroupAsFixture(); });
}

SaveFixturePresenter::~SaveFixturePresenter() = default;

bool SaveFixturePresenter::closeShownPopover()
{
    PopoverHost& popovers = window_.popovers;
    if (!popovers.isPopoverVisible())
        return true;
    popovers.dismiss(true);
    return false;
}

void SaveFixturePresenter::openSaveTrackFixture()
{
    if (!closeShownPopover())
        return;
    const TrackPtr track = screens_.trackDetail->representedItem();
    if (!track)
        return;
    // A track without a name proposes an empty one.
    present(FixturePresetBuilder::fromTrack(*track), track->name().value_or(QString()), window_.toolbar,
        window_.toolbar.saveTrackButton());
}

void SaveFixturePresenter::saveGroupAsFixture()
{
    if (!closeShownPopover())
        return;
    // Read at the tap, so the preset follows the selection of that moment.
    const GroupPtr group = state_.selection.currentSelectedGroup;
    if (!group)
        return;
    present(FixturePresetBuilder::fromGroup(*group), group->name().value_or(QString()), window_.groupToolbar,
        window_.groupToolbar.saveButton());
}

void SaveFixturePresenter::present(
    std::shared_ptr<KVDMXFixturePreset> preset, const QString& proposedName, Toolbar& toolbar, BarButtonItem* button)
{
    panel_ = std::make_shared<OutputChannelsSaveViewSubController>();
    panel_->setTitle(LocalizedStrings::localizedString(QStringLiteral("Save Fixture")));
    panel_->setFixture(std::move(preset));
    panel_->setFixtureName(proposedName);
    saveFixtureNavController_ = std::make_shared<NavigationController>(panel_);
    QWidget* anchor = toolbar.viewForItem(button);
    // Without a view for the button, the arrow points at a strip one pixel wide in the middle of
    // the toolbar: x = 512 for a width of 1024.
    const QRect anchorFrame = anchor ? anchor->geometry() : QRect(toolbar.width() / 2, 0, 1, toolbar.height());
    // The callback moves both pointers out, so saveFixtureViewController() returns null once it
    // has run.
    window_.popovers.present(
        saveFixtureNavController_, kPopoverSize, anchorFrame, &toolbar, PopoverController::ArrowUp, [this] {
            // A save closes the popover from inside the panel: the panel goes on a later pass.
            QTimer::singleShot(0, [panel = std::move(panel_), stack = std::move(saveFixtureNavController_)] {});
        });
}
