/*
 * Keeps secrets through libsecret's blocking calls, and can tell beforehand whether a Secret
 * Service is present. The probe opens its own bus connection and asks who owns the service's name,
 * while a watchdog thread cancels it when time runs out. Lookup, store and clear use the same
 * schema and attributes, so each finds what the others saved; they pass no cancellable and have no
 * watchdog.
 */
#include "platform/security/SecretServiceStore.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ThreadStart.h"

#include <condition_variable>
#include <libsecret/secret.h>
#include <mutex>
#include <thread>

namespace {
const char* const secretServiceName = "org.freedesktop.secrets";

const SecretSchema* schema()
{
    // Items are matched by the schema name as well as the attributes, so changing either would
    // leave saved secrets unfound. The entry with a null name ends the attribute list.
    static const SecretSchema passwordSchema = {
        "org.ostrella.Ostrella.Password",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &passwordSchema;
}

// Reports a libsecret failure (its messages never carry the secret) and frees the error.
bool failed(const char* operation, GError* error)
{
    if (!error)
        return false;
    Log::warning("Secret Service %s failed: %s", operation, error->message);
    g_error_free(error);
    return true;
}

// Cancels `cancellable` when `timeout` passes before it ends.
class Watchdog {
public:
    Watchdog(GCancellable* cancellable, std::chrono::milliseconds timeout)
        : thread_(ThreadStart::start("Secret Service watchdog", [this, cancellable, timeout] {
            std::unique_lock lock(mutex_);
            // wait_for() returns the predicate's value, so it is false only when the time passed
            // with done_ still unset. The predicate also covers spurious wakeups and a done_ set
            // before the wait began.
            if (!done_changed_.wait_for(lock, timeout, [this] { return done_; }))
                g_cancellable_cancel(cancellable);
        }))
    {
    }
    bool isWatching() const { return thread_.joinable(); }
    ~Watchdog()
    {
        {
            // The flag changes under the lock, so the thread cannot miss it between testing the
            // predicate and going to sleep. The join then keeps the members alive until the thread
            // has finished with them.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    // Declared last, so the mutex, condition and flag it uses are constructed before the thread
    // starts.
    std::thread thread_;
};

bool nameHasOwner(GDBusConnection* connection, GCancellable* cancellable, std::chrono::milliseconds timeout)
{
    GError* error = nullptr;
    // The question goes to the bus daemon, not to the service, so asking does not start it. The
    // timeout counts anew for this call, but the shared cancellable bounds the whole probe: with
    // 500 ms, a connection that took 300 leaves about 200 here.
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", secretServiceName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, int(timeout.count()), cancellable, &error);
    // An error, a timeout and a cancelled call all count as no service, without a log line.
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}
} // namespace

bool SecretServiceStore::answers(std::chrono::milliseconds timeout)
{
    // Only a bus that is already there: GLib would otherwise try to launch one.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return false;
    GCancellable* cancellable = g_cancellable_new();
    bool running = false;
    {
        // The inner scope joins the watchdog's thread before the cancellable it may use is
        // released below.
        Watchdog watchdog(cancellable, timeout);
        // Unwatched, the probe could wait on a stuck bus for ever: the store counts as absent.
        if (!watchdog.isWatching()) {
            // No thread was started, so nothing else holds the cancellable and it can go before
            // the scope ends.
            g_object_unref(cancellable);
            return false;
        }
        GError* error = nullptr;
        // A connection of its own, unlike the shared one from g_bus_get_sync(), can be closed
        // afterwards without disturbing other users in the process.
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(address.constData(),
            GDBusConnectionFlags(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, cancellable, &error);
        if (connection) {
            running = nameHasOwner(connection, cancellable, timeout);
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_clear_error(&error);
    }
    g_object_unref(cancellable);
    return running;
}

std::optional<QString> SecretServiceStore::password(const QString& service, const QString& account) const
{
    GError* error = nullptr;
    // The toUtf8() temporaries live until the end of the full statement, so their pointers hold
    // for the whole call. The last nullptr ends the attribute list.
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service", service.toUtf8().constData(),
        "account", account.toUtf8().constData(), nullptr);
    // A secret that does not exist comes back as null with no error set, so it is not logged as a
    // failure.
    if (failed("lookup", error) || !secret)
        return std::nullopt;
    const QString result = QString::fromUtf8(secret);
    // secret_password_free() clears the memory before releasing it, which g_free() would not do.
    secret_password_free(secret);
    return result;
}

bool SecretServiceStore::setPassword(const QString& service, const QString& account, const QString& secret)
{
    GError* error = nullptr;
    // The label is only what a keyring viewer displays; lookups go by the attributes.
    const QByteArray label = QStringLiteral("%1 (%2)").arg(service, account).toUtf8();
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
        secret.toUtf8().constData(), nullptr, &error, "service", service.toUtf8().constData(), "account",
        account.toUtf8().constData(), nullptr);
    return !failed("store", error) && stored;
}

bool SecretServiceStore::removePassword(const QString& service, const QString& account)
{
    GError* error = nullptr;
    // The return value is also false when nothing matched, so only the error decides and removing
    // an absent secret succeeds.
    secret_password_clear_sync(schema(), nullptr, &error, "service", service.toUtf8().constData(), "account",
        account.toUtf8().constData(), nullptr);
    return !failed("clear", error);
}
