/*
 * Asks RealtimeKit over D-Bus to give a thread real-time scheduling, through blocking calls in a
 * fixed order. The service's highest priority and longest CPU time are read first, then the
 * process's own CPU-time limit is lowered to match, and only then is the request made. The first
 * step that fails ends the sequence, and its reason becomes the returned text.
 */
#include "platform/foundation/RealtimeKit.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

#include <algorithm>
#include <sys/resource.h>

namespace {
const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The requests wait for each answer in turn; a bus that hangs must not hold the later ones.
constexpr int kCallTimeoutMs = 1000;

std::optional<qlonglong> property(const QDBusConnection& bus, const QString& name, QString* error)
{
    QDBusInterface properties(kService, kPath, kProperties, bus);
    properties.setTimeout(kCallTimeoutMs);
    const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), kService, name);
    bool isNumber = false;
    // The flag stays false for a failed call as well as for a value that does not convert, so one
    // test below catches both.
    const qlonglong value = reply.isValid() ? reply.value().variant().toLongLong(&isNumber) : 0;
    if (!isNumber) {
        *error = reply.isValid() ? name + QStringLiteral(" is no number") : reply.error().message();
        return std::nullopt;
    }
    return value;
}

// The service refuses processes whose threads could hog a CPU for longer than it allows.
bool boundRealtimeCPUTime(qlonglong longestMicroseconds, QString* error)
{
    rlimit limit{};
    getrlimit(RLIMIT_RTTIME, &limit);
    // A negative value would turn into a huge unsigned limit, so it counts as 0.
    const rlim_t bound = rlim_t(std::max<qlonglong>(longestMicroseconds, 0));
    // Limits are only ever lowered, which needs no privilege: with a bound of 200000, an unlimited
    // pair becomes 200000, while a soft limit of 100000 stays.
    limit.rlim_max = std::min(limit.rlim_max, bound);
    limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    if (setrlimit(RLIMIT_RTTIME, &limit) == 0)
        return true;
    *error = QStringLiteral("RLIMIT_RTTIME cannot be set");
    return false;
}
} // namespace

QString RealtimeKit::makeThreadRealtime(pid_t tid, int priority)
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return QStringLiteral("no system bus");
    QString error;
    const std::optional<qlonglong> maximum = property(bus, QStringLiteral("MaxRealtimePriority"), &error);
    const std::optional<qlonglong> longest
        = maximum ? property(bus, QStringLiteral("RTTimeUSecMax"), &error) : std::nullopt;
    // Also empty when the first query failed, so past this point both values are present.
    if (!longest)
        return error;
    // The clamp below needs an upper end of at least 1. With a maximum of 20, priority 50 is sent
    // as 20 and 0 as 1.
    if (*maximum < 1)
        return QStringLiteral("it grants no real-time priority");
    if (!boundRealtimeCPUTime(*longest, &error))
        return error;
    QDBusInterface service(kService, kPath, kService, bus);
    service.setTimeout(kCallTimeoutMs);
    const QDBusMessage reply = service.call(
        QStringLiteral("MakeThreadRealtime"), quint64(tid), quint32(std::clamp<qlonglong>(priority, 1, *maximum)));
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}
