#pragma once

#include "platform/uikit/TableViewCell.h"

class ImageView;
class Label;

// A status row: a label on the left, a status text on the right and a status image; the
// text keeps clear of the disclosure indicator when there is one.
class StatusTextTableCell : public TableViewCell {
    Q_OBJECT
public:
    explicit StatusTextTableCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    Label* mainTextLabel() const { return mainTextLabel_; }
    Label* subTextLabel() const { return subTextLabel_; }
    ImageView* statusImageView() const { return statusImageView_; }

protected:
    void layoutSubviews() override;

private:
    Label* subTextLabel_;
    Label* mainTextLabel_;
    ImageView* statusImageView_;
    int createdWidth_;
};
