#pragma once

#include "platform/uikit/Control.h"

// The on/off switch of the settings rows (94 × 27): a tap flips it and sends valueChanged.
class PrefsSwitch : public Control {
    Q_OBJECT
public:
    static constexpr QSize kSize{94, 27};
    static constexpr int kRowRightInset = 18;
    static constexpr int kRowTop = 9;

    // Where a 44-point row of the given width holds its switch: at its right end.
    static QRect rowFrame(int rowWidth);

    explicit PrefsSwitch(const QRect& frame, QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

protected:
    void draw(QPainter& painter) override;

private:
    bool on_ = false;
};
