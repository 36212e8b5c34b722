#pragma once

#include "WindowPointer.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "prefs/PrefsTableViewController.h"

#include <QCoreApplication>

// Taps and typing on the settings screens as the pointer and the keyboard give them: each goes
// to the screen's window at a point, and the window's hit test picks the receiver.
namespace ScreenInput {
inline void tap(QWidget* widget)
{
    WindowPointer::clickOn(*widget);
    QCoreApplication::processEvents();
}

// A control of a row (the row itself when none is given), clicked once the row is in view.
inline bool tapRow(PrefsTableViewController& screen, int section, int row, QWidget* control = nullptr)
{
    TableViewCell* cell = screen.tableView()->cellForRow(section, row);
    if (!cell)
        return false;
    screen.tableView()->scrollToRow(section, row);
    QCoreApplication::processEvents();
    tap(control ? control : cell);
    return true;
}

// Clicks into the field, replaces its text and presses Return.
inline void typeAndReturn(TextField* field, const QString& text)
{
    tap(field);
    QWidget& window = *field->window();
    WindowPointer::pressKey(window, Qt::Key_A, Qt::ControlModifier);
    WindowPointer::typeText(window, text);
    WindowPointer::pressKey(window, Qt::Key_Return);
    QCoreApplication::processEvents();
}
} // namespace ScreenInput
