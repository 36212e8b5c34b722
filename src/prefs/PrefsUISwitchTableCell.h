#pragma once

#include "prefs/PrefsTableCell.h"

class PrefsSwitch;

// A settings row with an on/off switch on the right; it shows no selection.
class PrefsUISwitchTableCell : public PrefsTableCell {
    Q_OBJECT
public:
    explicit PrefsUISwitchTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    PrefsSwitch* switchControl() const { return switchControl_; }

private:
    PrefsSwitch* switchControl_;
};
