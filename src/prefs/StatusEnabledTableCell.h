#pragma once

#include "platform/uikit/TableViewCell.h"

class Label;
class PrefsSwitch;

// A status row with a label and the switch that turns a sender or service on and off.
class StatusEnabledTableCell : public TableViewCell {
    Q_OBJECT
public:
    explicit StatusEnabledTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    Label* mainTextLabel() const { return mainTextLabel_; }
    PrefsSwitch* enabledSwitch() const { return enabledSwitch_; }

private:
    Label* mainTextLabel_;
    PrefsSwitch* enabledSwitch_;
};
