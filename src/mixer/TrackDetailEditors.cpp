/*
 * Runs the value keypad and the colour chooser in popovers on behalf of a panel, using the panel's
 * current track and widgets and reporting edits through its trackDidChange. Each editor opens only
 * after the panel's buttonMayAct agrees, and is shown by the panel's presenter. The presenter's
 * close callback goes to the panel's popoverClosed, so the panel has to pass the event on to the
 * method of that name here, which releases the keypad, the observers and the swatch colours.
 */
#include "mixer/TrackDetailEditors.h"

#include "mixer/MixerColorSwatchView.h"
#include "mixer/OutputItemViewSubController.h"
#include "mixer/ProjectSwatches.h"
#include "mixer/TrackValueDisplay.h"
#include "mixer/TrackValueEnterViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <algorithm>

namespace {
using Kind = TrackValueKeypad::Kind;
using FixtureType = QTXOstrellaOutTrack::FixtureType;

constexpr int kKeypadHeight = 450;
constexpr double kKeypadFadeSeconds = 0.25;
} // namespace

// Only a reference is kept, so the panel has to outlive this object.
TrackDetailEditors::TrackDetailEditors(OutputItemViewSubController& panel)
    : panel_(panel)
{
}

// The swatch row observers capture this object, so they must not remain registered after it is
// gone.
TrackDetailEditors::~TrackDetailEditors()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void TrackDetailEditors::editTrackPower(int kind)
{
    // The range check guards the later cast to Kind, and buttonMayAct stands first so that a
    // locked cue brings up its question.
    if (!panel_.buttonMayAct(std::nullopt) || !panel_.popoverPresenter_ || kind < 0 || kind > 2)
        return;
    // A reference to the panel's own pointer, not a copy: it follows the panel if the panel
    // changes its track.
    const TrackPtr& track = panel_.representedItem_;
    const bool level = kind == int(Kind::Level);
    if (level)
        panel_.valueLabelSmallImage_->setImage(Image::named(QStringLiteral("powerbox_black_touch.png")));
    auto host = std::make_shared<TrackValueEnterViewController>(kKeypadHeight);
    auto* keypadView = new TrackValueEnterView(host->view());
    keypadView->titleNavItem()->setTitle(track->name().value_or(QString()));
    const QRect anchor = (level ? panel_.powerLabel_ : panel_.xyPowerLabel_)->geometry();
    dismissablePopUp_ = panel_.popoverPresenter_(
        host, anchor, panel_.view(), PopoverController::ArrowLeft, [this] { panel_.popoverClosed(); });
    TrackValueKeypadController::Steps steps;
    steps.afterButton = [this] {
        panel_.updateTrackInfo();
        panel_.trackDidChange();
    };
    steps.afterEntry = [this] {
        panel_.updateTrackInfoFromTextEntry();
        panel_.trackDidChange();
    };
    // Done leads to a fade and leaves the popover open, while returned closes the popover itself.
    steps.done = [this] { closePowerValueEdit(); };
    steps.returned = [this] {
        if (dismissablePopUp_)
            dismissablePopUp_->dismissPopoverAnimated(true);
    };
    keypad_ = std::make_unique<TrackValueKeypadController>(keypadView, track, Kind(kind), std::move(steps));
    // Needs both keypad_ and dismissablePopUp_, so it comes after the two are set.
    setPassthroughViews();
    keypadView->valueLabel()->becomeFirstResponder();
}

void TrackDetailEditors::setPassthroughViews()
{
    const TrackPtr& track = panel_.representedItem_;
    if (!keypad_ || !dismissablePopUp_ || !track)
        return;
    QList<QWidget*> faders;
    // Position keypads let the X and Y faders through together, whichever of the two is being
    // edited; a level keypad lets through just the one fader of its fixture type.
    if (keypad_->kind() != Kind::Level)
        faders = {panel_.xSlider_, panel_.ySlider_};
    else if (track->fixtureType() == FixtureType::Intensity)
        faders = {panel_.slider_};
    else if (track->fixtureType() == FixtureType::ColorChanger)
        faders = {panel_.smSlider_};
    else
        return;
    faders.removeAll(nullptr);
    dismissablePopUp_->setPassthroughViews(faders);
}

// Done hides the keypad; its popover stays, empty, until a tap outside closes it.
void TrackDetailEditors::closePowerValueEdit()
{
    // Runs even without a keypad, so that the pressed look never outlasts the call.
    panel_.valueLabelSmallImage_->setImage(Image::named(QStringLiteral("powerbox_black.png")));
    panel_.valueLabelLargeImage_->setImage(Image::named(QStringLiteral("powerbox_black_lg.png")));
    if (!keypad_ || !keypad_->keypad())
        return;
    TrackValueEnterView* keypadView = keypad_->keypad();
    keypadView->valueLabel()->resignFirstResponder();
    // The guarded pointer covers a popover that closes, and deletes the keypad, before the fade is
    // over.
    Animation(kKeypadFadeSeconds).alpha(keypadView, 0.0).commit([keypadView = QPointer(keypadView)] {
        if (keypadView)
            keypadView->hide();
    });
}

