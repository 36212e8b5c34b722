// The track detail panel's editors and actions: the value keypad, the colour chooser,
// blackout and solo, and the cue lock with its badge and question.
#include "mixer/MixerColorSwatchView.h"
#include "mixer/OutputItemViewSubController.h"
#include "mixer/TrackDetailView.h"
#include "mixer/TrackValueDisplay.h"
#include "mixer/TrackValueEnterViewController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "screens/LockedCueAlert.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <algorithm>

namespace {
using Kind = TrackValueKeypad::Kind;
using FixtureType = QTXOstrellaOutTrack::FixtureType;

constexpr int kKeypadHeight = 450;
constexpr double kKeypadFadeSeconds = 0.25;
// A selected blackout or solo button carries its title shadow above the text and an unselected one
// below it, so a change of the selected state goes together with a change of the offset.
constexpr QPointF kShadowUp{0, -1};
constexpr QPointF kShadowDown{0, 1};
// The index is kept in colorButtonIndexToChange_: 0 goes with the top left button and the start
// colour, 1 with the top right button and the end colour.
constexpr int kStartColor = 0;
constexpr int kEndColor = 1;
} // namespace

// Gives null for a view of another class, so describeLayoutToView may run only once a
// TrackDetailView is in place.
TrackDetailView* OutputItemViewSubController::detailView()
{
    return qobject_cast<TrackDetailView*>(view());
}

void OutputItemViewSubController::describeLayoutToView(Layout layout)
{
    TrackDetailView* panel = detailView();
    const bool xy = layout == Layout::XY;
    panel->setIsInLearnInputControlMode(isInLearnInputControlMode_);
    panel->setRepresentedItem(representedItem_);
    // The table is indexed by the layout's integer value, so its order has to match the Layout
    // enum, and a new layout needs its own entry here.
    const TrackDetailView::MixerControlType types[] = {TrackDetailView::LevelControl, TrackDetailView::ColorControl,
        TrackDetailView::SoundControl, TrackDetailView::XYControl};
    panel->setMixerControlType(types[int(layout)]);
    panel->setLabelType(xy ? TrackDetailView::XYValues : TrackDetailView::SingleValue);
    panel->setPowerLabel(xy ? xyPowerLabel_ : powerLabel_);
    panel->setSlider(slider_);
    panel->setSmSlider(smSlider_);
    panel->setXSlider(xSlider_);
    panel->setYSlider(ySlider_);
    // Faders made since the last call to setIsLocked have not heard of the lock, so it is handed
    // on again here. Those that are null are skipped.
    for (QTXFader* fader : {slider_.data(), smSlider_.data(), xSlider_.data(), ySlider_.data()})
        if (fader)
            fader->setIsLocked(isLocked_);
}

void OutputItemViewSubController::setIsLocked(bool locked)
{
    // Read before isLocked_ is overwritten: it is true only on the step from unlocked to locked,
    // so a repeated call with true does not close a popover again.
    const bool lockedNow = locked && !isLocked_;
    isLocked_ = locked;
    for (QTXFader* fader : {slider_.data(), smSlider_.data(), xSlider_.data(), ySlider_.data()})
        if (fader)
            fader->setIsLocked(locked);
    // The old badge goes in either case, so locking twice leaves a single badge and unlocking
    // leaves none. Deleting a null pointer does nothing.
    delete lockBadge_.data();
    if (locked) {
        lockBadge_ = new Button(kLockBadgeFrame, view());
        lockBadge_->setBackgroundImage(Image::named(QStringLiteral("mixer_lock.png")));
        connect(lockBadge_, &Control::touchUpInside, this, [this] { unlockSelectedCue(); });
        lockBadge_->show();
        lockBadge_->raise();
    }
    // The keypad and the colour chooser edit the cue that has just been locked.
    if (lockedNow && dismissablePopUp_ && dismissablePopUp_->isPopoverVisible()
        && qobject_cast<TrackValueEnterViewController*>(dismissablePopUp_->contentViewController()))
        dismissablePopUp_->dismissPopoverAnimated(true);
}

// Only asks the question. The lock stays as it is until setIsLocked is called, even after OK has
// been pressed.
void OutputItemViewSubController::unlockSelectedCue()
{
    if (isLocked_)
        showLockedAlert();
}

