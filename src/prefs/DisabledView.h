#pragma once

#include "platform/uikit/View.h"

class Label;

// The cover of the input monitor while Art-Net or its input is off.
class DisabledView : public View {
    Q_OBJECT
public:
    explicit DisabledView(const QRect& frame, QWidget* parent = nullptr);

    Label* messageLabel() const { return messageLabel_; }

protected:
    void draw(QPainter& painter) override;

private:
    Label* messageLabel_;
};
