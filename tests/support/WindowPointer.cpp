/*
 * Turns points given in a widget's own coordinates into events on its top-level QWindow, mostly
 * through QTest. Each pointer action maps its point and looks up the window handle when it is
 * sent, so nothing is remembered here between calls. Drags and clicks on a target are built from
 * the simpler actions. The top-level window needs its native handle first, which showing it
 * creates.
 */
#include "WindowPointer.h"

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

QWindow& handleOf(QWidget& window)
{
    QWidget* top = window.window();
    Q_ASSERT(top->windowHandle() != nullptr); // the window must be shown
    return *top->windowHandle();
}

QPoint inTopLevel(QWidget& window, QPoint at)
{
    return window.mapTo(window.window(), at);
}

} // namespace

namespace WindowPointer {

QPoint centreInWindow(const QWidget& widget)
{
    return widget.mapTo(widget.window(), widget.rect().center());
}

void press(QWidget& window, QPoint at)
{
    QTest::mousePress(&handleOf(window), Qt::LeftButton, Qt::NoModifier, inTopLevel(window, at));
}

void moveTo(QWidget& window, QPoint at)
{
    QTest::mouseMove(&handleOf(window), inTopLevel(window, at));
}

void release(QWidget& window, QPoint at)
{
    QTest::mouseRelease(&handleOf(window), Qt::LeftButton, Qt::NoModifier, inTopLevel(window, at));
}

void click(QWidget& window, QPoint at)
{
    QTest::mouseClick(&handleOf(window), Qt::LeftButton, Qt::NoModifier, inTopLevel(window, at));
}

void doubleClick(QWidget& window, QPoint at)
{
    QTest::mouseDClick(&handleOf(window), Qt::LeftButton, Qt::NoModifier, inTopLevel(window, at));
}

void drag(QWidget& window, QPoint from, QPoint to, int steps)
{
    press(window, from);
    // The last step lands on `to`: from x 0 to 80 in 8 steps, the moves go to 10, 20 and so on up
    // to 80. With `steps` at 0 the loop and its division are skipped, leaving a press and a
    // release.
    for (int step = 1; step <= steps; ++step)
        moveTo(window, from + (to - from) * step / steps);
    release(window, to);
}

void wheel(QWidget& window, QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    const QPointF local = inTopLevel(window, at);
    // The pixel delta is left empty, so angleDelta alone says how far the wheel turned.
    QWheelEvent event(local, window.window()->mapToGlobal(local), QPoint(), angleDelta, Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&handleOf(window), &event);
}

void clickOn(const QWidget& target)
{
    QWidget* top = target.window();
    click(*top, centreInWindow(target));
}

void typeText(QWidget& window, const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(&handleOf(window), character.toLatin1());
}

void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&handleOf(window), key, modifiers);
}

} // namespace WindowPointer