void OutputItemViewSubController::showLockedAlert()
{
    const auto text = &LocalizedStrings::localizedString;
    // The alert is kept in lockedAlert_ so that the delegate call can tell by identity whether an
    // answer belongs to this question.
    lockedAlert_ = AlertView::create(text(LockedCueAlert::kTitle), text(LockedCueAlert::kMessage), this,
        text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    lockedAlert_->setTag(LockedCueAlert::kTag);
    lockedAlert_->show();
}

void OutputItemViewSubController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // An answer from another alert is ignored and leaves the pending question in place.
    if (alert != lockedAlert_.get())
        return;
    // Cleared before the post, so that a question raised in response to the notification is not
    // thrown away afterwards.
    lockedAlert_.reset();
    if (buttonIndex == LockedCueAlert::kUnlockButtonIndex)
        NotificationCenter::defaultCenter().post(NotificationName::UnlockCurrentEditableCue);
}

// Changes only the look of the panel, never the track. Solo is shown as off whichever value is
// passed, so soloTrack has to select its button after this call.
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

// The order of the checks matters. Learning comes first, so a button can be given a control even
// while the cue is locked. The lock comes next and answers with the question, and only then is a
// missing track looked at. A caller that passes no learn target, such as the keypad or the colour
// chooser, acts normally in learn mode.
bool OutputItemViewSubController::buttonMayAct(std::optional<LearnTarget> learn, TrackNeed need)
{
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
    // The item may be null, since the learn check in buttonMayAct comes before the check for a
    // track.
    NotificationCenter::defaultCenter().post(NotificationName::InputControlExtrasLearnPopupShouldOpenInDetailView,
        MIDILearnRequest{.control = button, .item = representedItem_, .button = which});
}

// Blacking out a soloed track only drops its own solo: the other tracks stay dark.
void OutputItemViewSubController::blackoutTrack()
{
    if (!buttonMayAct(LearnTarget{boButton_, MIDILearnRequest::Button::Blackout}))
        return;
    // On a dark track this gives false: the normal look returns, the solo flag is left alone and
    // UnSoloAllTracks is posted. On a lit track it gives true, and the solo flag is cleared
    // because a track is not soloed and blacked out at once.
    const bool blackout = !representedItem_->isBlackout();
    if (blackout)
        representedItem_->setIsSolo(false);
    showBlackoutLook(blackout);
    representedItem_->setIsBlackout(blackout);
    if (!blackout)
        NotificationCenter::defaultCenter().post(NotificationName::UnSoloAllTracks, representedItem_);
    // The refresh comes after the flag is stored, so that the panel is rebuilt from the new state.
    updateTrackInfo();
    trackDidChange();
}

void OutputItemViewSubController::soloTrack()
{
    if (!buttonMayAct(LearnTarget{soButton_, MIDILearnRequest::Button::Solo}))
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // A second press takes the solo back and stops here. The blackout flag and the rest of the
    // panel's look need no change, because turning solo on had already cleared them.
    if (representedItem_->isSolo()) {
        representedItem_->setIsSolo(false);
        soButton_->setSelected(false);
        soButton_->setTitleShadowOffset(kShadowDown);
        center.post(NotificationName::UnSoloTrack, representedItem_);
        return;
    }
    // Has to be read before the next line clears the flag, or the faded faders would never be
    // refreshed.
    const bool wasBlackedOut = representedItem_->isBlackout();
    representedItem_->setIsBlackout(false);
    representedItem_->setIsSolo(true);
    // This call also deselects the solo button, so the two lines that select it have to follow it.
    showBlackoutLook(false);
    soButton_->setSelected(true);
    soButton_->setTitleShadowOffset(kShadowUp);
    // The faders were made faded while the track was dark.
    if (wasBlackedOut)
        updateTrackInfo();
    // Posted last, so that observers find both flags of the track already settled.
    center.post(NotificationName::SoloTrack, representedItem_);
}

void OutputItemViewSubController::trackDidChange(TrackEditCommands::EditedCue editedCue)
{
    // Without an edits object the change still stands in the track but is reported to nobody.
    if (trackEdits_)
        trackEdits_->trackDidChange(editedCue);
}

