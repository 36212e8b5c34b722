#pragma once

#include "platform/uikit/ViewController.h"
#include "widgets/HoldTimeWheels.h"

#include <functional>

class Label;
class PickerView;

// The hold-time picker: five wheels for days, hours, minutes, seconds and tenths under a
// large text of the chosen time. It reports every turn at once; the screen that pushed it
// decides what the value does.
class TimePickerViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kLabelHeight = 140;
    static constexpr int kLabelFontSize = 42;
    static constexpr int kToolbarHeight = 44;

    TimePickerViewController();

    // Receives the new total after every turn of a wheel.
    void setDelegate(std::function<void(float seconds)> delegate) { delegate_ = std::move(delegate); }
    // Turns the wheels to the value and shows its text.
    void setSelectionsFromTotalSeconds(float seconds);
    float numberOfTotalSeconds() const;
    static QString timecodeStringFromTotalSeconds(float seconds) { return HoldTimeWheels::text(seconds); }

    PickerView* timePickerView() const { return timePickerView_; }
    Label* label() const { return label_; }
    QSize contentSizeForViewInPopover() const override;

protected:
    void loadView() override;

private:
    void wheelDidTurn();

    std::function<void(float)> delegate_;
    PickerView* timePickerView_ = nullptr;
    Label* label_ = nullptr;
};
