/*
 * Watches the key events of the whole application through an event filter and turns media keys
 * into remote-control events for the handler. The filter is installed and removed by the begin and
 * end calls, with a flag that keeps repeated calls harmless; destruction ends receiving too.
 */
#include "remote/MediaKeyReceiver.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <optional>

namespace {
std::optional<int> subtypeForKey(int key)
{
    switch (key) {
    case Qt::Key_MediaPlay:
        return RemoteControlEvent::kPlay;
    case Qt::Key_MediaPause:
        return RemoteControlEvent::kPause;
    case Qt::Key_MediaStop:
        return RemoteControlEvent::kStop;
    case Qt::Key_MediaTogglePlayPause:
        return RemoteControlEvent::kTogglePlayPause;
    case Qt::Key_MediaNext:
        return RemoteControlEvent::kNextTrack;
    case Qt::Key_MediaPrevious:
        return RemoteControlEvent::kPreviousTrack;
    default:
        return std::nullopt;
    }
}
} // namespace

MediaKeyReceiver::MediaKeyReceiver(Handler handler)
    : handler_(std::move(handler))
{
}

MediaKeyReceiver::~MediaKeyReceiver()
{
    endReceivingRemoteControlEvents();
}

void MediaKeyReceiver::beginReceivingRemoteControlEvents()
{
    // Without an application object nothing is installed and the flag stays false, so a later call
    // can still succeed.
    if (receiving_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    receiving_ = true;
}

void MediaKeyReceiver::endReceivingRemoteControlEvents()
{
    if (!receiving_)
        return;
    // The application object may already be gone at shutdown; the flag is cleared regardless.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    receiving_ = false;
}

bool MediaKeyReceiver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<int> subtype = subtypeForKey(key->key());
    if (!subtype)
        return QObject::eventFilter(watched, event);
    // Only the first press is reported. Repeats and releases are still consumed below, so the
    // focused control does not see half of a key stroke.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        handler_(RemoteControlEvent{RemoteControlEvent::kRemoteControlType, *subtype});
    return true;
}
