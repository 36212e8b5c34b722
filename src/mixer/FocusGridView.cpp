/*
 * Passes touches to the model and paints what the model then reports; the grid stores no position
 * itself. Each touch handler first lets the model take the touch and then calls touched(), which
 * repaints the grid and runs the pad's callback. Reversing that order would let the callback see
 * the old values.
 */
#include "mixer/FocusGridView.h"

#include "mixer/FocusPadModel.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {
const QColor kTopGradColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f);
const QColor kCentreCrossColor = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
const QColor kCrossHairColor = QColor::fromRgbF(1.0f, 0.6f, 0.6f);
// Equal x values make the gradient vertical. It runs to 480, past a grid 290 high, so the bottom
// edge is only about 60% of the way to black.
constexpr QPointF kGradientStart{160, 0};
constexpr QPointF kGradientEnd{160, 480};
} // namespace

FocusGridView::FocusGridView(const QRect& frame, FocusPadModel& model, QWidget* parent)
    : View(frame, parent)
    , model_(model)
    , cursorImage_(Image::named(QStringLiteral("focus_cursor.png")))
    , scrubCursorImage_(Image::named(QStringLiteral("focus_cursor_scrub.png")))
{
}

void FocusGridView::touchesBegan(const Touches& touches)
{
    // Only the first touch counts; further fingers are ignored.
    model_.touchBegan(touches.front().locationInView(this));
    touched();
}

void FocusGridView::touchesMoved(const Touches& touches)
{
    model_.touchMoved(touches.front().locationInView(this));
    touched();
}

void FocusGridView::touchesEnded(const Touches&)
{
    model_.touchEnded();
    touched();
}

void FocusGridView::touchesCancelled(const Touches& touches)
{
    // A cancelled touch ends like a lifted one, so the model is not left in the middle of a touch.
    touchesEnded(touches);
}

void FocusGridView::touched()
{
    update();
    if (changed_)
        changed_();
}

void FocusGridView::drawCursor(QPainter& painter, const Image& image, QPointF centre) const
{
    // 21 is 10 + 1 + 10, so the image's middle pixel lies on the point. Rounding keeps it on whole
    // pixels: a centre of 145.4 gives a left edge of 135.
    const QRectF square(std::round(centre.x() - 10), std::round(centre.y() - 10), kCursorSize, kCursorSize);
    image.draw(painter, square);
}

void FocusGridView::draw(QPainter& painter)
{
    QLinearGradient gradient(kGradientStart, kGradientEnd);
    gradient.setColorAt(0, kTopGradColor);
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int width = rect().width();
    const int height = rect().height();
    // One value serves both lines, 145 for a width of 290, which relies on the grid being square.
    const int centre = int(std::lround(width * 0.5));
    painter.setPen(QPen(kCentreCrossColor, 1));
    painter.drawLine(0, centre, width, centre);
    painter.drawLine(centre, 0, centre, height);
    const QPointF cursor = model_.cursorPosition();
    if (model_.controlStyle() == FocusPadModel::kNorm) {
        painter.setPen(QPen(kCrossHairColor, 1));
        painter.drawLine(0, int(std::lround(cursor.y())), width, int(std::lround(cursor.y())));
        painter.drawLine(int(std::lround(cursor.x())), 0, int(std::lround(cursor.x())), height);
        drawCursor(painter, cursorImage_, cursor);
    } else {
        // The scrub cursor is there all the time in this style; the plain cursor joins it only
        // during a touch.
        drawCursor(painter, scrubCursorImage_, model_.scrubPosition());
        if (model_.mouseDown())
            drawCursor(painter, cursorImage_, cursor);
    }
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // Drawn last to lie over the lines. A pen 1 wide reaches one pixel beyond the rectangle's
    // size, so width - 1 ends on the last column.
    painter.drawRect(QRect(0, 1, width - 1, height - 2));
}
