#pragma once

#include "platform/uikit/Control.h"
#include "platform/uikit/Image.h"

class QTXFadeImageTest;

// The console's vertical level control: the part below the value shows the type's filled
// look, the part above it the empty look. A touch makes the value jump to the touched
// height. Both looks are rendered once per fader type into the shared image store and then
// only clipped and copied, so a mixer of many faders redraws cheaply; all faders of one type
// must therefore have one size while the type's cached pair is in use.
//
// Types: 0 mixer level, 1 mixer X (left of a pair), 2 mixer Y (right), 3 detail level,
// 4 detail X, 5 detail Y, 6 mixer short, 7 detail short.
class QTXFader : public Control {
    Q_OBJECT
public:
    static constexpr double kTouchDownAnimation = 0.15;

    // The fader is made 2 points lower than `frame`; it starts full (value 100 of 0..100).
    QTXFader(const QRect& frame, int faderType, QWidget* parent = nullptr);

    float value() const { return value_; }
    void setValue(float value) { setValue(value, false); }
    // Not clamped: a value past the maximum draws full, one below the minimum empty.
    void setValue(float value, bool animated);
    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float value) { minimumValue_ = value; }
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float value) { maximumValue_ = value; }

    bool isContinuous() const { return continuous_; }
    void setContinuous(bool on) { continuous_ = on; }
    // A locked fader keeps its value on touches but still reports each of them.
    bool isLocked() const { return isLocked_; }
    void setIsLocked(bool locked) { isLocked_ = locked; }
    bool isResizing() const { return isResizing_; }
    void setIsResizing(bool resizing) { isResizing_ = resizing; }
    QObject* delegate() const { return delegate_; }
    void setDelegate(QObject* delegate) { delegate_ = delegate; }
    int faderType() const { return faderType_; }
    void setFaderType(int type);

    // Kept until the next draw, which takes the type's cached looks again.
    Image minimumTrackImage() const { return minimumTrackImage_; }
    void setMinimumTrackImage(const Image& image);
    Image maximumTrackImage() const { return maximumTrackImage_; }
    void setMaximumTrackImage(const Image& image);

    // The empty (upper) and filled (lower) parts.
    View* minView() const { return minView_; }
    View* maxView() const { return maxView_; }
    // The frames of the last placement, unclamped: maxRect went to minView, minRect to maxView.
    QRect minRect() const { return minRect_; }
    QRect maxRect() const { return maxRect_; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;

    // A closed outline of the fader's size with quarter-ellipse corners.
    QPainterPath clipCornersToOval(float ovalWidth, float ovalHeight) const;

protected:
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    void takeTouch(const Touch& touch, bool animated);
    void ensureLooks();
    void repaintMovedStrip();

    float value_ = 100.0f;
    float minimumValue_ = 0.0f;
    float maximumValue_ = 100.0f;
    View* minView_;
    View* maxView_;
    Image minimumTrackImage_;
    Image maximumTrackImage_;
    Image shadowImage_;
    Image highlightImage_;
    QRect minRect_;
    QRect maxRect_;
    // The parts' frames as last asked to be painted.
    QRect drawnEmptyArea_;
    QRect drawnFilledArea_;
    bool continuous_ = false;
    bool isResizing_ = true;
    bool isLocked_ = false;
    QObject* delegate_ = nullptr;
    int faderType_;
    QTXFadeImageTest& faderImageObject_;
};
