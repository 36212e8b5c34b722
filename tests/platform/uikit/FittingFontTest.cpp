#include "platform/uikit/FittingFont.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"

#include <gtest/gtest.h>

namespace {
// A text that does not fit is set a size smaller at a time, never below the smallest size.
TEST(FittingFont, ShrinksATextToItsWidthDownToTheSmallestSize)
{
    const QFont font = Fonts::boldSystem(20);
    const QString name = QStringLiteral("Spots Crossed");
    const double fullWidth = Fonts::textWidth(name, font);
    const struct {
        double width;
        bool smaller;
        bool fits;
    } cases[] = {
        {fullWidth + 1, false, true},
        {fullWidth * 0.7, true, true},
        {10, true, false},
    };
    for (const auto& c : cases) {
        const QFont fitted = FittingFont::fitting(font, name, c.width, 12);
        EXPECT_EQ(fitted.pixelSize() < 20, c.smaller) << c.width;
        EXPECT_GE(fitted.pixelSize(), 12) << c.width;
        EXPECT_EQ(Fonts::textWidth(name, fitted) <= c.width, c.fits) << c.width;
        EXPECT_EQ(fitted.bold(), font.bold());
    }
    // The largest size that fits: a pixel more would not.
    const QFont shrunk = FittingFont::fitting(font, name, fullWidth * 0.7, 12);
    EXPECT_GT(Fonts::textWidth(name, Fonts::boldSystem(shrunk.pixelSize() + 1)), fullWidth * 0.7);
}

// A name on a note keeps its size when it fits and shrinks when it is long.
TEST(FittingFont, NamesShrinkToTheirLabel)
{
    Label note(QRect(0, 0, 63, 25));
    const QFont font = Fonts::marker(14);
    FittingFont::showName(note, QStringLiteral("Wash"), font);
    EXPECT_EQ(note.text(), "Wash");
    EXPECT_EQ(note.font().pixelSize(), 14);
    FittingFont::showName(note, QStringLiteral("Stage Dimmer"), font);
    EXPECT_EQ(note.text(), "Stage Dimmer");
    EXPECT_LT(note.font().pixelSize(), 14);
    EXPECT_GE(note.font().pixelSize(), FittingFont::kSmallestNameSize);
}
} // namespace