// The kind is the integer value of TrackValueKeypad::Kind and is accepted from 0 to 2, which is
// checked before it is cast. On a locked cue the question appears and no keypad opens.
void OutputItemViewSubController::editTrackPower(int kind)
{
    if (!buttonMayAct(std::nullopt) || !popoverPresenter_ || kind < 0 || kind > 2)
        return;
    const bool level = kind == int(Kind::Level);
    // The pressed picture stays until closePowerValueEdit puts the normal one back.
    if (level)
        valueLabelSmallImage_->setImage(Image::named(QStringLiteral("powerbox_black_touch.png")));
    auto host = std::make_shared<TrackValueEnterViewController>(kKeypadHeight);
    auto* keypadView = new TrackValueEnterView(host->view());
    keypadView->titleNavItem()->setTitle(representedItem_->name().value_or(QString()));
    const QRect anchor = (level ? powerLabel_ : xyPowerLabel_)->geometry();
    dismissablePopUp_
        = popoverPresenter_(host, anchor, view(), PopoverController::ArrowLeft, [this] { popoverClosed(); });
    TrackValueKeypadController::Steps steps;
    // A keypad button and a typed entry refresh the panel by different methods, yet both report
    // the edit afterwards.
    steps.afterButton = [this] {
        updateTrackInfo();
        trackDidChange();
    };
    steps.afterEntry = [this] {
        updateTrackInfoFromTextEntry();
        trackDidChange();
    };
    steps.done = [this] { closePowerValueEdit(); };
    // Unlike done, which only fades the keypad out, this closes the whole popover and so leads to
    // popoverClosed.
    steps.returned = [this] {
        if (dismissablePopUp_)
            dismissablePopUp_->dismissPopoverAnimated(true);
    };
    // The controller has to exist before the next call, since setPassthroughViews reads its kind
    // and returns at once without it.
    keypad_ = std::make_unique<TrackValueKeypadController>(keypadView, representedItem_, Kind(kind), std::move(steps));
    setPassthroughViews();
    keypadView->valueLabel()->becomeFirstResponder();
}

// The faders beside the open keypad stay usable; they are made anew at every refresh.
void OutputItemViewSubController::setPassthroughViews()
{
    if (!keypad_ || !dismissablePopUp_ || !representedItem_)
        return;
    QList<QWidget*> faders;
    // An X or Y keypad lets both position faders through. A level keypad lets through one: slider_
    // for an intensity track, smSlider_ for a colour changer. Other fixture types leave the
    // popover's list as it was.
    if (keypad_->kind() != Kind::Level)
        faders = {xSlider_, ySlider_};
    else if (representedItem_->fixtureType() == FixtureType::Intensity)
        faders = {slider_};
    else if (representedItem_->fixtureType() == FixtureType::ColorChanger)
        faders = {smSlider_};
    else
        return;
    // A fader that the present layout lacks is null and must not reach the popover.
    faders.removeAll(nullptr);
    dismissablePopUp_->setPassthroughViews(faders);
}

// Done hides the keypad; its popover stays, empty, until a tap outside closes it.
void OutputItemViewSubController::closePowerValueEdit()
{
    // The pictures are restored before the check for a keypad, so the value box loses its pressed
    // look even when no keypad is left.
    valueLabelSmallImage_->setImage(Image::named(QStringLiteral("powerbox_black.png")));
    valueLabelLargeImage_->setImage(Image::named(QStringLiteral("powerbox_black_lg.png")));
    if (!keypad_ || !keypad_->keypad())
        return;
    TrackValueEnterView* keypadView = keypad_->keypad();
    keypadView->valueLabel()->resignFirstResponder();
    // The popover can close during the quarter second of the fade and take the view with it, so
    // the completion step holds a guarded pointer.
    Animation(kKeypadFadeSeconds).alpha(keypadView, 0.0).commit([keypadView = QPointer(keypadView)] {
        if (keypadView)
            keypadView->hide();
    });
}

void OutputItemViewSubController::openStartColorPicker()
{
    openColorPicker(kStartColor);
}

void OutputItemViewSubController::openEndColorPicker()
{
    openColorPicker(kEndColor);
}

// The chosen colour goes straight into the track while the chooser is open. The index is
// remembered because the chooser reports a colour without saying which end it is for.
void OutputItemViewSubController::openColorPicker(int index)
{
    if (!buttonMayAct(std::nullopt) || !popoverPresenter_)
        return;
    (index == kStartColor ? topLeftMixerButton_ : topRightMixerButton_)->setHighlighted(true);
    colorButtonIndexToChange_ = index;
    const Color color = (index == kStartColor ? representedItem_->startColor() : representedItem_->endColor())
                            .value_or(Color::white());
    // Kept for colorChosenTapedOk, which puts it back when the answer is no. A track without a
    // colour starts from white.
    oldColor_ = color;
    const bool swatches = UserDefaults::standard().boolForKey(SettingsKey::ColorPickerShowingSwatches);
    auto host = std::make_shared<TrackValueEnterViewController>(swatches
            ? TrackValueEnterViewController::kChooserHeight
            : TrackValueEnterViewController::kChooserHeightWithoutSwatches);
    auto* chooser
        = new ColorChooser(FRGBColor::fromColor(color), representedItem_->colorModeType().value_or(0), host->view());
    // The chooser is laid out at its full height even when the swatches are off; only the height
    // of the host differs.
    chooser->setFrame(
        QRect(0, 0, TrackValueEnterViewController::kWidth, TrackValueEnterViewController::kChooserHeight));
    const QRect anchor = (index == kStartColor ? startColorSubView_ : endColorSubView_)->geometry();
    dismissablePopUp_
        = popoverPresenter_(host, anchor, view(), PopoverController::ArrowUp, [this] { popoverClosed(); });
    if (projectColors_)
        chooserColors_.assign(projectColors_->begin(), projectColors_->end());
    // The chooser works on this member through a pointer, so the list has to stay in place while
    // the chooser is open. popoverClosed copies it back to the project.
    chooser->setProjectColors(&chooserColors_);
    chooser->setDelegate(this);
    colorChooser_ = chooser;
    // Registers observers for the swatch rows being shown or hidden, which popoverClosed removes
    // again. The width stays fixed and only the height follows.
    TrackValueEnterViewController::followSwatchRows(this, [this](int height) {
        if (dismissablePopUp_)
            dismissablePopUp_->setPopoverContentSize({TrackValueEnterViewController::kWidth, height}, false);
    });
}

