#pragma once

#include "platform/uikit/TextField.h"
#include "widgets/NameValueCell.h"

// A row with a bold name, a control (a slider, typically) and an editable number at the
// right ("1.0" until the screen sets another).
class SliderDisplayCell : public NameValueCell {
    Q_OBJECT
public:
    static const QString reuseIdentifierName;

    SliderDisplayCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    TextField* valueLabelField() const { return valueLabelField_; }
    void setValueLabelField(TextField* field) { valueLabelField_ = field; }

protected:
    QRect valueFrame(int w) const override { return {w - 62, 10, 46, 25}; }
    int viewRightInset() const override { return 64; }
    QWidget* valueWidget() const override { return valueLabelField_; }

private:
    TextField* valueLabelField_;
};
