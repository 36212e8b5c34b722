/*
 * Opens a name field under one of the two title buttons and, on Return, writes the name to the
 * track or group and to the title. The pointer that holds the popover's screen, track or group,
 * decides which of the two is renamed. Both the popover's closing callback and closePopover clear
 * these pointers, so they are set only while a rename is under way.
 */
#include "shell/RenamePopover.h"

#include "core/ControllerState.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "remote/TrackDetailTitle.h"
#include "screens/AlertScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/Screens.h"
#include "screens/TrackDetailScreen.h"
#include "shell/GroupToolbar.h"
#include "shell/MasterToolbar.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"
#include "widgets/PopUpTextFieldViewController.h"
#include "widgets/PopoverHost.h"

namespace {
QString text(QLatin1String key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

RenamePopover::RenamePopover(ToolbarPopovers window, ShowData& show, ControllerState& state, const Screens& screens)
    : window_(window)
    , show_(show)
    , state_(state)
    , screens_(screens)
{
}

RenamePopover::~RenamePopover() = default;

void RenamePopover::openTrackNameEditPopUp(Button* sender)
{
    // False for a null sender as well, which the next check turns away before its geometry is
    // read.
    const bool group = sender && sender == window_.groupToolbar.groupTitleButton();
    if (!sender || (!group && sender != window_.toolbar.trackTitleButton()))
        return;
    auto screen = std::make_shared<PopUpTextFieldViewController>();
    (group ? groupTextFieldPopUp_ : trackTextFieldPopUp_) = screen;
    screen->view();
    window_.popovers.present(screen, screen->contentSizeForViewInPopover(), sender->geometry(), sender->parentWidget(),
        PopoverController::ArrowUp, [this, shown = screen.get()] {
            // `shown` is only compared, never dereferenced, so the callback need not keep the
            // screen alive. The comparison also protects a newer screen stored in the same pointer
            // from the closing of an older one.
            if (trackTextFieldPopUp_.get() == shown)
                trackTextFieldPopUp_.reset();
            if (groupTextFieldPopUp_.get() == shown)
                groupTextFieldPopUp_.reset();
        });
    screen->nameField()->setDelegate(this);
    screen->nameField()->becomeFirstResponder();
}

bool RenamePopover::textFieldShouldReturn(TextField* field)
{
    // The field is recognised by identity. Each pointer is tested first, since the popover of the
    // other kind may not exist.
    if (trackTextFieldPopUp_ && field == trackTextFieldPopUp_->nameField())
        return renameTrack(field);
    if (groupTextFieldPopUp_ && field == groupTextFieldPopUp_->nameField())
        return renameGroup(field);
    return true;
}

// While a cue is edited the title names it too.
bool RenamePopover::renameTrack(TextField* field)
{
    // Read on Return rather than on opening, so the name goes to the track the panel shows at that
    // moment.
    const TrackPtr track = screens_.trackDetail->representedItem();
    if (field->text().isEmpty()) {
        refuseEmptyName(field, track ? track->name().value_or(QString()) : QString());
        return false;
    }
    const QString name = field->text();
    // Without a track the title still takes the name, but no change of the show is announced.
    if (track) {
        track->setName(name);
        NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
    }
    // Through the window's own title, which leaving MIDI learn mode restores.
    screens_.mainWindow->setTrackTitle(TrackDetailTitle::forItem(name, false, show_.lastSelectedEditableCue));
    closePopover();
    return true;
}

bool RenamePopover::renameGroup(TextField* field)
{
    const GroupPtr group = state_.selection.currentSelectedGroup;
    if (field->text().isEmpty()) {
        refuseEmptyName(field, group ? group->name().value_or(QString()) : QString());
        return false;
    }
    if (group) {
        group->setName(field->text());
        NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
    }
    // The field is read before closePopover lets go of the screen it belongs to.
    window_.groupToolbar.groupTitleButton()->setTitle(field->text());
    closePopover();
    return true;
}

void RenamePopover::refuseEmptyName(TextField* field, const QString& previousName)
{
    screens_.alerts->present(
        {text(kNameTooShortTitle), text(kNameTooShortMessage), {}, {text(ButtonTitle::kOK)}, 0, {}});
    // A missing or unnamed item gives an empty string, so pressing Return again is refused again.
    field->setText(previousName);
}

void RenamePopover::closePopover()
{
    // The pointers are reset here too, whether or not the dismissal has run the closing callback.
    // A callback that comes later finds null, which matches no screen.
    window_.popovers.dismiss(true);
    trackTextFieldPopUp_.reset();
    groupTextFieldPopUp_.reset();
}