void OutputItemViewSubController::colorChosen(const FRGBColor& reported)
{
    if (!representedItem_)
        return;
    const Color color{reported.r, reported.g, reported.b, reported.a};
    if (colorButtonIndexToChange_ == kStartColor)
        representedItem_->setStartColor(color);
    else if (colorButtonIndexToChange_ == kEndColor)
        representedItem_->setEndColor(color);
    powerLabel_->setText(
        TrackValueDisplay::levelText(representedItem_->power().value_or(0.0f), TrackValueDisplay::showsRawValues()));
    // Both swatches are read back from the track, so they show what it holds, not what was
    // reported.
    startColorSubView_->setColor(representedItem_->startColor());
    endColorSubView_->setColor(representedItem_->endColor());
    trackDidChange();
}

// Nothing in the chooser sends this answer today; a host that offers confirm and cancel would.
void OutputItemViewSubController::colorChosenTapedOk(const FRGBColor& reported, bool ok)
{
    topLeftMixerButton_->setHighlighted(false);
    topRightMixerButton_->setHighlighted(false);
    if (representedItem_) {
        const Color color
            = ok ? Color{reported.r, reported.g, reported.b, reported.a} : oldColor_.value_or(Color::white());
        if (colorButtonIndexToChange_ == kStartColor)
            representedItem_->setStartColor(color);
        else if (colorButtonIndexToChange_ == kEndColor)
            representedItem_->setEndColor(color);
        startColorSubView_->setColor(representedItem_->startColor());
        endColorSubView_->setColor(representedItem_->endColor());
    }
    // The old colour serves one answer only; the next openColorPicker sets it afresh.
    oldColor_.reset();
    trackDidChange(TrackEditCommands::EditedCue::Leave);
}

// Brings open editors up to the values of the present track, as after a switch of cue. The chooser
// hears of it by notification and may be sent an empty colour; the keypad and the focus pad are
// called directly.
void OutputItemViewSubController::reloadControlsPopups()
{
    if (colorChooser_ && representedItem_) {
        const std::optional<Color> color
            = colorButtonIndexToChange_ == kStartColor ? representedItem_->startColor() : representedItem_->endColor();
        NotificationCenter::defaultCenter().post(ColorChooser::colorNeedsUpdatingFromCueSwitchNotification, color);
    }
    if (keypad_)
        keypad_->showTrackValue();
    if (focusView_)
        focusView_->reload();
}

// Whichever way the popover went, its editors go with it: repeats stop, observers end.
void OutputItemViewSubController::popoverClosed()
{
    // Repeats are stopped while keypad_ still owns the controller, as the next line empties it.
    if (keypad_)
        keypad_->stopRepeats();
    // Parked, not destroyed, because the closing may have been started by the controller's own
    // returned step, whose code could still be running. The next closing replaces it.
    closedKeypad_ = std::move(keypad_);
    if (colorChooser_)
        colorChooser_->setDelegate(nullptr);
    colorChooser_ = nullptr;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, ColorChooser::hideColorSwatchRowsNotification);
    center.removeObserver(this, ColorChooser::showColorSwatchRowsNotification);
    // Copies only as many colours as both lists hold: with 12 in the chooser and 10 in the
    // project, the first 10 are taken and the project's list keeps its size.
    if (projectColors_)
        std::copy_n(
            chooserColors_.begin(), std::min(chooserColors_.size(), projectColors_->size()), projectColors_->begin());
    // The audio tool and the focus pad share this close handler, so their state is cleared here
    // too.
    releaseFocusView();
    dismissablePopUp_ = nullptr;
}
