#pragma once

#include "platform/uikit/Control.h"
#include "platform/uikit/Image.h"

// A horizontal value control: the part of the track left of the thumb shows the minimum
// track image, the part right of it the maximum track image. Dragging the thumb changes the
// value (valueChanged on every change while continuous). A frame shorter than the thumb grows
// about its middle to the thumb's height: the tablet lets the thumb overhang such a frame, a
// widget would cut it off.
class Slider : public Control {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    explicit Slider(const QRect& frame, QWidget* parent = nullptr);

    float value() const { return value_; }
    virtual void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    void setMinimumValue(float value);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool on) { continuous_ = on; }

    void setMinimumTrackImage(const Image& image);
    void setMaximumTrackImage(const Image& image);
    void setThumbImage(const Image& image, int state = 0);

    QRectF trackRect() const;
    QRectF thumbRect() const;

protected:
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void draw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF thumbSize() const;
    float valueForX(double x) const;

    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    bool continuous_ = true;
    double grabOffset_ = 0.0;
    Image minimumTrack_;
    Image maximumTrack_;
    Image thumb_;
    Image highlightedThumb_;
};
