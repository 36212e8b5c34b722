// The track detail panel's actions: blackout and solo, and the cue lock with its badge and
// question.
#include "mixer/MixerColorSwatchView.h"
#include "mixer/OutputItemViewSubController.h"
#include "mixer/TrackDetailView.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "screens/LockedCueAlert.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
constexpr QPointF kShadowUp{0, -1};
constexpr QPointF kShadowDown{0, 1};
} // namespace

// Gives null if the view is not a TrackDetailView; the one set in loadView is.
TrackDetailView* OutputItemViewSubController::detailView()
{
    return qobject_cast<TrackDetailView*>(view());
}

// Runs after makeFaders, so the panel gets the new faders, and null for those the layout lacks.
// Pointers from the layout before are overwritten this way.
void OutputItemViewSubController::describeLayoutToView(Layout layout)
{
    TrackDetailView* panel = detailView();
    const bool xy = layout == Layout::XY;
    panel->setIsInLearnInputControlMode(isInLearnInputControlMode_);
    panel->setRepresentedItem(representedItem_);
    // Indexed by the Layout value, so the order must match that enum: Level is 0 and gives
    // LevelControl, XY is 3 and gives XYControl. A new layout needs its entry at the same
    // position.
    const TrackDetailView::MixerControlType types[] = {TrackDetailView::LevelControl, TrackDetailView::ColorControl,
        TrackDetailView::SoundControl, TrackDetailView::XYControl};
    panel->setMixerControlType(types[int(layout)]);
    panel->setLabelType(xy ? TrackDetailView::XYValues : TrackDetailView::SingleValue);
    panel->setPowerLabel(xy ? xyPowerLabel_ : powerLabel_);
    panel->setSlider(slider_);
    panel->setSmSlider(smSlider_);
    panel->setXSlider(xSlider_);
    panel->setYSlider(ySlider_);
    // New faders know nothing of a lock set earlier, so they are told here.
    for (QTXFader* fader : {slider_.data(), smSlider_.data(), xSlider_.data(), ySlider_.data()})
        if (fader)
            fader->setIsLocked(isLocked_);
}

void OutputItemViewSubController::setIsLocked(bool locked)
{
    // True only on the step from unlocked to locked, so it must be read before isLocked_ is
    // overwritten. A second call with true remakes the badge but does not close the editors again.
    const bool lockedNow = locked && !isLocked_;
    isLocked_ = locked;
    for (QTXFader* fader : {slider_.data(), smSlider_.data(), xSlider_.data(), ySlider_.data()})
        if (fader)
            fader->setIsLocked(locked);
    // Deleting null is harmless, and the QPointer turns null with the badge, so unlocking leaves
    // no stale pointer.
    delete lockBadge_.data();
    if (locked) {
        lockBadge_ = new Button(kLockBadgeFrame, view());
        lockBadge_->setBackgroundImage(Image::named(QStringLiteral("mixer_lock.png")));
        connect(lockBadge_, &Control::touchUpInside, this, [this] { unlockSelectedCue(); });
        lockBadge_->show();
        lockBadge_->raise();
    }
    if (lockedNow)
        editors_.closeForLock();
}

// A press on the badge only asks the question. Nothing here clears isLocked_; that takes a call to
// setIsLocked(false).
void OutputItemViewSubController::unlockSelectedCue()
{
    if (isLocked_)
        showLockedAlert();
}

void OutputItemViewSubController::showLockedAlert()
{
    const auto text = &LocalizedStrings::localizedString;
    // The alert is kept in a member so that its answer can be matched to it. A newer alert
    // replaces it, and an answer from the older one is then ignored.
    lockedAlert_ = AlertView::create(text(LockedCueAlert::kTitle), text(LockedCueAlert::kMessage), this,
        text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    lockedAlert_->setTag(LockedCueAlert::kTag);
    lockedAlert_->show();
}

void OutputItemViewSubController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    if (alert != lockedAlert_.get())
        return;
    // Released before the post, so a new question raised in response is not wiped out afterwards.
    // This may have been the last owner, so alert must not be used from here on.
    lockedAlert_.reset();
    if (buttonIndex == LockedCueAlert::kUnlockButtonIndex)
        NotificationCenter::defaultCenter().post(NotificationName::UnlockCurrentEditableCue);
}

