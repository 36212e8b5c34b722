/*
 * Checks that a view which has already painted itself shows the right picture after a change,
 * whatever it kept from the first painting. Each test draws the expected picture straight into an
 * image, over the window colour, and compares it pixel for pixel with what the widget gives when
 * grabbed. Labels and buttons share one loop over named changes, with a fresh view for each
 * change. The stretchable image instead goes through several sizes in one widget, so that earlier
 * sizes can leave something behind.
 */
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace {
constexpr QSize kLabelSize(120, 24);
constexpr QSize kButtonSize(140, 36);

// A change to what a view shows, by name.
template <class View> struct Change {
    // Goes into the trace, so a failure tells which change was not shown.
    const char* name;
    // Has to alter the pixels and not just the state, since the pictures before and after are
    // required to differ.
    std::function<void(View&)> apply;
};

// A window-coloured picture of the widget's size with what `draw` paints over it.
QImage drawnOnWindow(const QWidget& widget, const std::function<void(QPainter&)>& draw)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // These views have no parent, so a grab starts from their window background; the direct
    // picture must start from the same colour to be equal.
    image.fill(widget.palette().color(QPalette::Window));
    QPainter painter(&image);
    draw(painter);
    return image;
}

QImage grabbed(QWidget& widget)
{
    // QImage equality also compares formats, so the grab is brought to the format of the direct
    // pictures.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the label draws, drawn directly: its background, then its elided text.
QImage drawnDirectly(const Label& label)
{
    // Font, colour, alignment and width are all read from the label at the time of the call, so
    // the same function gives the expected picture both before and after a change.
    return drawnOnWindow(label, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(label.font());
        painter.setPen(label.currentTextColor());
        // Cuts the text to the present width: 120 pixels at first, 50 after the "narrower" change.
        const QString shown = QFontMetricsF(label.font()).elidedText(label.text(), Qt::ElideRight, label.width());
        painter.drawText(label.rect(), int(label.textAlignment() | Qt::AlignVCenter), shown);
    });
}

// Shows each change of `changes` on a fresh view made by `make`: the view, drawn once before
// the change, shows it at its next repaint as `direct` draws it.
template <class View>
void expectEachChangeDrawnAfresh(const std::function<std::unique_ptr<View>()>& make,
    std::span<const Change<View>> changes, const std::function<QImage(View&)>& direct)
{
    for (const Change<View>& change : changes) {
        SCOPED_TRACE(change.name);
        // A new view for each change, so that no change builds on the one before it.
        const std::unique_ptr<View> view = make();
        // This first painting fills whatever the view keeps. Without it nothing stale could turn
        // up later and the test would prove little.
        const QImage before = grabbed(*view);
        // Shows that the direct drawing matches the view before anything changes, so a mismatch
        // further down can be put down to the change.
        EXPECT_EQ(before, direct(*view));
        change.apply(*view);
        const QImage after = grabbed(*view);
        // If a change left the picture as it was, a stale drawing would pass the next check
        // unnoticed.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, direct(*view));
    }
}

