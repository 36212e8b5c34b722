#pragma once

#include "platform/uikit/View.h"

// The stem of the magnifier: dark over a bright wheel, light over a dark one. A stem 40
// high (resting) shows nothing.
class ColorV : public View {
    Q_OBJECT
public:
    explicit ColorV(const QRect& frame, QWidget* parent = nullptr);

    bool isBlack() const { return black_; }
    void setBlack(bool black);

protected:
    void draw(QPainter& painter) override;

private:
    bool black_ = true;
};