void TrackDetailEditors::openColorPicker(int index)
{
    if (!panel_.buttonMayAct(std::nullopt) || !panel_.popoverPresenter_)
        return;
    const TrackPtr& track = panel_.representedItem_;
    (index == kStartColor ? panel_.topLeftMixerButton_ : panel_.topRightMixerButton_)->setHighlighted(true);
    // colorChosen and reload read this index to know which end of the track's colour is meant.
    colorButtonIndexToChange_ = index;
    const Color color = (index == kStartColor ? track->startColor() : track->endColor()).value_or(Color::white());
    oldColor_ = color;
    const bool swatches = UserDefaults::standard().boolForKey(SettingsKey::ColorPickerShowingSwatches);
    auto host = std::make_shared<TrackValueEnterViewController>(swatches
            ? TrackValueEnterViewController::kChooserHeight
            : TrackValueEnterViewController::kChooserHeightWithoutSwatches);
    auto* chooser = new ColorChooser(FRGBColor::fromColor(color), track->colorModeType().value_or(0), host->view());
    // Full height whether or not swatches show, as only the host is made shorter without them.
    chooser->setFrame(
        QRect(0, 0, TrackValueEnterViewController::kWidth, TrackValueEnterViewController::kChooserHeight));
    const QRect anchor = (index == kStartColor ? panel_.startColorSubView_ : panel_.endColorSubView_)->geometry();
    dismissablePopUp_ = panel_.popoverPresenter_(
        host, anchor, panel_.view(), PopoverController::ArrowUp, [this] { panel_.popoverClosed(); });
    if (projectColors_)
        chooserColors_ = ProjectSwatches::lend(*projectColors_);
    // The chooser holds a pointer to this list and may rearrange it, so the project's own colours
    // stay untouched until the popover closes.
    chooser->setProjectColors(&chooserColors_);
    chooser->setDelegate(this);
    colorChooser_ = chooser;
    // Each change of the swatch rows resizes the popover without animation, if it is still open.
    TrackValueEnterViewController::followSwatchRows(this, [this](int height) {
        if (dismissablePopUp_)
            dismissablePopUp_->setPopoverContentSize({TrackValueEnterViewController::kWidth, height}, false);
    });
}

void TrackDetailEditors::colorChosen(const FRGBColor& reported)
{
    const TrackPtr& track = panel_.representedItem_;
    if (!track)
        return;
    const Color color{reported.r, reported.g, reported.b, reported.a};
    if (colorButtonIndexToChange_ == kStartColor)
        track->setStartColor(color);
    else if (colorButtonIndexToChange_ == kEndColor)
        track->setEndColor(color);
    panel_.powerLabel_->setText(
        TrackValueDisplay::levelText(track->power().value_or(0.0f), TrackValueDisplay::showsRawValues()));
    // Read back from the track, so the swatches match what is stored.
    panel_.startColorSubView_->setColor(track->startColor());
    panel_.endColorSubView_->setColor(track->endColor());
    panel_.trackDidChange();
}

// Nothing in the chooser sends this answer today; a host that offers confirm and cancel would.
void TrackDetailEditors::colorChosenTapedOk(const FRGBColor& reported, bool ok)
{
    panel_.topLeftMixerButton_->setHighlighted(false);
    panel_.topRightMixerButton_->setHighlighted(false);
    if (const TrackPtr& track = panel_.representedItem_) {
        // A refusal restores the colour noted at opening, or white if none is held.
        const Color color
            = ok ? Color{reported.r, reported.g, reported.b, reported.a} : oldColor_.value_or(Color::white());
        if (colorButtonIndexToChange_ == kStartColor)
            track->setStartColor(color);
        else if (colorButtonIndexToChange_ == kEndColor)
            track->setEndColor(color);
        panel_.startColorSubView_->setColor(track->startColor());
        panel_.endColorSubView_->setColor(track->endColor());
    }
    oldColor_.reset();
    panel_.trackDidChange(TrackEditCommands::EditedCue::Leave);
}

// Sends the present track's values to whichever editor is open; with neither open it does nothing.
// The colour is posted as an optional and may be empty.
void TrackDetailEditors::reload()
{
    const TrackPtr& track = panel_.representedItem_;
    if (colorChooser_ && track) {
        const std::optional<Color> color
            = colorButtonIndexToChange_ == kStartColor ? track->startColor() : track->endColor();
        NotificationCenter::defaultCenter().post(ColorChooser::colorNeedsUpdatingFromCueSwitchNotification, color);
    }
    if (keypad_)
        keypad_->showTrackValue();
}

// Closes the popover only if it is visible and its content is the host class that both editors
// use. Whether the cue has just been locked is for the caller to judge.
void TrackDetailEditors::closeForLock()
{
    if (dismissablePopUp_ && dismissablePopUp_->isPopoverVisible()
        && qobject_cast<TrackValueEnterViewController*>(dismissablePopUp_->contentViewController()))
        dismissablePopUp_->dismissPopoverAnimated(true);
}

void TrackDetailEditors::popoverClosed()
{
    if (keypad_)
        keypad_->stopRepeats();
    // The controller lives on until the next closing, since its own returned step may be what
    // closed the popover and could still be running.
    closedKeypad_ = std::move(keypad_);
    // The chooser may outlast this call, so it is cut off first and can report no further colour.
    if (colorChooser_)
        colorChooser_->setDelegate(nullptr);
    colorChooser_ = nullptr;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, ColorChooser::hideColorSwatchRowsNotification);
    center.removeObserver(this, ColorChooser::showColorSwatchRowsNotification);
    // Stores the rearranged colours, and marks the show as changed only if they differ.
    if (projectColors_)
        ProjectSwatches::takeBack(chooserColors_, *projectColors_);
    dismissablePopUp_ = nullptr;
}

void TrackDetailEditors::dismiss()
{
    // The pointer is not cleared here; that is left to popoverClosed.
    if (dismissablePopUp_)
        dismissablePopUp_->dismissPopoverAnimated(false);
}
