#pragma once

#include "platform/uikit/Control.h"

// The on/off switch of the settings rows (94 × 27): a tap flips it and sends valueChanged.
class PrefsSwitch : public Control {
    Q_OBJECT
public:
    static constexpr QSize kSize{94, 27};

    explicit PrefsSwitch(const QRect& frame, QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

protected:
    void draw(QPainter& painter) override;

private:
    bool on_ = false;
};
