#pragma once

#include "widgets/NameValueCell.h"

// A row with a bold name, a blue value label at the right and an optional control between.
class DisplayCell : public NameValueCell {
    Q_OBJECT
public:
    DisplayCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    Label* valueLabel() const { return valueLabel_; }
    void setValueLabel(Label* label) { valueLabel_ = label; }

protected:
    QRect valueFrame(int w) const override { return {w - 62, 8, 46, 25}; }
    int viewRightInset() const override { return 64; }
    QWidget* valueWidget() const override { return valueLabel_; }

private:
    Label* valueLabel_;
};
