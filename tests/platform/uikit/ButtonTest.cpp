#include "platform/uikit/Button.h"

#include <QImage>

#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr QRect kFrame{0, 0, 80, 30};
// A corner that title and image leave alone: only the plate shows there.
constexpr QPoint kPlatePixel{2, 2};
const QColor kPlateGrey(80, 80, 80);

Image filled(QSize size, const QColor& colour)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(colour);
    return Image(pixels);
}

// The button as it shows over a black screen.
QImage drawn(Button& button)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int brightest(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qGray(image.pixel(x, y)));
    }
    return most;
}

// Whatever screen made it, a disabled button shows as out of use: its title or picture fades on
// a plate that stays whole, or a button of a plate alone fades whole. One given a disabled look
// of its own shows that instead.
TEST(Button, ADisabledButtonShowsFadedUnlessItHasItsOwnDisabledLook)
{
    const struct {
        const char* name;
        std::function<void(Button&)> dress;
        bool contentFades;
        bool plateFades;
    } cases[] = {
        {"titled", [](Button& button) { button.setTitle(QStringLiteral("Edit")); }, true, false},
        {"pictured",
            [](Button& button) {
                button.setImage(filled({12, 12}, Qt::white));
            },
            true, false},
        {"plate alone", [](Button&) {}, true, true},
        {"own disabled title colour",
            [](Button& button) {
                button.setTitle(QStringLiteral("Edit"));
                button.setTitleColor(Qt::white, Button::Disabled);
            },
            false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button button(kFrame);
        button.setBackgroundImage(filled(kFrame.size(), kPlateGrey));
        c.dress(button);
        const QImage enabled = drawn(button);
        button.setEnabled(false);
        const QImage disabled = drawn(button);
        EXPECT_EQ(brightest(disabled) < brightest(enabled), c.contentFades);
        EXPECT_EQ(disabled.pixel(kPlatePixel) != enabled.pixel(kPlatePixel), c.plateFades);
        button.setEnabled(true);
        EXPECT_EQ(drawn(button), enabled) << "enabled again, it shows as before";
    }
}
} // namespace
