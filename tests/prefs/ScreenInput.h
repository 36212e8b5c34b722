#pragma once

#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "prefs/PrefsTableViewController.h"

#include <QCoreApplication>
#include <QTest>

// Taps and typing on the settings screens as the pointer and the keyboard give them.
namespace ScreenInput {
inline void tap(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QCoreApplication::processEvents();
}

inline bool tapRow(PrefsTableViewController& screen, int section, int row)
{
    TableViewCell* cell = screen.tableView()->cellForRow(section, row);
    if (!cell)
        return false;
    screen.tableView()->scrollToRow(section, row);
    tap(cell);
    return true;
}

// Clicks into the field, replaces its text and presses Return.
inline void typeAndReturn(TextField* field, const QString& text)
{
    tap(field);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}
} // namespace ScreenInput
