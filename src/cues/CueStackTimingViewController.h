#pragma once

#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class Button;
class Slider;
class TimePickerViewController;

// "Timing": one fade and one hold time for every item of the shown stack. It changes no
// stack itself; the screen's Apply reads the two values. Every opening starts from the
// default fade and hold settings.
class CueStackTimingViewController : public ViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 454};
    static constexpr float kSliderMaximum = 20.0f;
    static constexpr int kRowHeight = 44;
    static constexpr int kHeaderHeight = 46;
    static constexpr int kRowInset = 10;

    CueStackTimingViewController();
    ~CueStackTimingViewController() override;

    float transitionTime() const { return transitionTime_; }
    float holdTime() const { return holdTime_; }
    // The screen's Apply, also offered by the hold-time page.
    void setApplyAction(std::function<void()> apply) { apply_ = std::move(apply); }

    void setTransitionDurationIn(float seconds);
    void setCueDurationTime(float seconds);
    // Opens the hold-time picker inside the popover, unless the fade is being typed.
    void selectHoldRow();

    Slider* sliderCtl() const { return sliderCtl_; }
    TextField* valueLabelField() const { return valueLabelField_; }
    Label* holdValueLabel() const { return holdValueLabel_; }
    TimePickerViewController* timePickerViewController() const { return timePickerViewController_.get(); }

    void viewWillDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;

    float transitionTime_ = 0.0f;
    float holdTime_ = 0.0f;
    std::function<void()> apply_;
    Slider* sliderCtl_ = nullptr;
    QPointer<TextField> valueLabelField_;
    QPointer<Label> holdValueLabel_;
    std::shared_ptr<TimePickerViewController> timePickerViewController_;
};
