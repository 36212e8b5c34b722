#include "widgets/HoldTimeWheels.h"
#include "widgets/PickerView.h"
#include "widgets/TimePickerViewController.h"
#include "platform/uikit/Label.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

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
} // namespace
