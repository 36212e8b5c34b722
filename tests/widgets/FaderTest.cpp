/*
 * Drives a fader with set values and made-up touches, and checks the height of its two parts, the
 * events it sends, what it repaints and the looks it draws. minView covers the empty part from the
 * top down to an edge and maxView the filled part below, so many checks come down to where that
 * edge lies. The expected positions count on the fader being 2 points lower than the frame it is
 * given, such as 398 for 400. Tests of the touch glide turn real durations back on and move the
 * clock by hand.
 */
#include "InstantAnimations.h"
#include "PaintCounter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/View.h"
#include "widgets/FaderLook.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
class FaderTest : public ::testing::Test {
protected:
    // Lets changes take effect at once, so geometry can be read right after a call; tests of the
    // glide undo it with setDurationsZero(false).
    InstantAnimations instantAnimations_;
};

TEST_F(FaderTest, ValuePlacementInA400HighFrame)
{
    QTXFader fader(QRect(31, 18, 66, 400), 0);
    ASSERT_EQ(fader.height(), 398);
    EXPECT_EQ(fader.value(), 100);
    EXPECT_EQ(fader.minView()->height(), 0);
    struct Case {
        float minimum, maximum, value;
        int emptyHeight;
    };
    // The empty height is 398 * (1 - share of the range), rounded: 127 of 255 gives 199.8, so 200.
    // Values outside the range stop at 0 or 398 though value() keeps them, and a range of no width
    // counts as full.
    const Case cases[] = {
        {0, 100, 50, 199},
        {0, 100, 0, 398},
        {0, 100, 100, 0},
        {0, 255, 127, 200},
        {0, 255, 255, 0},
        {0, 100, 150, 0},
        {0, 100, -20, 398},
        {40, 40, 40, 0},
    };
    for (const Case& c : cases) {
        fader.setMinimumValue(c.minimum);
        fader.setMaximumValue(c.maximum);
        fader.setValue(c.value);
        EXPECT_EQ(fader.value(), c.value);
        EXPECT_EQ(fader.minView()->height(), c.emptyHeight) << c.value << " of " << c.minimum << ".." << c.maximum;
        EXPECT_EQ(fader.maxView()->geometry(), QRect(0, c.emptyHeight, 66, 398 - c.emptyHeight));
    }
    fader.setMinimumValue(0);
    fader.setMaximumValue(100);
    fader.setValue(150);
    // maxRect() does not stop at the ends: 398 * (1 - 1.5) = -199.
    EXPECT_EQ(fader.maxRect().height(), -199);
}

TEST_F(FaderTest, TouchesSetTheValueByHeight)
{
    QTXFader fader(QRect(0, 0, 66, 402), 3);
    fader.setMaximumValue(255);
    int events = 0;
    QObject::connect(&fader, &Control::valueChanged, [&] { ++events; });
    // Over 400 points, y 100 gives 255 * (1 - 100 / 400) = 191.25, and touches beyond the fader
    // stop at the ends. The double tap at 300 leaves the value alone and sends nothing, hence 3
    // events from 4 touches.
    const struct {
        double y;
        int tapCount;
        float value;
    } cases[] = {{-50, 1, 255}, {500, 1, 0}, {100, 1, 191.25f}, {300, 2, 191.25f}};
    for (const auto& c : cases) {
        fader.touchesBegan({Touch::at(&fader, {10, c.y}, c.tapCount)});
        EXPECT_FLOAT_EQ(fader.value(), c.value) << c.y;
    }
    EXPECT_EQ(events, 3);

    // Locked, the fader keeps its value under a move but still sends valueChanged.
    fader.setIsLocked(true);
    fader.touchesMoved({Touch::at(&fader, {10, 0})});
    EXPECT_FLOAT_EQ(fader.value(), 191.25f);
    EXPECT_EQ(events, 4);
}

TEST_F(FaderTest, TouchDownGlidesMovesJump)
{
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    QTXFader fader(QRect(0, 0, 66, 202), 0);
    fader.touchesBegan({Touch::at(&fader, {10, 100})});
    EXPECT_EQ(fader.minView()->height(), 0);
    // Slightly more than the full duration, so the glide is over. The move further down needs no
    // such advance: it sets the edge at once.
    time.advance(QTXFader::kTouchDownAnimation + 0.02);
    EXPECT_EQ(fader.minView()->height(), 100);
    fader.touchesMoved({Touch::at(&fader, {10, 150})});
    EXPECT_EQ(fader.minView()->height(), 150);
}

