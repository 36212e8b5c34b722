#pragma once

#include "platform/uikit/TextField.h"

// A text field whose text (also while editing) sits `textOffset` points lower, 3 by default.
class QTXCustomUITextField : public TextField {
    Q_OBJECT
public:
    explicit QTXCustomUITextField(const QRect& frame, QWidget* parent = nullptr);

    float textOffset() const { return textOffset_; }
    void setTextOffset(float offset);

    QRectF textRectForBounds(const QRectF& bounds) const override;

private:
    float textOffset_ = 3.0f;
};
