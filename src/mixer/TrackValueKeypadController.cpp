/*
 * Connects a keypad view to the value arithmetic and to its owner's steps. An editing action
 * passes the current display mode, and the field's text where needed, to value_, which writes the
 * track; the answer goes into the field and a step tells the owner. Digit keys arrive through
 * keypadDidPress, while text typed into the field is checked before the field inserts it. The view
 * may be destroyed first, so keypad_ is tested before use once construction is over.
 */
#include "mixer/TrackValueKeypadController.h"

#include "mixer/TrackValueDisplay.h"
#include "platform/uikit/BarButtonItem.h"

namespace {
using Typed = TrackValueKeypad::Typed;

bool raw()
{
    return TrackValueDisplay::showsRawValues();
}
} // namespace

TrackValueKeypadController::TrackValueKeypadController(
    TrackValueEnterView* keypad, TrackPtr track, TrackValueKeypad::Kind kind, Steps steps)
    : keypad_(keypad)
    , value_(std::move(track), kind)
    , steps_(std::move(steps))
{
    keypad->setTrackPowerType(int(kind));
    // Taken from value_, because the `track` parameter has already been moved from.
    keypad->setRepresentedItem(value_.track());
    wire();
    keypad->valueLabel()->setText(value_.valueText(raw()));
}

TrackValueKeypadController::~TrackValueKeypadController()
{
    if (!keypad_)
        return;
    // The view can outlive this controller and holds plain pointers to it, so the repeats are
    // stopped and each delegate set in wire() is cleared. A view that is already gone needs none
    // of this.
    stopRepeats();
    keypad_->setDelegate(nullptr);
    keypad_->valueLabel()->setDelegate(nullptr);
    keypad_->upButton()->setDelegate(nullptr);
    keypad_->downButton()->setDelegate(nullptr);
}

void TrackValueKeypadController::wire()
{
    TrackValueEnterView* keypad = keypad_;
    keypad->setDelegate(this);
    keypad->valueLabel()->setDelegate(this);
    // receiver_ is the connection's context object: Qt drops these connections when it is
    // destroyed, so no lambda runs with a dead `this`.
    QObject::connect(
        keypad->fullButton(), &Control::touchUpInside, receiver_.get(), [this] { trackValueFullAction(); });
    QObject::connect(keypad->midButton(), &Control::touchUpInside, receiver_.get(), [this] { trackValueMidAction(); });
    QObject::connect(keypad->offButton(), &Control::touchUpInside, receiver_.get(), [this] { trackValueOffAction(); });
    QObject::connect(keypad->upButton(), &Control::touchUpInside, receiver_.get(), [this] { trackValueUpAction(); });
    QObject::connect(
        keypad->downButton(), &Control::touchUpInside, receiver_.get(), [this] { trackValueDownAction(); });
    // Up and Down have two routes, the touch signal above and the repeat callback, and both end in
    // the same action methods.
    keypad->upButton()->setDelegate(this);
    keypad->downButton()->setDelegate(this);
    QObject::connect(keypad->doneButton(), &BarButtonItem::triggered, receiver_.get(), [this] { run(steps_.done); });
}

void TrackValueKeypadController::showTrackValue()
{
    if (value_.kind() == TrackValueKeypad::Kind::Level)
        TrackValueKeypad::clampValueForTrack(*value_.track());
    setFieldText(value_.valueText(raw()));
}

void TrackValueKeypadController::followAxis(TrackValueKeypad::Kind kind)
{
    // Has to come before valueText, which picks the value to show by this kind.
    value_.setKind(kind);
    if (keypad_)
        keypad_->setTrackPowerType(int(kind));
    setFieldText(value_.valueText(raw()));
}

void TrackValueKeypadController::setFieldText(const QString& text)
{
    if (keypad_)
        keypad_->valueLabel()->setText(text);
}

void TrackValueKeypadController::stopRepeats()
{
    if (!keypad_)
        return;
    keypad_->upButton()->killRepeat();
    keypad_->downButton()->killRepeat();
}

void TrackValueKeypadController::trackValueFullAction()
{
    showButtonResult(value_.full(raw()));
}

void TrackValueKeypadController::trackValueOffAction()
{
    showButtonResult(value_.off(raw()));
}

void TrackValueKeypadController::trackValueMidAction()
{
    showButtonResult(value_.mid(raw()));
}

void TrackValueKeypadController::trackValueUpAction()
{
    showButtonResult(value_.up(fieldText(), raw()));
}

void TrackValueKeypadController::trackValueDownAction()
{
    showButtonResult(value_.down(fieldText(), raw()));
}

void TrackValueKeypadController::showButtonResult(const QString& text)
{
    // The field is set first, so a step that reads it finds the new text.
    setFieldText(text);
    run(steps_.afterButton);
}

void TrackValueKeypadController::keypadDidPress(int tag)
{
    if (tag == TrackValueEnterView::kBackspaceTag) {
        // An empty field gives no value: nothing is written and afterEntry is skipped, but
        // afterKey still runs below.
        if (const std::optional<QString> shortened = value_.backspace(fieldText(), raw())) {
            setFieldText(*shortened);
            run(steps_.afterEntry);
        }
    } else {
        // Any tag but backspace is taken as the digit itself: tag 7 on a field showing "2" asks
        // for "27".
        const TrackValueKeypad::TypedAnswer answer = value_.digit(tag, fieldText(), raw());
        if (answer.outcome != Typed::Refused) {
            setFieldText(answer.fieldText);
            run(answer.outcome == Typed::Accepted ? steps_.afterEntry : steps_.afterButton);
        }
    }
    // Runs after afterEntry or afterButton, so neither of those steps may destroy this controller.
    run(steps_.afterKey);
}

// Digits the check takes are left for the field to insert; a letter's button writes the field.
bool TrackValueKeypadController::textFieldShouldChangeCharacters(
    TextField*, int position, int length, const QString& replacement)
{
    const TrackValueKeypad::TypedAnswer answer = value_.typeText(fieldText(), position, length, replacement, raw());
    switch (answer.outcome) {
    case Typed::Refused:
        return false;
    case Typed::RanAction:
        showButtonResult(answer.fieldText);
        // Refuses the insertion, since the field already shows the action's result and the letter
        // would be added to it.
        return false;
    case Typed::Accepted:
        // The track already has the new number here, but the field inserts the digit only after
        // this method returns true, so a step reading the field still sees the old text.
        run(steps_.afterEntry);
        return true;
    }
    return false;
}

bool TrackValueKeypadController::textFieldShouldReturn(TextField*)
{
    run(steps_.returned);
    return true;
}

void TrackValueKeypadController::repeatingButtonAction(RepeatingUIButton* button)
{
    if (!button)
        return;
    if (button->tag() == TrackValueEnterView::kUpTag)
        trackValueUpAction();
    else if (button->tag() == TrackValueEnterView::kDownTag)
        trackValueDownAction();
}

QString TrackValueKeypadController::fieldText() const
{
    // With the view gone the text is empty, which a percent step counts as 0.
    return keypad_ ? keypad_->valueLabel()->text() : QString();
}

void TrackValueKeypadController::run(const std::function<void()>& step)
{
    // An owner may leave steps unset; calling an empty std::function would throw.
    if (step)
        step();
}
