#pragma once

#include "platform/uikit/Button.h"

// A button whose title keeps 20 points free on both sides.
class QTXBlackRoundedButton : public Button {
    Q_OBJECT
public:
    using Button::Button;
    QRectF titleRectForContentRect(const QRectF& c) const override
    {
        return {c.x() + 20, c.y(), c.width() - 40, c.height()};
    }
};
