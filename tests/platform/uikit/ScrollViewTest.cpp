#include "platform/uikit/ScrollView.h"

#include "PaintCounter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {
constexpr QSize kBounds(200, 100);

// Every pixel of a tile differs from its neighbours, so a pattern off by a pixel shows.
Image tile()
{
    QImage pixels(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, qRgb(30 * x, 30 * y, 100));
    }
    return Image(pixels);
}

QImage rgb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// A window holding a scroll view over three screens of content with two translucent boxes
// (an opaque child would keep the view from painting under it).
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest()
    {
        scroll->setContentSize(QSize(3 * kBounds.width(), kBounds.height()));
        for (const auto& [frame, colour] : {std::pair{QRect(150, 20, 100, 60), QColor(255, 0, 0, 160)},
                 std::pair{QRect(420, 10, 50, 50), QColor(0, 0, 255, 160)}}) {
            auto* box = new View(frame, scroll->contentView());
            box->setBackgroundColor(colour);
            box->show();
        }
    }
    void showAndPaint()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    // What the window shows: its backing store, where a scroll copies pixels.
    QImage shown() { return rgb(QGuiApplication::primaryScreen()->grabWindow(window.winId())); }

    View window{QRect(QPoint(0, 0), kBounds)};
    ScrollView* scroll = new ScrollView(QRect(QPoint(0, 0), kBounds), &window);
};

// With an opaque pattern behind the content, a scroll copies what the window shows and paints
// only what comes into view, and the window then shows what a fresh drawing does.
TEST_F(ScrollViewTest, OverAnOpaquePatternAScrollPaintsOnlyWhatComesIntoView)
{
    scroll->setContentPattern(tile());
    showAndPaint();
    PaintCounter paints(*scroll);
    const QRect bounds(QPoint(0, 0), kBounds);
    for (const int offset : {13, 40, 97, 90, 400, 3}) {
        SCOPED_TRACE(offset);
        const int shift = scroll->contentOffset().x() - offset;
        paints.reset();
        scroll->setContentOffset(QPoint(offset, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(scroll->contentView()->pos(), QPoint(-offset, 0));
        EXPECT_EQ(paints.painted(), QRegion(bounds) - bounds.translated(shift, 0));
        EXPECT_EQ(shown(), rgb(window.grab()));
    }
}

// Hidden, the view moves its content all the same.
TEST_F(ScrollViewTest, HiddenTheContentFollowsTheOffset)
{
    scroll->setContentPattern(tile());
    scroll->setContentOffset(QPoint(50, 0));
    EXPECT_EQ(scroll->contentView()->pos(), QPoint(-50, 0));
    showAndPaint();
    EXPECT_EQ(shown(), rgb(window.grab()));
}
} // namespace
