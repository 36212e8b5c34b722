#pragma once

#include "mixer/TrackValueEnterView.h"
#include "mixer/TrackValueKeypad.h"
#include "platform/uikit/TextField.h"
#include "widgets/RepeatingUIButton.h"

#include <QPointer>

#include <functional>
#include <memory>

// Works one open value keypad for its owner (the mixer's or the track detail panel's): its
// Full, Mid, Off, Up and Down buttons, digit keys, backspace and typed text go through the
// keypad arithmetic into the track and the field, and the owner hears of every change to
// refresh and announce it.
class TrackValueKeypadController : public TrackValueEnterViewDelegate,
                                   public TextFieldDelegate,
                                   public RepeatingButtonDelegate {
public:
    struct Steps {
        // After a button changed the track (also when it changed nothing).
        std::function<void()> afterButton;
        // After a key or typed text changed the track; the field keeps the typed digits.
        std::function<void()> afterEntry;
        // After every key, taken or refused.
        std::function<void()> afterKey;
        // Done, and Return in the field.
        std::function<void()> done;
        std::function<void()> returned;
    };

    TrackValueKeypadController(TrackValueEnterView* keypad, TrackPtr track, TrackValueKeypad::Kind kind, Steps steps);
    ~TrackValueKeypadController() override;
    TrackValueKeypadController(const TrackValueKeypadController&) = delete;
    TrackValueKeypadController& operator=(const TrackValueKeypadController&) = delete;

    TrackValueEnterView* keypad() const { return keypad_; }
    const TrackPtr& track() const { return value_.track(); }
    TrackValueKeypad::Kind kind() const { return value_.kind(); }

    // The field shows the track's value again, the level kept within its range.
    void showTrackValue();
    // A fader beside the keypad moved that axis: the keypad edits it from now on.
    void followAxis(TrackValueKeypad::Kind kind);
    void setFieldText(const QString& text);
    void stopRepeats();

    void trackValueFullAction();
    void trackValueOffAction();
    void trackValueMidAction();
    void trackValueUpAction();
    void trackValueDownAction();

    void keypadDidPress(int tag) override;
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;
    void repeatingButtonAction(RepeatingUIButton* button) override;

private:
    void wire();
    void showButtonResult(const QString& text);
    QString fieldText() const;
    static void run(const std::function<void()>& step);

    QPointer<TrackValueEnterView> keypad_;
    // The keypad's signals reach this controller only while it lives.
    std::unique_ptr<QObject> receiver_ = std::make_unique<QObject>();
    TrackValueKeypad value_;
    Steps steps_;
};