// A new value repaints only the band between the old and the new edge, and the window under
// the fader nothing more; an unchanged value repaints nothing.
TEST_F(FaderTest, AMoveRepaintsOnlyTheStripTheEdgeMovedOver)
{
    View window(QRect(0, 0, 120, 440));
    auto* fader = new QTXFader(QRect(20, 20, 66, 402), 0, &window);
    fader->setValue(50);
    window.show();
    PaintCounter paints(*fader);
    PaintCounter windowPaints(window);
    // The first pass always runs; more follow until one paints nothing, up to ten, so the paints
    // of showing the window stay out of the checks below.
    for (int pass = 0; pass < 10 && (pass == 0 || paints.count() > 0); ++pass) {
        paints.reset();
        QCoreApplication::processEvents();
    }
    const auto strip = [&](int from, int to) { return QRect(0, from, fader->width(), to - from); };
    struct Step {
        float value;
        QRect repainted;
    };
    // 400 points high: the edge at 200 for 50, 196 for 51, 0 for 100.
    for (const Step step : {Step{51, strip(196, 200)}, Step{51, {}}, Step{51.1f, {}}, Step{50, strip(196, 200)},
             Step{100, strip(0, 200)}}) {
        // 51.1 puts the edge at 195.6, which rounds to the same 196 as 51, so that step expects no
        // repaint.
        paints.reset();
        windowPaints.reset();
        fader->setValue(step.value);
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.painted(), QRegion(step.repainted)) << step.value;
        // The strip is moved into window coordinates and subtracted; anything the window painted
        // beyond it would be left over.
        EXPECT_TRUE((windowPaints.painted() - step.repainted.translated(fader->pos())).isEmpty()) << step.value;
    }

    // A touch glides the edge down to it; every frame of the glide repaints inside the band.
    Animation::setDurationsZero(false);
    ManualScreenTime time;
    paints.reset();
    fader->touchesBegan({Touch::at(fader, {10, 100})});
    // Twelve frames of a tenth each run past the end of the glide. Handling events after each one
    // lets the frames paint separately.
    for (int frame = 0; frame < 12; ++frame) {
        time.advance(QTXFader::kTouchDownAnimation / 10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fader->minView()->height(), 100);
    EXPECT_EQ(paints.painted(), QRegion(strip(0, 100)));
}

QImage rendered(QTXFader& fader)
{
    QImage image(fader.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so pixels that no child paints stay
    // transparent.
    fader.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST_F(FaderTest, LooksAreRenderedOncePerTypeAndRedrawnWhenEmptied)
{
    auto& store = QTXFadeImageTest::sharedFaderImage();
    // The store is shared by the whole process, so looks left by earlier tests are dropped first.
    store.clearMixerFaderImages();
    QTXFader fader(QRect(0, 0, 66, 302), 0);
    // Puts the edge of the 300 high fader at 150, so y 100 below samples the empty part and y 200
    // the filled one.
    fader.setValue(50);
    const QImage image = rendered(fader);
    ASSERT_FALSE(store.normalMixerMinImage().isNull());
    ASSERT_FALSE(store.normalMixerMaxImage().isNull());
    // The key stands for the image's content, so an equal key after the second fader shows that
    // the look was reused.
    const qint64 first = store.normalMixerMaxImage().pixels().cacheKey();
    QTXFader second(QRect(0, 0, 66, 302), 0);
    rendered(second);
    EXPECT_EQ(store.normalMixerMaxImage().pixels().cacheKey(), first);

    // Below the sheen: the empty part dark, the filled part the purple gradient; a light
    // edge along the bottom.
    const QColor empty = image.pixelColor(55, 100);
    const QColor filled = image.pixelColor(55, 200);
    EXPECT_LT(empty.red() + empty.green() + empty.blue(), 60);
    EXPECT_GT(filled.red(), filled.green() + 40);
    EXPECT_GT(filled.blue(), filled.green() + 40);
    EXPECT_EQ(qAlpha(image.pixel(33, 299)), 102);

    store.setNormalMixerMaxImage(Image());
    rendered(second);
    EXPECT_FALSE(store.normalMixerMaxImage().isNull());
}

TEST_F(FaderTest, HairlinesAlternateLightAndDark)
{
    const Image empty = FaderLook::render(0, {60, 120}, FaderLook::Part::Empty, Image(), Image());
    const Image filled = FaderLook::render(0, {60, 120}, FaderLook::Part::Filled, Image(), Image());
    // Rows 1 and 2 carry no line; rows 0 mod 3 (from 3 on) the dark line over the light one.
    const QColor plainEmpty = empty.pixels().pixelColor(30, 61);
    // 60 is a multiple of 3 and lies on a line; 61 leaves 1 and does not.
    const QColor lineEmpty = empty.pixels().pixelColor(30, 60);
    EXPECT_EQ(lineEmpty.alpha(), 255);
    EXPECT_NE(plainEmpty, lineEmpty);
    const QColor plainFilled = filled.pixels().pixelColor(30, 61);
    const QColor lineFilled = filled.pixels().pixelColor(30, 60);
    EXPECT_LT(lineFilled.red(), plainFilled.red() + 20);
    EXPECT_NE(plainFilled, lineFilled);
}

TEST_F(FaderTest, PairHalvesShareTheirInnerEdge)
{
    // Column 32 is the last of 33, so x 0 and x 32 at y 0 are the top corners. The first argument
    // of render picks the shape: 0 stands alone, 1 is the left half and 2 the right.
    const QSize size(33, 200);
    const Image single = FaderLook::render(0, size, FaderLook::Part::Empty, Image(), Image());
    const Image left = FaderLook::render(1, size, FaderLook::Part::Filled, Image(), Image());
    const Image right = FaderLook::render(2, size, FaderLook::Part::Empty, Image(), Image());
    // Rounded outer corners are clear; the inner corners of a pair are square.
    EXPECT_EQ(qAlpha(single.pixels().pixel(32, 0)), 0);
    EXPECT_EQ(qAlpha(left.pixels().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(left.pixels().pixel(32, 0)), 255);
    EXPECT_EQ(qAlpha(right.pixels().pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(right.pixels().pixel(32, 0)), 0);
    // The seam: a black line down the left half's inner edge in its filled look.
    const QColor seam = left.pixels().pixelColor(32, 150);
    const QColor beside = left.pixels().pixelColor(28, 150);
    EXPECT_LT(seam.red(), beside.red());
    EXPECT_LT(seam.red() + seam.green() + seam.blue(), 40);
}
} // namespace