// Always clears the "SO" button, so a caller that wants it lit must select it afterwards, as
// soloTrack does. The faders are not dimmed here: they get their fade when they are made.
void OutputItemViewSubController::showBlackoutLook(bool blackout)
{
    boButton_->setSelected(blackout);
    boButton_->setTitleShadowOffset(blackout ? kShadowUp : kShadowDown);
    soButton_->setSelected(false);
    soButton_->setTitleShadowOffset(kShadowDown);
    const double alpha = blackout ? kBlackoutAlpha : 1.0;
    for (View* dimmed : std::initializer_list<View*>{
             valueLabelSmallImage_, valueLabelLargeImage_, startColorSubView_, endColorSubView_})
        dimmed->setAlpha(alpha);
    for (Button* top : {topRightMixerButton_, topLeftMixerButton_, topMixerButton_})
        top->setEnabled(!blackout);
}

bool OutputItemViewSubController::buttonMayAct(std::optional<LearnTarget> learn, TrackNeed need)
{
    // Tested before the lock, so a button with a learn target can be learned even while the cue is
    // locked. A button without a target falls through to the lock check.
    if (learn && isInLearnInputControlMode_) {
        postExtrasLearnRequest(learn->control, learn->which);
        return false;
    }
    if (isLocked_) {
        showLockedAlert();
        return false;
    }
    return need == TrackNeed::None || representedItem_ != nullptr;
}

void OutputItemViewSubController::postExtrasLearnRequest(Button* button, MIDILearnRequest::Button which)
{
    NotificationCenter::defaultCenter().post(NotificationName::InputControlExtrasLearnPopupShouldOpenInDetailView,
        MIDILearnRequest{.control = button, .item = representedItem_, .button = which});
}

// Blacking out a soloed track only drops its own solo: the other tracks stay dark.
void OutputItemViewSubController::blackoutTrack()
{
    if (!buttonMayAct(LearnTarget{boButton_, MIDILearnRequest::Button::Blackout}))
        return;
    // The state to go to, not the present one: a dark track gives false here and is lit again.
    const bool blackout = !representedItem_->isBlackout();
    if (blackout)
        representedItem_->setIsSolo(false);
    showBlackoutLook(blackout);
    representedItem_->setIsBlackout(blackout);
    if (!blackout)
        NotificationCenter::defaultCenter().post(NotificationName::UnSoloAllTracks, representedItem_);
    // Must follow setIsBlackout, because the refresh remakes the faders and reads their fade from
    // the track.
    updateTrackInfo();
    trackDidChange();
}

// A toggle that reports itself through SoloTrack or UnSoloTrack and makes no call to
// trackDidChange. Turning solo on also lifts the track's own blackout, so the two are not both set
// when it finishes.
void OutputItemViewSubController::soloTrack()
{
    if (!buttonMayAct(LearnTarget{soButton_, MIDILearnRequest::Button::Solo}))
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (representedItem_->isSolo()) {
        representedItem_->setIsSolo(false);
        soButton_->setSelected(false);
        soButton_->setTitleShadowOffset(kShadowDown);
        center.post(NotificationName::UnSoloTrack, representedItem_);
        return;
    }
    // Remembered before the flag is cleared, since it decides below whether the faders have to be
    // remade.
    const bool wasBlackedOut = representedItem_->isBlackout();
    representedItem_->setIsBlackout(false);
    representedItem_->setIsSolo(true);
    // Comes before the selection of "SO", which it would otherwise undo.
    showBlackoutLook(false);
    soButton_->setSelected(true);
    soButton_->setTitleShadowOffset(kShadowUp);
    // The faders were made faded while the track was dark.
    if (wasBlackedOut)
        updateTrackInfo();
    // Posted last, so observers find the track and the buttons already in their new state.
    center.post(NotificationName::SoloTrack, representedItem_);
}

void OutputItemViewSubController::trackDidChange(TrackEditCommands::EditedCue editedCue)
{
    if (trackEdits_)
        trackEdits_->trackDidChange(editedCue);
}

void OutputItemViewSubController::openStartColorPicker()
{
    editors_.openColorPicker(TrackDetailEditors::kStartColor);
}

void OutputItemViewSubController::openEndColorPicker()
{
    editors_.openColorPicker(TrackDetailEditors::kEndColor);
}

void OutputItemViewSubController::reloadControlsPopups()
{
    editors_.reload();
    // The QPointer is null once the focus pad has been destroyed, so a refresh without a pad skips
    // it.
    if (focusView_)
        focusView_->reload();
}

// Whichever way the popover went, its editors and the focus pad go with it.
void OutputItemViewSubController::popoverClosed()
{
    editors_.popoverClosed();
    releaseFocusView();
}
