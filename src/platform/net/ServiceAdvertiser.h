#pragma once

#include "platform/foundation/LifetimeGuard.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiThreadedPoll;

// Advertises one service over mDNS (DNS-SD) in the default domain through the Avahi daemon,
// on the console's network interface ("en0") when there is one, else on all.
// Where no mDNS daemon answers, publish() says so in the log and the service simply runs
// unadvertised. A name taken by another host is replaced by an alternative, as mDNS asks.
class ServiceAdvertiser {
public:
    // Both are called on the main thread, after publish() has returned; either may delete
    // the advertiser.
    struct Delegate {
        // The daemon refused the service; it is not advertised.
        std::function<void(int error)> didNotPublish;
        // Advertising ended (the daemon went away).
        std::function<void()> didStop;
    };

    ServiceAdvertiser(const QString& type, const QString& name, quint16 port, Delegate delegate);
    ~ServiceAdvertiser();
    ServiceAdvertiser(const ServiceAdvertiser&) = delete;
    ServiceAdvertiser& operator=(const ServiceAdvertiser&) = delete;

    // Starts publishing. False when no mDNS daemon answers (logged): nothing is advertised
    // and no delegate call follows.
    bool publish();

private:
    static void clientStateChanged(AvahiClient* client, int state, void* advertiser);
    static void groupStateChanged(AvahiEntryGroup* group, int state, void* advertiser);
    void addService(AvahiClient* client);
    void renameAfterCollision();
    // From the mDNS thread: hands the event to the main thread, unless this advertiser is
    // gone by then.
    void notifyDidNotPublish(int error);
    void notifyDidStop();

    const QByteArray type_;
    QByteArray name_;
    const quint16 port_;
    const Delegate delegate_;
    AvahiThreadedPoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
    AvahiEntryGroup* group_ = nullptr;
    LifetimeGuard lifetime_;
};
