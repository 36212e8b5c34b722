#pragma once

#include "widgets/NameValueCell.h"

// A timing row: bold name, a wide grey-blue value label at the right, an optional control.
class TimeDisplayCell : public NameValueCell {
    Q_OBJECT
public:
    static const QString reuseIdentifierName;

    TimeDisplayCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    Label* valueLabel() const { return valueLabel_; }
    void setValueLabel(Label* label) { valueLabel_ = label; }

protected:
    QRect valueFrame(int w) const override { return {w - 152, 8, 136, 25}; }
    int viewRightInset() const override { return 154; }
    QWidget* valueWidget() const override { return valueLabel_; }

private:
    Label* valueLabel_;
};
