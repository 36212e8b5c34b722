#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr QSize kLabelSize(120, 24);

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the label draws, drawn directly: its background, then its elided text.
QImage drawnDirectly(const Label& label)
{
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(label.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(label.font());
    painter.setPen(label.currentTextColor());
    const QString shown = QFontMetricsF(label.font()).elidedText(label.text(), Qt::ElideRight, label.width());
    painter.drawText(image.rect(), int(label.textAlignment() | Qt::AlignVCenter), shown);
    return image;
}

// Each change a label shows at its next repaint, though it had drawn itself before.
TEST(PaintCache, ALabelDrawnBeforeShowsEachChangeAsItWouldDrawnAfresh)
{
    struct Change {
        const char* name;
        std::function<void(Label&)> apply;
    };
    const Change changes[] = {
        {"text", [](Label& label) { label.setText(QStringLiteral("Another cue")); }},
        {"colour", [](Label& label) { label.setTextColor(Qt::red); }},
        {"highlight",
            [](Label& label) {
                label.setHighlightedTextColor(Qt::blue);
                label.setHighlighted(true);
            }},
        {"font",
            [](Label& label) {
                QFont bold = label.font();
                bold.setBold(true);
                label.setFont(bold);
            }},
        {"alignment", [](Label& label) { label.setTextAlignment(Qt::AlignRight); }},
        {"narrower", [](Label& label) { label.resize(50, kLabelSize.height()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Label label(QRect(QPoint(0, 0), kLabelSize));
        label.setText(QStringLiteral("Cue one, full"));
        const QImage before = grabbed(label);
        EXPECT_EQ(before, drawnDirectly(label));
        change.apply(label);
        const QImage after = grabbed(label);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, drawnDirectly(label));
    }
}

// A view that draws a stretchable image over its whole area.
class ImageBox : public QWidget {
public:
    explicit ImageBox(Image image)
        : image_(std::move(image))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        image_.draw(painter, QRectF(rect()));
    }

private:
    Image image_;
};

TEST(PaintCache, AStretchableImageDrawsEachSizeItKeepsAsItWouldDirectly)
{
    QImage pixels(5, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.setPixel(x, y, qRgba(40 * x, 40 * y, 200, 255));
    const Image image = Image(pixels).stretchable(2, 2);
    ImageBox box(image);
    for (const QSize size : {QSize(30, 20), QSize(60, 12), QSize(30, 20), QSize(7, 40)}) {
        SCOPED_TRACE(size.width());
        box.resize(size);
        QImage direct(size, QImage::Format_ARGB32_Premultiplied);
        direct.fill(box.palette().color(QPalette::Window));
        QPainter painter(&direct);
        image.draw(painter, QRectF(direct.rect()));
        painter.end();
        EXPECT_EQ(grabbed(box), direct);
    }
}
} // namespace
