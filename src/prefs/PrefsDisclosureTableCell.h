#pragma once

#include "prefs/PrefsTableCell.h"

class Label;

// A settings row that opens a further screen: its value in blue on the right, then the
// disclosure indicator.
class PrefsDisclosureTableCell : public TableViewCell {
    Q_OBJECT
public:
    explicit PrefsDisclosureTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    Label* subTextLabel() const { return subTextLabel_; }

private:
    Label* subTextLabel_;
};
