#pragma once

#include "platform/uikit/View.h"
#include "shell/GestureRecognizer.h"

// The gesture pad's surface: one finger (or the pointer) strokes and taps; two fingers, or the
// wheel with Ctrl held on a desktop, pinch.
class GestureSurfaceView : public View {
    Q_OBJECT
public:
    // One wheel notch with Ctrl pinches by this much.
    static constexpr double kWheelPinchStep = 0.1;

    GestureSurfaceView(
        const QRect& frame, std::function<void(GestureRecognizer::Gesture)> recognized, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    bool pinchEvent(QEvent* event);

    GestureRecognizer recognizer_;
    double pinchStartDistance_ = 0.0;
};
