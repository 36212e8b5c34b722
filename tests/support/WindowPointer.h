#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// Presses, drags and types as a person does: every event goes to the top-level window at a
// point of it, and Qt's hit test decides which widget receives it. A control covered by
// another one therefore fails here as it fails under a real pointer. Clicking a widget
// directly stays for the unit tests of that widget.
namespace WindowPointer {

// The centre of `widget` in the coordinates of its top-level window.
QPoint centreInWindow(const QWidget& widget);

void press(QWidget& window, QPoint at);
void moveTo(QWidget& window, QPoint at);
void release(QWidget& window, QPoint at);
void click(QWidget& window, QPoint at);
void doubleClick(QWidget& window, QPoint at);
// A press at `from`, `steps` moves on the straight line to `to` and a release there.
void drag(QWidget& window, QPoint from, QPoint to, int steps = 8);

// A turn of the wheel by `angleDelta` (eighths of a degree) with the pointer at `at`.
void wheel(QWidget& window, QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A click at the centre of `target`, sent to its window: the widget found there gets it.
void clickOn(const QWidget& target);

// Keys go to the window, which hands them to the widget with the focus (ASCII text only).
void typeText(QWidget& window, const QString& text);
void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace WindowPointer
