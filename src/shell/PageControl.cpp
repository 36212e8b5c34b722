/*
 * Keeps a page number within a page count, turns taps into single steps and paints the dots. A
 * change of count or page goes through changed(), which drops the cached picture before asking for
 * a repaint. A page set from code emits no valueChanged; a tap that moves the page does.
 */
#include "shell/PageControl.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr double kDotDiameter = 7.0;
constexpr double kDotSpacing = 16.0;
const QColor kCurrentDot(255, 255, 255);
const QColor kOtherDot(255, 255, 255, 77);
} // namespace

PageControl::PageControl(const QRect& frame, QWidget* parent)
    : Control(frame, parent)
{
}

void PageControl::setNumberOfPages(int pages)
{
    const int bounded = std::max(0, pages);
    const bool changes = bounded != numberOfPages_;
    numberOfPages_ = bounded;
    // The page can move here only if the count changed, so `changes` covers both: index 4 of 5
    // pages becomes 2 when 3 are left. With no pages the upper bound stays 0, as std::clamp needs
    // low <= high.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, numberOfPages_ - 1));
    updateVisibility();
    if (changes)
        changed();
}

void PageControl::setCurrentPage(int page)
{
    const int bounded = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    if (bounded == currentPage_)
        return;
    currentPage_ = bounded;
    changed();
}

void PageControl::changed()
{
    dots_.invalidate();
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    hidesForSinglePage_ = hides;
    updateVisibility();
}

void PageControl::updateVisibility()
{
    setVisible(!(hidesForSinglePage_ && numberOfPages_ <= 1));
}

void PageControl::endTracking(const Touch& touch)
{
    // A finger that slid off before lifting turns no page.
    if (!isTouchInside(touch))
        return;
    const int step = touch.locationInView(this).x() < width() / 2.0 ? -1 : 1;
    const int before = currentPage_;
    setCurrentPage(currentPage_ + step);
    // At either end the clamp keeps the page, so nothing is reported.
    if (currentPage_ != before)
        emit valueChanged();
}

void PageControl::draw(QPainter& painter)
{
    if (numberOfPages_ <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    dots_.draw(painter, rect(), [this](QPainter& dots, const QRect&) { drawDots(dots); });
}

void PageControl::drawDots(QPainter& painter) const
{
    painter.setPen(Qt::NoPen);
    const double rowWidth = (numberOfPages_ - 1) * kDotSpacing;
    // Three dots span 2 * 16 = 32 between the outer centres, so the first lies 16 left of the
    // middle.
    const QPointF first(width() / 2.0 - rowWidth / 2.0, height() / 2.0);
    for (int page = 0; page < numberOfPages_; ++page) {
        painter.setBrush(page == currentPage_ ? kCurrentDot : kOtherDot);
        painter.drawEllipse(first + QPointF(page * kDotSpacing, 0), kDotDiameter / 2, kDotDiameter / 2);
    }
}