// Each change a label shows at its next repaint, though it had drawn itself before.
TEST(PaintCache, ALabelDrawnBeforeShowsEachChangeAsItWouldDrawnAfresh)
{
    const Change<Label> changes[] = {
        {"text", [](Label& label) { label.setText(QStringLiteral("Another cue")); }},
        {"colour", [](Label& label) { label.setTextColor(Qt::red); }},
        {"highlight",
            [](Label& label) {
                // The colour shows only while the label is highlighted, so one change sets both.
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
    const auto make = [] {
        auto label = std::make_unique<Label>(QRect(QPoint(0, 0), kLabelSize));
        label->setText(QStringLiteral("Cue one, full"));
        return label;
    };
    expectEachChangeDrawnAfresh<Label>(make, changes, [](Label& label) { return drawnDirectly(label); });
}

// A button whose drawing can also be taken directly, past what it keeps.
class PlainButton : public Button {
public:
    using Button::Button;
    // Runs the button's own draw, so the expected picture comes from the same code as the painted
    // one. The comparison finds stale pictures, not mistakes inside draw.
    QImage drawnDirectly()
    {
        return drawnOnWindow(*this, [this](QPainter& painter) { draw(painter); });
    }
};

Image gradient(int width, int height)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    // Red grows by 40 a column and green by 40 a row, so each pixel is unlike the others. This
    // holds for sides up to 7: x = 6 gives 240, but x = 7 would give 280, more than a byte holds.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixel(x, y, qRgba(40 * x, 40 * y, 200, 255));
    return Image(pixels);
}

// The plate every button of a test stands on: one image, so that its pixels are shared.
const Image& plate()
{
    // The "stretched elsewhere" change takes these same pixels with (1, 3) in place of (2, 2), so
    // only the stretch point tells the two backgrounds apart.
    static const Image image = gradient(5, 5);
    return image;
}

// Each change a button shows at its next repaint, though it had drawn itself before: its
// title and its look in every state that matters.
TEST(PaintCache, AButtonDrawnBeforeShowsEachChangeAsItWouldDrawnAfresh)
{
    const Change<PlainButton> changes[] = {
        {"title", [](Button& button) { button.setTitle(QStringLiteral("Another cue")); }},
        {"title colour", [](Button& button) { button.setTitleColor(Qt::yellow); }},
        {"shadow colour", [](Button& button) { button.setTitleShadowColor(Qt::red); }},
        {"shadow offset",
            [](Button& button) {
                button.setTitleShadowOffset({2, 2});
            }},
        {"highlighted with its own title colour, shadow reversed",
            [](Button& button) {
                button.setTitleColor(Qt::yellow, Button::Highlighted);
                button.setReversesTitleShadowWhenHighlighted(true);
                // Keeps the plate as it is, so the difference must come from the title and its
                // shadow; the next change covers the darkened plate.
                button.setAdjustsImageWhenHighlighted(false);
                button.setHighlighted(true);
            }},
        {"highlighted, darkening its plate", [](Button& button) { button.setHighlighted(true); }},
        {"highlighted background",
            [](Button& button) {
                button.setBackgroundImage(gradient(3, 3), Button::Highlighted);
                button.setHighlighted(true);
            }},
        {"selected title",
            [](Button& button) {
                // A title set for Selected is not seen until the button is selected, so both steps
                // belong to one change.
                button.setTitle(QStringLiteral("Chosen"), Button::Selected);
                button.setSelected(true);
            }},
        {"disabled", [](Button& button) { button.setEnabled(false); }},
        {"narrower, the title elided", [](Button& button) { button.resize(60, kButtonSize.height()); }},
        {"font",
            [](Button& button) {
                QFont larger = button.titleFont();
                larger.setPointSize(larger.pointSize() + 4);
                button.setTitleFont(larger);
            }},
        {"image", [](Button& button) { button.setImage(gradient(5, 5)); }},
        {"background image", [](Button& button) { button.setBackgroundImage(gradient(4, 4).stretchable(2, 2)); }},
        {"background image stretched elsewhere",
            [](Button& button) { button.setBackgroundImage(plate().stretchable(1, 3)); }},
        {"insets", [](Button& button) { button.setContentEdgeInsets(QMargins(30, 0, 0, 0)); }},
        {"alignment", [](Button& button) { button.setContentHorizontalAlignment(Button::Alignment::Leading); }},
        {"rounded rectangle", [](Button& button) { button.setButtonType(Button::RoundedRect); }},
    };
    const auto make = [] {
        auto button = std::make_unique<PlainButton>(QRect(QPoint(0, 0), kButtonSize));
        button->setTitle(QStringLiteral("Cue one, full"));
        // The button starts with a shadow that has both a colour and an offset, so changing either
        // one alone is visible.
        button->setTitleShadowColor(Qt::black);
        button->setTitleShadowOffset({0, 1});
        button->setBackgroundImage(plate().stretchable(2, 2));
        return button;
    };
    expectEachChangeDrawnAfresh<PlainButton>(make, changes, [](PlainButton& button) { return button.drawnDirectly(); });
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
        // The widget's size is the size asked of the image, so resizing the box is enough to ask
        // for another one.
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
    // One box takes all the sizes in turn, so what was kept for an earlier size is still there to
    // be used wrongly.
    ImageBox box(image);
    // 30 by 20 comes back after 60 by 12, which tries returning to a size already drawn. The other
    // two each grow one side and shrink the other, so a picture kept by width or height alone
    // would not fit.
    for (const QSize size : {QSize(30, 20), QSize(60, 12), QSize(30, 20), QSize(7, 40)}) {
        SCOPED_TRACE(size.width());
        box.resize(size);
        QImage direct(size, QImage::Format_ARGB32_Premultiplied);
        direct.fill(box.palette().color(QPalette::Window));
        QPainter painter(&direct);
        image.draw(painter, QRectF(direct.rect()));
        // Ends the painting before the image is read for the comparison.
        painter.end();
        EXPECT_EQ(grabbed(box), direct);
    }
}
} // namespace
