#include "InstantAnimations.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "widgets/HoldTimeWheels.h"
#include "widgets/PickerView.h"
#include "widgets/TimePickerViewController.h"
#include "widgets/WheelSpin.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Rows = HoldTimeWheels::Rows;

TEST(HoldTimeWheelsTest, ValuesTurnTheWheelsAndReadBackWithDays)
{
    const std::vector<std::tuple<float, Rows, QString>> cases{
        {0.0f, {0, 0, 0, 0, 0}, "0d 00:00:00.0"},
        {3725.5f, {0, 1, 2, 5, 5}, "0d 01:02:05.5"},
        {90061.3f, {1, 1, 1, 1, 3}, "1d 01:01:01.3"},
        {59.96f, {0, 0, 1, 0, 0}, "0d 00:01:00.0"},
        {5.96f, {0, 0, 0, 6, 0}, "0d 00:00:06.0"},
        {604799.9f, {6, 23, 59, 59, 9}, "6d 23:59:59.9"},
        {1e9f, {6, 23, 59, 59, 9}, "6d 23:59:59.9"},
        {-4.0f, {0, 0, 0, 0, 0}, "0d 00:00:00.0"},
    };
    for (const auto& [seconds, rows, text] : cases) {
        EXPECT_EQ(HoldTimeWheels::rowsFor(seconds), rows) << seconds;
        EXPECT_EQ(HoldTimeWheels::text(seconds), text) << seconds;
    }
    EXPECT_FLOAT_EQ(HoldTimeWheels::totalSeconds({0, 1, 2, 5, 0}), 3725.0f);
    EXPECT_FLOAT_EQ(HoldTimeWheels::totalSeconds({6, 23, 59, 59, 9}), 604799.9f);
    EXPECT_EQ(HoldTimeWheels::rowTitle(0, 6), "6d");
    EXPECT_EQ(HoldTimeWheels::rowTitle(1, 3), "03h");
    EXPECT_EQ(HoldTimeWheels::rowTitle(4, 0), ".0");
}

TEST(TimePickerTest, ATurnOfTheTenthsWheelReportsTheTotalAndShowsIt)
{
    ManualScreenTime time; // a drag that takes no time throws nothing
    TimePickerViewController picker;
    std::vector<float> reported;
    picker.setDelegate([&](float seconds) { reported.push_back(seconds); });
    picker.setSelectionsFromTotalSeconds(0.0f);
    EXPECT_EQ(picker.label()->text(), "0d 00:00:00.0");
    EXPECT_TRUE(reported.empty()) << "setting the wheels reports nothing";

    PickerView* wheels = picker.timePickerView();
    wheels->resize(320, PickerView::kNaturalHeight);
    // The tenths wheel is the last column; dragging it up by seven rows turns it to .7.
    const int x = wheels->width() / 2 + (46 + 56 + 56 + 56 + 42) / 2 - 21;
    const int middle = wheels->height() / 2;
    QTest::mousePress(wheels, Qt::LeftButton, {}, QPoint(x, middle + 100));
    QTest::mouseMove(wheels, QPoint(x, middle + 100 - 7 * PickerView::kRowHeight));
    QTest::mouseRelease(wheels, Qt::LeftButton, {}, QPoint(x, middle + 100 - 7 * PickerView::kRowHeight));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported.front(), 0.7f);
    EXPECT_EQ(picker.label()->text(), "0d 00:00:00.7");
    EXPECT_EQ(wheels->selectedRow(4), 7);
}
// A wheel dragged from row 2 by the finger over 0.1 s and let go: it spins on with the
// finger's speed, slows down evenly and rests on the row nearest to where that carries it.
TEST(WheelSpinTest, AFlickSpinsOnAndLandsOnTheRowItsSpeedReaches)
{
    struct Case {
        double rowsDragged; // up is positive
        double restBeforeRelease;
        int landsOn;
    };
    // 4 rows in 0.1 s: 40 rows/s coast 40² / 80 = 20 rows further.
    const std::vector<Case> cases{
        {0.5, 0.0, 3}, // 5 rows/s: 0.3 rows on, rounded from 2.8
        {2.0, 0.0, 9}, // 20 rows/s: 5 rows on
        {4.0, 0.0, 26}, // 40 rows/s, the most: 20 rows on
        {8.0, 0.0, 29}, // past the end: rests on the last row
        {-1.5, 0.0, 0}, // downwards, 15 rows/s: 2.8 rows down, stops at the first row
        {2.0, 0.3, 4}, // the finger rested before letting go: no spin
    };
    constexpr double kRow = 40.0;
    for (const Case& c : cases) {
        ManualScreenTime time;
        std::vector<int> landed;
        std::vector<double> positions;
        WheelSpin wheel(30, kRow, {[&] {}, [&](int row) { landed.push_back(row); }});
        wheel.setRow(2);
        const double startY = 100.0;
        wheel.dragBegan(startY);
        for (int step = 1; step <= 4; ++step) {
            time.advance(0.025);
            wheel.dragMoved(startY - c.rowsDragged * kRow * step / 4);
        }
        time.advance(c.restBeforeRelease);
        wheel.dragEnded(startY - c.rowsDragged * kRow);
        for (int frame = 0; frame < 200 && wheel.isSpinning(); ++frame) {
            positions.push_back(wheel.position());
            time.advance(WheelSpin::kFramePeriod);
        }
        EXPECT_FALSE(wheel.isSpinning()) << c.rowsDragged;
        EXPECT_EQ(landed, std::vector<int>{c.landsOn}) << c.rowsDragged;
        EXPECT_EQ(wheel.position(), c.landsOn) << c.rowsDragged;
        // It moves one way and slows down all along.
        for (size_t i = 2; i < positions.size(); ++i) {
            const double before = positions[i - 1] - positions[i - 2];
            const double now = positions[i] - positions[i - 1];
            EXPECT_GE(std::abs(before) + 1e-9, std::abs(now)) << c.rowsDragged << " frame " << i;
            EXPECT_GE(before * now, 0.0) << c.rowsDragged << " frame " << i;
        }
    }
}

