/*
 * Keeps the desktop's screen saver off by holding a cookie obtained over the session bus.
 * setDisabled() records the wish and sends a request only when none is under way; the answer comes
 * later to inhibitionAnswered(), which stores the cookie and gives it back at once if the wish has
 * changed meanwhile. So there is at most one open request and one held cookie.
 */
#include "platform/foundation/IdleTimer.h"

#include "platform/foundation/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kApplicationName = QStringLiteral("Ostrella");
const QString kReason = QStringLiteral("Ignore Sleep Timer is on");
constexpr int kCallTimeoutMs = 5000;

QDBusMessage screenSaverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}
} // namespace

IdleTimer& IdleTimer::shared()
{
    static IdleTimer timer;
    return timer;
}

// A request still on its way is answered first: its answer releases what is no longer wanted.
void IdleTimer::setDisabled(bool disabled)
{
    if (disabled == disabled_)
        return;
    disabled_ = disabled;
    // Switching off and on again during a request sends nothing, as the pending answer serves the
    // new wish. After a failure, the next switch from off to on asks again.
    if (disabled_ && !inhibitAsked_ && !cookie_)
        inhibit();
    else if (!disabled_ && cookie_)
        uninhibit();
}

void IdleTimer::inhibit()
{
    // Only a bus that is already there: the bus library would otherwise try to launch one.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        reportUnavailable(QStringLiteral("no session bus"));
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        reportUnavailable(QStringLiteral("no session bus"));
        return;
    }
    inhibitAsked_ = true;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << kApplicationName << kReason;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher] {
        const QDBusPendingReply<quint32> reply = *watcher;
        if (reply.isError())
            inhibitionAnswered(std::nullopt, reply.error().message());
        else
            inhibitionAnswered(reply.value(), {});
        // The watcher is still emitting finished() here, so it is deleted from the event loop
        // instead of directly.
        watcher->deleteLater();
    });
}

void IdleTimer::inhibitionAnswered(std::optional<quint32> cookie, const QString& error)
{
    inhibitAsked_ = false;
    if (!cookie) {
        reportUnavailable(error);
        return;
    }
    cookie_ = cookie;
    if (!disabled_)
        uninhibit();
}

void IdleTimer::uninhibit()
{
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    // Callers must hold a cookie. It is forgotten without waiting for a reply, so the next
    // inhibition asks for a new one.
    call << *cookie_;
    cookie_.reset();
    QDBusConnection::sessionBus().send(call);
}

void IdleTimer::reportUnavailable(const QString& why)
{
    if (std::exchange(unavailableReported_, true))
        return;
    Log::info(QStringLiteral("The screen saver may blank the screen: %1").arg(why));
}
