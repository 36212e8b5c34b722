#include "platform/uikit/OutsideTap.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTouchEvent>
#include <QWidget>

#include <optional>

namespace {

// Uses up what follows a press that closed a panel. Qt hands the moves and the release to the
// widget the press was aimed at, and a quick second press at the same place comes to widgets
// as a double click, with its own release; each would reach a control that never saw the
// press.
class RestOfGesture : public QObject {
public:
    static void takeAfter(const QInputEvent& press)
    {
        static QPointer<RestOfGesture> sink;
        if (!sink)
            sink = new RestOfGesture(qApp);
        const bool touch = press.type() == QEvent::TouchBegin;
        sink->held_ = touch ? Held::Touch : Held::Mouse;
        sink->secondClickPending_ = !touch;
        qApp->installEventFilter(sink);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
            return held_ != Held::None;
        case QEvent::MouseButtonRelease:
            return release(static_cast<const QMouseEvent&>(*event));
        case QEvent::MouseButtonPress:
            return press(static_cast<const QMouseEvent&>(*event));
        case QEvent::MouseButtonDblClick:
            return secondClick();
        case QEvent::TouchBegin:
            held_ = Held::None;
            stopWhenDone();
            return false;
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return touchEnd();
        default:
            return false;
        }
    }

private:
    enum class Held { None, Mouse, Touch };
    using QObject::QObject;

    bool release(const QMouseEvent& release)
    {
        if (held_ != Held::Mouse)
            return false;
        if (release.buttons() == Qt::NoButton) {
            held_ = Held::None;
            stopWhenDone();
        }
        return true;
    }
    // Another button pressed while the taken one is down belongs to its gesture. A first button
    // starts a new gesture, even if the last one's release went to another window.
    bool press(const QMouseEvent& press)
    {
        if (held_ == Held::Mouse && press.buttons() != press.button())
            return true;
        held_ = Held::None;
        secondClickPending_ = false;
        stopWhenDone();
        return false;
    }
    bool secondClick()
    {
        const bool taken = secondClickPending_;
        secondClickPending_ = false;
        if (taken)
            held_ = Held::Mouse;
        stopWhenDone();
        return taken;
    }
    bool touchEnd()
    {
        if (held_ != Held::Touch)
            return false;
        held_ = Held::None;
        stopWhenDone();
        return true;
    }
    void stopWhenDone()
    {
        if (held_ == Held::None && !secondClickPending_)
            qApp->removeEventFilter(this);
    }

    Held held_ = Held::None;
    // A double click now would pair with the taken press.
    bool secondClickPending_ = false;
};

const QWidget* overlayOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(OutsideTap::kOverlayProperty).toBool())
            return widget;
    }
    return nullptr;
}

// Where a press or a touch begins, in the receiver's coordinates; nothing for other events. A
// double click is a press too: widgets get the second press of one only in that form.
std::optional<QPoint> pressPoint(const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        return static_cast<const QMouseEvent&>(event).position().toPoint();
    if (event.type() == QEvent::TouchBegin) {
        const auto& touch = static_cast<const QTouchEvent&>(event);
        if (!touch.points().isEmpty())
            return touch.points().front().position().toPoint();
    }
    return std::nullopt;
}

class TapOutsideWatch : public QObject {
public:
    TapOutsideWatch(QWidget* panel, std::function<void()> close)
        : QObject(panel)
        , panel_(panel)
        , close_(std::move(close))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!OutsideTap::isPress(*event) || !panel_->isVisible() || !OutsideTap::takes(watched, event, panel_))
            return false;
        // Closing may end the panel, and this watch with it.
        const std::function<void()> close = close_;
        close();
        return true;
    }

private:
    QWidget* panel_;
    std::function<void()> close_;
};

} // namespace

namespace OutsideTap {

bool isPress(const QEvent& event)
{
    return pressPoint(event).has_value();
}

bool concerns(const QObject* receiver, const QWidget* panel)
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || !panel || widget->window() != panel->window())
        return false;
    const QWidget* overlay = overlayOf(widget);
    return !overlay || overlay == overlayOf(panel);
}

bool takes(QObject* receiver, QEvent* event, const QWidget* panel, const std::function<bool(const QPoint&)>& letThrough)
{
    const std::optional<QPoint> at = pressPoint(*event);
    if (!at || !concerns(receiver, panel))
        return false;
    const QWidget* window = panel->window();
    const QPoint point = static_cast<const QWidget*>(receiver)->mapTo(window, *at);
    const QRect panelInWindow(panel->mapTo(window, QPoint(0, 0)), panel->size());
    if (panelInWindow.contains(point) || (letThrough && letThrough(point)))
        return false;
    RestOfGesture::takeAfter(static_cast<const QInputEvent&>(*event));
    return true;
}

void closeOnTapOutside(QWidget* panel, std::function<void()> close)
{
    new TapOutsideWatch(panel, std::move(close));
}

} // namespace OutsideTap
