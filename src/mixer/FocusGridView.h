#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

#include <functional>

class FocusPadModel;

// The focus pad's touch grid: draws the pad's cursor over a dark gradient and hands its
// touches to the pad's model; `changed` runs after each one so the pad redraws its readout.
class FocusGridView : public View {
    Q_OBJECT
public:
    static constexpr int kCursorSize = 21;

    FocusGridView(const QRect& frame, FocusPadModel& model, QWidget* parent = nullptr);

    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;

private:
    void drawCursor(QPainter& painter, const Image& image, QPointF centre) const;
    void touched();

    FocusPadModel& model_;
    Image cursorImage_;
    Image scrubCursorImage_;
    std::function<void()> changed_;
};
