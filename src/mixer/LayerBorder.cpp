/*
 * Gives a view a border by adding a child overlay that paints it, and reads the border back from
 * that same child. The overlay is the sole record: set() finds or creates it, and the getters fall
 * back to defaults when there is none. Qt's parent ownership deletes it along with the view.
 */
#include "mixer/LayerBorder.h"

#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/View.h"

#include <QPainter>

namespace {
// The border lives in a child that covers the view, stays on top and lets touches through.
class BorderOverlay : public View {
public:
    explicit BorderOverlay(QWidget* parent)
        : View(QRect(QPoint(0, 0), parent->size()), parent)
    {
        setObjectName(QStringLiteral("LayerBorder"));
        setUserInteractionEnabled(false);
        setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
        // Qt keeps a child hidden when it is added to a parent already on screen, so it has to be
        // shown explicitly.
        show();
    }

    QColor color;
    double lineWidth = 0.0;
    double radius = 0.0;

protected:
    void draw(QPainter& painter) override
    {
        if (lineWidth <= 0.0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, lineWidth));
        painter.setBrush(Qt::NoBrush);
        // The pen straddles its path, so the path moves in by half the line. With a width of 2 on
        // a 100 wide view it runs from 1 to 99 and the stroke is not cut off.
        const double inset = lineWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
};

BorderOverlay* overlayOf(const QWidget* view)
{
    // BorderOverlay has no Q_OBJECT, so the search goes by View and name, and the cast confirms
    // the type. Looking at direct children alone keeps a nested view's border from being taken for
    // this one's.
    return dynamic_cast<BorderOverlay*>(
        view->findChild<View*>(QStringLiteral("LayerBorder"), Qt::FindDirectChildrenOnly));
}
} // namespace

namespace LayerBorder {

void set(QWidget* view, const QColor& color, double width, double cornerRadius)
{
    BorderOverlay* overlay = overlayOf(view);
    if (!overlay)
        overlay = new BorderOverlay(view);
    overlay->color = color;
    overlay->lineWidth = width;
    overlay->radius = cornerRadius;
    // Siblings added since the last call would otherwise lie above the border.
    overlay->raise();
    overlay->update();
}

double width(const QWidget* view)
{
    const BorderOverlay* overlay = overlayOf(view);
    return overlay ? overlay->lineWidth : 0.0;
}

QColor color(const QWidget* view)
{
    const BorderOverlay* overlay = overlayOf(view);
    return overlay ? overlay->color : QColor(Qt::black);
}

double cornerRadius(const QWidget* view)
{
    const BorderOverlay* overlay = overlayOf(view);
    return overlay ? overlay->radius : 0.0;
}

} // namespace LayerBorder
