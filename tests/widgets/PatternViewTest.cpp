#include "widgets/PatternView.h"

#include "PaintCounter.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr QRect kFrame(0, 0, 60, 40);

Image pattern(int alpha)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(qRgba(20, 90, 160, 255));
    pixels.setPixel(3, 3, qRgba(20, 90, 160, alpha));
    return Image(pixels);
}

// A view over another paints the one under it only where it lets it show through: filled with
// an opaque colour or tiled from an opaque pattern it hides it, and the one under it is spared
// its painting; anything translucent shows it and has it painted.
TEST(PatternView, OnlyAnOpaqueViewSparesThePaintingOfTheViewUnderIt)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<View>(QWidget*)> over;
        bool hides;
    } cases[] = {
        {"opaque pattern", [](QWidget* parent) { return std::make_unique<PatternView>(pattern(255), kFrame, parent); },
            true},
        {"pattern with one translucent pixel",
            [](QWidget* parent) { return std::make_unique<PatternView>(pattern(254), kFrame, parent); }, false},
        {"opaque colour",
            [](QWidget* parent) {
                auto view = std::make_unique<View>(kFrame, parent);
                view->setBackgroundColor(Qt::darkRed);
                return view;
            },
            true},
        {"translucent colour",
            [](QWidget* parent) {
                auto view = std::make_unique<View>(kFrame, parent);
                view->setBackgroundColor(QColor(120, 0, 0, 200));
                return view;
            },
            false},
        {"colour taken away",
            [](QWidget* parent) {
                auto view = std::make_unique<View>(kFrame, parent);
                view->setBackgroundColor(Qt::darkRed);
                view->setBackgroundColor(QColor());
                return view;
            },
            false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        View window(kFrame);
        View under(kFrame, &window);
        under.setBackgroundColor(QColor(0, 200, 0, 128));
        const std::unique_ptr<View> over = test.over(&window);
        window.show();
        QCoreApplication::processEvents();
        PaintCounter underPaints(under);
        over->update();
        QCoreApplication::processEvents();
        EXPECT_EQ(underPaints.count() == 0, test.hides);
    }
}
} // namespace
