#pragma once

#include "platform/uikit/Slider.h"

// A slider whose value jumps to the touched position (animated on touch down), reporting
// every change; touches with a tap count other than 1 are ignored.
class QTXUISlider : public Slider {
    Q_OBJECT
public:
    using Slider::Slider;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;

private:
    void jumpTo(const Touch& touch, bool animated);
};
