#pragma once

#include "platform/uikit/Button.h"

// The start screen's big buttons: the image sits 8 points left of the standard place.
class MainViewButton : public Button {
    Q_OBJECT
public:
    using Button::Button;
    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
};
