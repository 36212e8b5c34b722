#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>

// A sideways stroke from right to left across a table row, as the pointer makes it: the
// gesture that offers the row's Delete.
inline void swipeRowLeft(QWidget* cell)
{
    const QPoint start = cell->rect().center() + QPoint(60, 0);
    const QPoint end = start - QPoint(90, 4);
    QTest::mousePress(cell, Qt::LeftButton, {}, start);
    QTest::mouseMove(cell, start - QPoint(30, 2));
    QTest::mouseMove(cell, end);
    QTest::mouseRelease(cell, Qt::LeftButton, {}, end);
    QCoreApplication::processEvents();
}
