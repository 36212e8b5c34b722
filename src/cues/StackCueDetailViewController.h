#pragma once

#include "cues/StackItemDetail.h"

#include "platform/uikit/Label.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"

#include <QPointer>

#include <memory>

class PopoverController;
class TimePickerViewController;

// The detail of one stack item: the name of its cue, its own fade time (slider or typed)
// and its own hold time (in the hold-time picker). Every accepted change goes into the show
// at once.
class StackCueDetailViewController : public ViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr QSize kInitialSize{320, 320};
    static constexpr QSize kShownSize{320, 356};
    static constexpr QSize kPickerSize{320, 454};
    static constexpr float kSliderMaximum = 20.0f;

    StackCueDetailViewController(std::shared_ptr<QTXOstrellaCueStackItem> item, const CueList& cues);
    ~StackCueDetailViewController() override;

    StackItemDetail& detail() { return detail_; }
    void setMasterPopUp(PopoverController* popover) { masterPopUp_ = popover; }
    TextField* textField() const { return textField_; }
    TextField* valueLabelField() const { return valueLabelField_; }
    Slider* sliderCtl() const { return sliderCtl_; }
    Label* holdValueLabel() const { return holdValueLabel_; }
    TimePickerViewController* timePickerViewController() const { return timePickerViewController_.get(); }

    void setTransitionDurationIn(float seconds);
    void setCueDurationTime(float seconds);
    void selectHoldRow();

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    bool editing() const;
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;
    bool returnInName(TextField* field);
    bool returnInFade(TextField* field);

    StackItemDetail detail_;
    PopoverController* masterPopUp_ = nullptr;
    QPointer<TextField> textField_;
    QPointer<TextField> valueLabelField_;
    QPointer<Slider> sliderCtl_;
    QPointer<Label> holdValueLabel_;
    std::shared_ptr<TimePickerViewController> timePickerViewController_;
};
