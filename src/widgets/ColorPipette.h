#pragma once

#include "platform/uikit/View.h"
#include "widgets/FRGBColor.h"

class ColorCircle;
class ColorV;

// The magnifier that marks the picked point of the colour wheel: a lens showing the colour
// on a stem. At rest the lens sits on the point; while the finger moves it lifts above it.
class ColorPipette : public View {
    Q_OBJECT
public:
    static constexpr QSize kSize{40, 86};
    static constexpr double kLiftDuration = 0.3;
    static constexpr double kRestDuration = 0.6;

    ColorPipette(const QRect& frame, const FRGBColor& color, QWidget* parent = nullptr);

    FRGBColor color() const { return color_; }
    void setColor(const FRGBColor& color);
    float alpha() const;
    void setAlpha(float alpha);
    float brightness() const;
    // Above 0.5 the dark rim and stem, else the light ones.
    void setBrightness(float brightness);

    // The marked point in the pipette's own coordinates: the centre of the resting lens.
    QPoint spot() const { return {18, height() - 22}; }

    bool isMaximized() const { return maximized_; }
    void maximize();
    void minimize();

    ColorCircle* lens() const { return cc_; }
    ColorV* stem() const { return cv_; }

private:
    void applyFrames(bool lifted);

    FRGBColor color_;
    ColorCircle* cc_ = nullptr;
    ColorV* cv_ = nullptr;
    bool maximized_ = false;
};
