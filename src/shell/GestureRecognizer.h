#pragma once

#include <QPointF>

#include <functional>
#include <optional>

// Turns one finger's strokes and a pinch's scale changes into the gesture pad's gestures. A
// quick stroke is a swipe in its main direction; a touch that barely moves is a tap, and a
// second tap soon after and close by is a double tap as well (the single tap is still
// reported, as the pad's one-tap recogniser does not wait for the two-tap one). A pinch
// reports at every change of its scale, in below 1.0 and out from 1.0 up.
class GestureRecognizer {
public:
    enum class Gesture { SwipeRight, SwipeLeft, SwipeUp, SwipeDown, PinchIn, PinchOut, SingleTap, DoubleTap };
    static constexpr double kSwipeDistance = 60.0;
    static constexpr double kSwipeSeconds = 0.5;
    static constexpr double kTapSlop = 10.0;
    static constexpr double kDoubleTapSeconds = 0.35;
    static constexpr double kDoubleTapSlop = 40.0;

    explicit GestureRecognizer(std::function<void(Gesture)> recognized);

    void touchBegan(const QPointF& point, double time);
    void touchMoved(const QPointF& point);
    void touchEnded(const QPointF& point, double time);
    // A second finger turns the stroke into a pinch: it ends as no swipe and no tap.
    void touchCancelled();
    void pinchChanged(double scale);

private:
    struct Stroke {
        QPointF start;
        QPointF last;
        double startTime = 0.0;
    };
    void tapped(const QPointF& point, double time);
    void swiped(const QPointF& delta);

    std::function<void(Gesture)> recognized_;
    std::optional<Stroke> stroke_;
    std::optional<std::pair<QPointF, double>> lastTap_;
};
