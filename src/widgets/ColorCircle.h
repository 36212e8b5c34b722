#pragma once

#include "platform/uikit/View.h"
#include "widgets/FRGBColor.h"

// The lens of the magnifier: the picked colour in a circle over a black-and-white pattern
// (so that transparency shows), in a rim that is dark over a bright wheel.
class ColorCircle : public View {
    Q_OBJECT
public:
    static constexpr QRect kRestingFrame{0, 46, 40, 40};

    explicit ColorCircle(QWidget* parent = nullptr);

    FRGBColor color() const { return color_; }
    void setColor(const FRGBColor& color);
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    float brightness() const { return brightness_; }
    void setBrightness(float brightness);

protected:
    void draw(QPainter& painter) override;

private:
    FRGBColor color_;
    float alpha_ = 1.0f;
    float brightness_ = 1.0f;
};
