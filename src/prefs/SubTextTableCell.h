#pragma once

#include "platform/uikit/TableViewCell.h"

class Label;

// A row with a second text on the right (a node's address beside its name).
class SubTextTableCell : public TableViewCell {
    Q_OBJECT
public:
    explicit SubTextTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    Label* subTextLabel() const { return subTextLabel_; }

private:
    Label* subTextLabel_;
};
