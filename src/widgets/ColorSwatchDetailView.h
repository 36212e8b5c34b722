#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/View.h"
#include "widgets/ColorSwatchDragView.h"
#include "widgets/FRGBColor.h"

#include <QPointer>

#include <optional>

// One colour swatch of the colour chooser: a rounded square showing a colour, or a dark
// well when empty. A short press reports "SwatchViewDidPress"; holding a draggable swatch
// 0.28 s starts a drag in which a chip follows the finger ("ColorSwatchDidDrag" on every
// move) and the lift drops it ("SwatchViewFinishedDrop"). A cancelled drag drops nothing
// ("SwatchViewCancelledDrop"). Every notification carries the swatch
// (ColorSwatchDetailView*); the chooser decides what they mean.
class ColorSwatchDetailView : public View {
    Q_OBJECT
public:
    static constexpr Topic<ColorSwatchDetailView*> didPressNotification{"SwatchViewDidPress"};
    static constexpr Topic<ColorSwatchDetailView*> didDragNotification{"ColorSwatchDidDrag"};
    static constexpr Topic<ColorSwatchDetailView*> finishedDropNotification{"SwatchViewFinishedDrop"};
    static constexpr Topic<ColorSwatchDetailView*> cancelledDropNotification{"SwatchViewCancelledDrop"};
    static constexpr double kHoldTime = 0.28;
    static constexpr int kCornerRadius = 6;

    explicit ColorSwatchDetailView(const QRect& frame, QWidget* parent = nullptr);
    ~ColorSwatchDetailView() override;

    bool isDraggable() const { return isDraggable_; }
    void setIsDraggable(bool draggable) { isDraggable_ = draggable; }
    bool isTouched() const { return isTouched_; }
    bool isDragged() const { return isDragged_; }
    bool isCMY() const { return isCMY_; }
    void setIsCMY(bool cmy) { isCMY_ = cmy; }

    std::optional<FRGBColor> swatchColor() const { return swatchColor_; }
    void setSwatchColor(const std::optional<FRGBColor>& color) { swatchColor_ = color; }
    std::optional<FRGBColor> dragColor() const { return dragColor_; }
    void setDragColor(const std::optional<FRGBColor>& color) { dragColor_ = color; }
    QPointF pointInColorPicker() const { return pointInColorPicker_; }
    void setPointInColorPicker(const QPointF& point) { pointInColorPicker_ = point; }
    ColorSwatchDragView* dragView() const { return dragView_; }

    // Drop preview of a hovering chip; the same colour twice redraws once.
    void didDragColor(const FRGBColor& color);
    // Takes a colour (a drag colour set on the swatch goes); the colour it has changes nothing.
    void didDropColor(const FRGBColor& color);
    void launchDragging();
    void removeDragView();

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;

private:
    QPoint chipOrigin(const QPointF& fingerInWindow) const;
    void endDrag(Topic<ColorSwatchDetailView*> topic);

    bool isDraggable_ = true;
    bool isTouched_ = false;
    bool isDragged_ = false;
    bool isCMY_ = false;
    std::optional<FRGBColor> swatchColor_;
    std::optional<FRGBColor> dragColor_;
    QPointer<ColorSwatchDragView> dragView_;
    QPointF pointInColorPicker_;
    QPointF lastFingerInWindow_;
    HoldWatcher watcher_;
};
