/*
 * Lets the user rename the track or group whose title button was tapped. openTrackNameEditPopUp
 * shows a text field and stores its pop-up in one of two pointers, and the Return handler compares
 * the field with both to choose renameTrack or renameGroup. Either one refuses an empty name and
 * stays open, or sets the name and the button title, dismisses the pop-up and drops its pointer.
 */
#include "shell/RenamePopoverPresenter.h"

#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/PopoverHost.h"
#include "shell/TrackDetailPresenter.h"
#include "widgets/PopUpTextFieldViewController.h"

RenamePopoverPresenter::RenamePopoverPresenter(MainWindow& window, OstrellaAppDelegate& controller)
    : window_(window)
    , controller_(controller)
{
}

RenamePopoverPresenter::~RenamePopoverPresenter() = default;

void RenamePopoverPresenter::openTrackNameEditPopUp(Button* sender)
{
    // A null sender gives false and is caught by the next check, before parentWidget() is called
    // on it.
    const bool forGroup = sender && sender == window_.groupToolbar()->groupTitleButton();
    if (!sender || (!forGroup && sender != window_.masterToolbar()->trackTitleButton()))
        return;
    auto popUp = std::make_shared<PopUpTextFieldViewController>();
    (forGroup ? groupTextFieldPopUp_ : trackTextFieldPopUp_) = popUp;
    QWidget* bar = sender->parentWidget();
    // The button's geometry is relative to its parent, so the bar is passed along as the view the
    // anchor belongs to.
    window_.popovers().present(popUp, kSize, sender->geometry(), bar, PopoverController::ArrowUp,
        [this, popUp = popUp.get()] {
            // A tap outside closes the pop-up without renaming.
            if (trackTextFieldPopUp_.get() == popUp)
                trackTextFieldPopUp_.reset();
            // The raw pointer serves for comparison alone, so the callback does not prolong the
            // pop-up's life, and a newer pop-up stored meanwhile is kept.
            if (groupTextFieldPopUp_.get() == popUp)
                groupTextFieldPopUp_.reset();
        });
    TextField* field = popUp->nameField();
    field->setDelegate(this);
    field->becomeFirstResponder();
}

bool RenamePopoverPresenter::textFieldShouldReturn(TextField* field)
{
    if (trackTextFieldPopUp_ && field == trackTextFieldPopUp_->nameField())
        return renameTrack(field);
    if (groupTextFieldPopUp_ && field == groupTextFieldPopUp_->nameField())
        return renameGroup(field);
    return true;
}

// While a cue is being edited the title names it after the track.
bool RenamePopoverPresenter::renameTrack(TextField* field)
{
    // With no track in the detail panel, a valid name changes the title alone and a refusal leaves
    // the field empty.
    const TrackPtr track = window_.trackDetail()->representedItem();
    if (field->text().isEmpty()) {
        refuseEmptyName(field, track ? track->name().value_or(QString()) : QString());
        return false;
    }
    const QString name = field->text();
    if (track)
        track->setName(name);
    const CuePtr cue = controller_.output().lastSelectedEditableCue();
    // "Wash" with the cue "Intro" gives "Wash (Intro)"; a cue without a name gives "Wash ()". Both
    // texts go in through one arg call, so a "%2" typed into the name is not replaced.
    window_.masterToolbar()->trackTitleButton()->setTitle(
        cue ? QStringLiteral("%1 (%2)").arg(name, cue->name().value_or(QString())) : name);
    // The reset that follows covers a closing callback that has not run yet; if it has, resetting
    // again does nothing.
    close();
    trackTextFieldPopUp_.reset();
    return true;
}

bool RenamePopoverPresenter::renameGroup(TextField* field)
{
    // Looked up on Return, so the name goes to the group selected now, even if another was
    // selected when the pop-up opened.
    const GroupPtr group = controller_.state().selection.currentSelectedGroup;
    if (field->text().isEmpty()) {
        refuseEmptyName(field, group ? group->name().value_or(QString()) : QString());
        return false;
    }
    if (group)
        group->setName(field->text());
    // Takes the text from the field while the pop-up is still held.
    window_.groupToolbar()->groupTitleButton()->setTitle(field->text());
    close();
    groupTextFieldPopUp_.reset();
    return true;
}

void RenamePopoverPresenter::refuseEmptyName(TextField* field, const QString& currentName)
{
    window_.present({LocalizedStrings::localizedString(kNameTooShort), LocalizedStrings::localizedString(kNameTooShortMessage),
        {}, {LocalizedStrings::localizedString(ButtonTitle::kOK)}, 0, {}});
    field->setText(currentName);
}

void RenamePopoverPresenter::close()
{
    window_.popovers().dismiss(true);
}
