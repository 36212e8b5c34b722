#pragma once

#include "platform/uikit/Button.h"

// A selection button whose title starts 8 points in and keeps 25 points free at the right.
class BlackSelectionButton : public Button {
    Q_OBJECT
public:
    using Button::Button;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};
