/*
 * Checks the two steps of the calculator: calculateLevels turns band levels into held peaks, and
 * bgCalculateIntersectArea then measures how far the bars of those peaks fill an area of the view.
 * The second step takes no levels, so it depends on the calculateLevels call made before it on the
 * same object.
 */
#include "audio/QTXFFTCalculator.h"

#include <array>
#include <gtest/gtest.h>

namespace {
// A 360 × 280 view: grid steps of 10, bars of 8 bands 40 wide from x = 20.
const QRectF kView(0, 0, 360, 280);
constexpr std::array<float, 4> kUnadjusted{1, 1, 1, 1};

// The band must be below kBands; nothing checks it.
std::array<float, QTXFFTCalculator::kBands> levelsWith(int band, float level)
{
    std::array<float, QTXFFTCalculator::kBands> levels{};
    levels[band] = level;
    return levels;
}

TEST(QTXFFTCalculator, HoldsPeaksWithTheChosenDecay)
{
    // Full level once, then silence: Falloff multiplies by 0.9 at each call, AcceleratingFalloff
    // by 0.95 and then by 0.9, so 0.855 is left after two calls.
    const struct {
        int mode;
        float afterOneCall;
        float afterTwoCalls;
    } cases[] = {
        {QTXFFTCalculator::NoHold, 0.0f, 0.0f},
        {QTXFFTCalculator::Falloff, 0.9f, 0.81f},
        {QTXFFTCalculator::AcceleratingFalloff, 0.95f, 0.95f * 0.9f},
        {QTXFFTCalculator::NoHoldAlso, 0.0f, 0.0f},
    };
    const auto loud = levelsWith(0, 1.0f);
    const auto quiet = levelsWith(0, 0.0f);
    for (const auto& entry : cases) {
        // Peaks live on in the calculator, so each mode needs a new one.
        QTXFFTCalculator calculator(kView);
        EXPECT_FLOAT_EQ(calculator.calculateLevels(loud.data(), entry.mode)[0], 1.0f) << entry.mode;
        EXPECT_FLOAT_EQ(calculator.calculateLevels(quiet.data(), entry.mode)[0], entry.afterOneCall) << entry.mode;
        EXPECT_FLOAT_EQ(calculator.calculateLevels(quiet.data(), entry.mode)[0], entry.afterTwoCalls) << entry.mode;
    }
}

TEST(QTXFFTCalculator, MeasuresHowTheBarsMeetTheArea)
{
    QTXFFTCalculator calculator(kView);
    // Band 0 full: a bar from x 20 to 60, 280 × 0.144 + 0.5 = 40.82 high.
    const auto levels = levelsWith(0, 1.0f);
    calculator.calculateLevels(levels.data(), QTXFFTCalculator::Falloff);
    // Heights count up from y = 0, so this area lies wholly beyond the bar's top at 40.82.
    const QLineF above(QPointF(0, 200), QPointF(360, 280));
    const QLineF underBar(QPointF(30, 10), QPointF(50, 30));
    // The bar's top cuts this area in the middle: (40.82 - 20.82) / 40 = 0.5. Its x range is just
    // band 0's, so no empty band lowers the average. The last case swaps the corners and must give
    // the same.
    const QLineF acrossTop(QPointF(20, 20.82), QPointF(60, 60.82));
    const struct {
        QLineF area;
        int type;
        float output;
    } cases[] = {
        {above, QTXFFTCalculator::Average, 0.0f},
        {above, QTXFFTCalculator::Peak, 0.0f},
        {above, QTXFFTCalculator::Trigger, 0.0f},
        {underBar, QTXFFTCalculator::Average, 1.0f},
        {underBar, QTXFFTCalculator::Peak, 1.0f},
        {underBar, QTXFFTCalculator::Trigger, 1.0f},
        {acrossTop, QTXFFTCalculator::Average, 0.5f},
        {acrossTop, QTXFFTCalculator::Peak, 0.5f},
        {QLineF(QPointF(60, 60.82), QPointF(20, 20.82)), QTXFFTCalculator::Peak, 0.5f},
    };
    for (const auto& entry : cases) {
        EXPECT_NEAR(
            calculator.bgCalculateIntersectArea(entry.area, {}, 8, QTXFFTCalculator::OneArea, entry.type, kUnadjusted),
            entry.output, 1e-4f)
            << entry.area.p1().x() << "," << entry.area.p1().y() << " type " << entry.type;
        // The arguments may be evaluated in either order; outPower() already holds the result of
        // the same measurement just above.
        EXPECT_FLOAT_EQ(
            calculator.outPower(), calculator.bgCalculateIntersectArea(entry.area, {}, 8, 1, entry.type, kUnadjusted));
    }
}

TEST(QTXFFTCalculator, ScalesEachQuarterOfTheBandsAndRejectsOtherBandCounts)
{
    QTXFFTCalculator calculator(kView);
    auto levels = levelsWith(31, 1.0f);
    calculator.calculateLevels(levels.data(), QTXFFTCalculator::Falloff);
    // Band 31 of 32: the column from 330 to 340; 280 × 0.183 × 2 = 102.48, truncated to 102.
    const QLineF column(QPointF(330, 0), QPointF(340, 102.5));
    EXPECT_FLOAT_EQ(calculator.bgCalculateIntersectArea(column, {}, 32, 1, QTXFFTCalculator::Peak, {1, 1, 1, 2}), 1.0f);
    // Starts just where the bar ends, at 102 + 0.5. Without the truncation the bar would reach
    // 102.98 and trigger.
    EXPECT_FLOAT_EQ(calculator.bgCalculateIntersectArea(QLineF(QPointF(330, 102.5), QPointF(340, 110)), {}, 32, 1,
                        QTXFFTCalculator::Trigger, {1, 1, 1, 2}),
        0.0f);
    // A factor of 0 for bands 24 to 31 still leaves a bar 0.5 high, which meets the column at y =
    // 0.
    EXPECT_FLOAT_EQ(
        calculator.bgCalculateIntersectArea(column, {}, 32, 1, QTXFFTCalculator::Trigger, {1, 1, 1, 0}), 1.0f)
        << "the half point stays";
    // The column does meet the bar, so these zeros come from the unsupported arguments alone.
    EXPECT_EQ(calculator.bgCalculateIntersectArea(column, {}, 12, 1, QTXFFTCalculator::Trigger, kUnadjusted), 0.0f);
    EXPECT_EQ(calculator.bgCalculateIntersectArea(column, {}, 32, 2, QTXFFTCalculator::Trigger, kUnadjusted), 0.0f);
}

} // namespace
