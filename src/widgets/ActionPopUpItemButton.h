#pragma once

#include "platform/uikit/Button.h"

// An item of an action pop-up: the image centred above, the title centred 22 points below
// the content top and cut at its tail when it is wider than the button less 16 points.
class ActionPopUpItemButton : public Button {
    Q_OBJECT
public:
    explicit ActionPopUpItemButton(const QRect& frame, QWidget* parent = nullptr);
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
};
