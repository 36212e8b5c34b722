#pragma once

#include "platform/uikit/Button.h"

// The activate pad of a cue page cell: its number centred as if set in 36-point bold, its
// image at the left, 32 points above the content top.
class CueActivateButton : public Button {
    Q_OBJECT
public:
    using Button::Button;

    bool shouldDrawSelection() const { return shouldDrawSelection_; }
    void setShouldDrawSelection(bool on);

    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
    QRectF imageRectForContentRect(const QRectF& contentRect) const override;

private:
    bool shouldDrawSelection_ = false;
};
