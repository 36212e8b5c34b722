#pragma once

#include "patch/TrackTypeOptions.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"
#include "show/ShowTypes.h"
#include "widgets/PrefsSwitch.h"
#include "widgets/TableViewController.h"

#include <QPointer>

#include <array>
#include <memory>

class AlertScreen;
class ColorModeChooserViewController;

// The track type panel: the track's fixture type (custom layout, colour changer, X/Y) and the
// options of that type: the level range, the colour mode of a colour changer, fine (16-bit)
// control of an X/Y fixture with its X and Y ranges. Changing the type leaves the track's
// channels as they are. While a value field is being typed, a Done key commits it.
class OutputChannelsLayoutTypeViewController : public TableViewController, private TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 370};
    static constexpr QRect kValueFieldFrame{200, 7, 78, 30};

    explicit OutputChannelsLayoutTypeViewController(AlertScreen& alerts, QObject* parent = nullptr);
    ~OutputChannelsLayoutTypeViewController() override;

    void setRepresentedItem(const TrackPtr& track) { representedItem_ = track; }
    TrackPtr representedItem() const { return representedItem_; }

    TextField* rangeLoTextField() const { return rangeLoTextField_; }
    TextField* rangeHiTextField() const { return rangeHiTextField_; }
    PrefsSwitch* fineControlSwitch() const { return fineControlSwitch_; }
    TextField* xyRangeTextField(TrackTypeOptions::XYRangeField field) const { return xyRangeFields_[size_t(field)]; }
    Button* numPadDoneButton() const { return numPadDoneButton_; }
    // The Done key: commits the value field being typed, if any.
    void endKeyboardInput();
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void toggleXYFineControl();

protected:
    void loadView() override;
    void viewDidLoad() override { reloadData(); }

private:
    int numberOfSections() const override;
    int numberOfRows(int section) const override;
    QString titleForHeader(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    bool canSelectRow(int section, int row) const override;
    void didSelectRow(int section, int row) override;
    bool textFieldShouldChangeCharacters(
        TextField* field, int position, int length, const QString& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;

    int fixtureType() const;
    TableViewCell* typeCell(int row);
    TableViewCell* optionCell(int row);
    TableViewCell* rangeCell(bool low);
    TableViewCell* fineControlCell();
    TableViewCell* colorModeCell();
    TableViewCell* xyRangeCell(int row);
    TextField* addValueField(TableViewCell* cell, const QString& text);
    std::array<TextField*, 6> valueFields() const;
    TextField* editingField() const;
    int xyRangeIndex(const TextField* field) const;
    bool commitXYRange(TextField* field, TrackTypeOptions::XYRangeField edited);
    void showDoneKey(QWidget* focused);

    AlertScreen& alerts_;
    TrackPtr representedItem_;
    QPointer<TextField> rangeLoTextField_;
    QPointer<TextField> rangeHiTextField_;
    QPointer<PrefsSwitch> fineControlSwitch_;
    std::array<QPointer<TextField>, 4> xyRangeFields_;
    QPointer<Button> numPadDoneButton_;
    std::shared_ptr<ColorModeChooserViewController> colorModeViewController_;
};
