#pragma once

#include "platform/uikit/Label.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/TextField.h"
#include "prefs/PrefsTableViewController.h"

#include <QPointer>

#include <memory>

class PrefsViewSubController;

// "Settings": the node name, the output frame rate and options, the default fade and hold
// of new stack items, the stack playback options, the full-screen lock and the remote
// control entries. Every control writes its setting at once and announces it where another
// part of the console must follow.
class TimePickerViewController;

class PrefsViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr float kSliderMaximum = 20.0f;

    explicit PrefsViewController(QObject* parent = nullptr);
    ~PrefsViewController() override;

    TextField* nodeNameField() const { return textField_; }
    TextField* fadeField() const { return valueLabelField_; }
    Slider* fadeSlider() const { return sliderCtl_; }
    Label* holdValueLabel() const { return holdValueLabel_; }
    PrefsViewSubController* picker() const { return viewSubController_.get(); }
    TimePickerViewController* holdTimePicker() const { return timePickerViewController_.get(); }

    int numberOfSections() const override { return 5; }
    int numberOfRows(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    bool canSelectRow(int section, int row) const override;
    void didSelectRow(int section, int row) override;

    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;
    void textFieldDidEndEditing(TextField* field) override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    TableViewCell* nodeNameCell();
    TableViewCell* outputCell(int row);
    TableViewCell* playbackCell(int row);
    TableViewCell* lockCell(int row);
    TableViewCell* remoteCell(int row);
    bool commitNodeName(TextField* field);
    bool commitFadeTime(TextField* field);
    void setTransitionDurationIn(float seconds);
    void showHoldTimePicker();
    void showPasscodeScreen();
    void passcodeDidSuccessfullyEnter(const QString& passcode);
    void endEditing();
    void showStoredValue(TextField* field);

    QPointer<TextField> textField_;
    QPointer<TextField> valueLabelField_;
    QPointer<Label> holdValueLabel_;
    QPointer<Slider> sliderCtl_;
    std::shared_ptr<PrefsViewSubController> viewSubController_;
    std::shared_ptr<TimePickerViewController> timePickerViewController_;
};
