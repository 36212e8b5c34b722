#pragma once

#include "prefs/PrefsTableViewController.h"
#include "prefs/PrefsValuePicker.h"

// The list picker of one setting: its allowed values with a checkmark on the current one;
// a tap stores the value at once and the picker stays open. For the Art-Net universes it
// carries the direction's enable switch.
class PrefsViewSubController : public PrefsTableViewController {
    Q_OBJECT
public:
    explicit PrefsViewSubController(QObject* parent = nullptr);

    PrefsValuePicker::Type controllerType() const { return picker_.type(); }
    void setControllerType(PrefsValuePicker::Type type) { picker_.setType(type); }

    int numberOfSections() const override { return picker_.numberOfSections(); }
    int numberOfRows(int section) const override { return picker_.numberOfRows(section); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override { return picker_.headerTitle(section); }
    bool canSelectRow(int section, int row) const override { return picker_.canSelect(section, row); }
    void didSelectRow(int section, int row) override;

    void viewWillAppear(bool animated) override;

private:
    PrefsValuePicker picker_;
};
