#include "platform/foundation/ThreadStart.h"
#include "platform/security/SecretServiceStore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// Points the session bus address somewhere for one scope.
class BusAddress {
public:
    explicit BusAddress(const QByteArray& address)
        : saved_(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }
    ~BusAddress() { qputenv("DBUS_SESSION_BUS_ADDRESS", saved_); }

private:
    QByteArray saved_;
};

// A bus that accepts the connection and then never answers.
class SilentBus {
public:
    explicit SilentBus(const QString& path)
    {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof(address.sun_path));
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(socket_, 4);
    }
    ~SilentBus() { ::close(socket_); }

private:
    int socket_ = -1;
};

// A call on the bus waits 25 s for its answer by default; the probe's own patience is far
// shorter, and this bound lies between the two with room for a loaded machine.
constexpr qint64 kWaitedForTheBusMs = 10000;

TEST(SecretServiceProbeTest, MissingOrSilentBusCostsNoWaiting)
{
    QTemporaryDir folder;
    SilentBus silent(folder.filePath("silent"));
    const QByteArray cases[] = {
        QByteArray(),
        "unix:path=" + folder.filePath("missing").toLocal8Bit(),
        "unix:path=" + folder.filePath("silent").toLocal8Bit(),
        "not an address",
    };
    for (const QByteArray& address : cases) {
        BusAddress bus(address);
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_FALSE(SecretServiceStore::answers(200ms)) << address.toStdString();
        EXPECT_LT(elapsed.elapsed(), kWaitedForTheBusMs) << address.toStdString();
    }
}

// On a private bus of its own, the probe answers yes only while someone owns the
// Secret Service's name.
TEST(SecretServiceProbeTest, AnswersOnlyWhileTheServiceNameIsOwned)
{
    QTemporaryDir folder;
    const QByteArray address = "unix:path=" + folder.filePath("bus").toLocal8Bit();
    QProcess daemon;
    daemon.start(
        "dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=" + QString::fromLocal8Bit(address)});
    ASSERT_TRUE(daemon.waitForStarted(5000));
    BusAddress bus(address);
    QElapsedTimer started;
    started.start();
    GDBusConnection* owner = nullptr;
    while (!owner && started.elapsed() < 5000) {
        owner = g_dbus_connection_new_for_address_sync(address.constData(),
            GDBusConnectionFlags(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!owner)
            usleep(20000);
    }
    ASSERT_NE(owner, nullptr);

    EXPECT_FALSE(SecretServiceStore::answers(2000ms));
    GVariant* reply = g_dbus_connection_call_sync(owner, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.secrets", 0u), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    EXPECT_TRUE(SecretServiceStore::answers(2000ms));

    g_dbus_connection_close_sync(owner, nullptr, nullptr);
    g_object_unref(owner);
    daemon.terminate();
    daemon.waitForFinished(5000);
}

// Unwatched, a probe could wait on a silent bus for ever: without its watchdog it answers no.
TEST(SecretServiceProbeTest, WithoutAWatchdogThreadTheStoreCountsAsAbsent)
{
    QTemporaryDir folder;
    SilentBus silent(folder.filePath("silent"));
    BusAddress bus("unix:path=" + folder.filePath("silent").toLocal8Bit());
    const ThreadStart::RefusalForTesting refusal;
    EXPECT_FALSE(SecretServiceStore::answers(200ms));
}
} // namespace
