#pragma once

#include "platform/uikit/Button.h"

// The dark back button of the toolbars: always made 52 × 30 at the origin (the owner moves
// it and sets its title), white title centred 3 points right of the middle.
class CustomBackButton : public Button {
    Q_OBJECT
public:
    static const QString backgroundImageName;

    explicit CustomBackButton(const QRect& ignoredFrame = {}, QWidget* parent = nullptr);
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};