TEST(WheelSpinTest, ATouchStopsASpinWhereItIsAndATapSettlesOnTheNearestRow)
{
    ManualScreenTime time;
    std::vector<int> landed;
    WheelSpin wheel(60, 40.0, {[] {}, [&](int row) { landed.push_back(row); }});
    wheel.spinBy(10);
    time.advance(0.2);
    ASSERT_TRUE(wheel.isSpinning());
    const double caught = wheel.position();
    EXPECT_GT(caught, 0.0);
    EXPECT_LT(caught, 10.0);
    wheel.dragBegan(50.0);
    EXPECT_FALSE(wheel.isSpinning());
    time.advance(1.0);
    EXPECT_EQ(wheel.position(), caught);
    EXPECT_TRUE(landed.empty());
    wheel.spinBy(0);
    time.advance(1.0);
    EXPECT_EQ(landed, std::vector<int>{int(std::lround(caught))});
}

// With animations switched off the wheels arrive at once: a tap below the band turns the
// seconds wheel to the next row and reports it once.
TEST(TimePickerTest, WithoutAnimationsATapLandsTheWheelAtOnce)
{
    const InstantAnimations instantAnimations;
    TimePickerViewController picker;
    std::vector<float> reported;
    picker.setDelegate([&](float seconds) { reported.push_back(seconds); });
    picker.setSelectionsFromTotalSeconds(5.0f);
    PickerView* wheels = picker.timePickerView();
    wheels->resize(320, PickerView::kNaturalHeight);
    const int secondsColumn = wheels->width() / 2 + (46 + 56 + 56 + 56 + 42) / 2 - 42 - 28;
    const QPoint below(secondsColumn, wheels->height() / 2 + PickerView::kRowHeight);
    QTest::mouseClick(wheels, Qt::LeftButton, {}, below);
    EXPECT_FALSE(wheels->isSpinning(3));
    EXPECT_EQ(wheels->selectedRow(3), 6);
    EXPECT_EQ(reported, std::vector<float>{6.0f});
    EXPECT_EQ(picker.label()->text(), "0d 00:00:06.0");
}
} // namespace
