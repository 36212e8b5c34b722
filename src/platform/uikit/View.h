#pragma once

#include "platform/uikit/Touch.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

// The base of the console's views: a widget placed by explicit frames in points (one point
// is one logical pixel), whose children follow their autoresizing rules when it changes
// size, which draws in draw() and which reads the pointer as touches.
//
// Touch handlers that a subclass does not override pass the touch on to the parent view, as
// an unhandled touch goes to the next responder.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    explicit View(const QRect& frame, QWidget* parent = nullptr);
    ~View() override;

    QRect frame() const { return geometry(); }
    // Moves and sizes the view and, at once, lays out its children for the new size (even
    // while hidden, when the widget events would come only at show time).
    void setFrame(const QRect& frame);
    // Sets the frame of any widget, laying out a view's children at once.
    static void setFrameOf(QWidget* widget, const QRect& frame);
    // Applies the children's resizing rules and layoutSubviews() if the size changed since
    // the last layout.
    void layoutIfNeeded();
    QRect bounds() const { return rect(); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The first view with `tag` among this view and its descendants, depth first.
    View* viewWithTag(int tag);

    int autoresizingMask() const;
    void setAutoresizingMask(int mask);
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    bool isUserInteractionEnabled() const;
    void setUserInteractionEnabled(bool enabled);

    // Opacity of the view with its children, 0..1, as shown.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // For an animation of the opacity: the value it heads for, and each step shown on the way.
    // Touches follow the value headed for from the start, as on the tablet, where they read
    // the model and not the screen: a view that fades in takes them from its first frame, and
    // one that fades out takes none.
    void beginAlphaAnimation(double target);
    void showAlphaStep(double alpha);

    // Filled before draw(); invalid (the default) means clear.
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);

    void setNeedsDisplay() { update(); }
    void setNeedsLayout();

    // Whether a touch of this view is being followed right now.
    bool hasActiveTouch() const { return activeTouch_.has_value(); }
    // Ends every touch in progress with touchesCancelled (as the system does when an alert
    // comes up). Views also cancel their own touch when they are hidden.
    static void cancelAllTouches();

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);

protected:
    // Custom drawing, in points with the origin at the top left.
    virtual void draw(QPainter& painter);
    // Runs after the children were resized by their rules, whenever the size changes.
    virtual void layoutSubviews() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Touch touchFromEvent(QMouseEvent* event, int tapCount) const;
    void cancelActiveTouch();

    int tag_ = 0;
    QSize laidOutSize_;
    bool autoresizesSubviews_ = true;
    double alpha_ = 1.0;
    // What touches read: the opacity set, or the one an animation heads for.
    double touchAlpha_ = 1.0;
    QColor backgroundColor_;
    std::optional<Touch> activeTouch_;
    bool touchHandled_ = false;
};
