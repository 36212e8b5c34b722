#pragma once

#include "cues/CuePictureControls.h"
#include "cues/StackItemDetail.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "screens/CueDetailScreen.h"

#include <QPointer>

#include <memory>

class Button;
class CueDetailImageControlHeader;
class PopoverController;
class TimePickerViewController;

// The detail of one stack item: the picture, name and type action of its cue, its own fade
// time (slider or typed) and its own hold time (in the hold-time picker). Every accepted
// change goes into the show at once; re-recording or making the cue editable stops the
// stack playback first.
class StackCueDetailViewController : public ViewController,
                                     public CueDetailScreen,
                                     private TextFieldDelegate,
                                     private AlertViewDelegate {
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

    CuePtr representedCue() const override;
    bool representsStackItem() const override { return true; }
    void dismissPopover(bool animated) override;

    CueDetailImageControlHeader* imageHeaderView() const { return imageHeaderView_; }
    CuePictureControls& pictures() { return pictures_; }
    // The action of the cue's type; none for a visualiser cue or an item without a cue.
    Button* actionRow() const { return actionRow_; }
    void selectActionRow();

    void viewWillAppear(bool animated) override;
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
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    int cueType() const;
    void buildActionRow(View* root, int top);
    bool actionRowSelectable() const;

    StackItemDetail detail_;
    const CueList& cues_;
    CuePictureControls pictures_;
    CueDetailImageControlHeader* imageHeaderView_ = nullptr;
    Button* actionRow_ = nullptr;
    std::shared_ptr<AlertView> confirmation_;
    PopoverController* masterPopUp_ = nullptr;
    QPointer<TextField> textField_;
    QPointer<TextField> valueLabelField_;
    QPointer<Slider> sliderCtl_;
    QPointer<Label> holdValueLabel_;
    std::shared_ptr<TimePickerViewController> timePickerViewController_;
};
