#pragma once

#include "platform/foundation/LifetimeGuard.h"
#include "platform/net/ServiceBrowserBackend.h"

#include <QObject>

#include <set>

struct AvahiClient;
struct AvahiServiceBrowser;
struct AvahiServiceResolver;
struct AvahiThreadedPoll;

// Browses and resolves through the Avahi daemon, on a thread of the client library's own;
// every event is handed to the main thread.
class AvahiServiceBrowserBackend : public QObject, public ServiceBrowserBackend {
public:
    AvahiServiceBrowserBackend() = default;
    ~AvahiServiceBrowserBackend() override;

    bool browse(const QString& type, Events events) override;
    void resolve(const FoundNetService& service, std::chrono::milliseconds timeout) override;

private:
    static void browsed(AvahiServiceBrowser* browser, int interfaceIndex, int protocol, int event, const char* name,
        const char* type, const char* domain, void* backend);
    static void resolved(AvahiServiceResolver* resolver, int interfaceIndex, int protocol, int event, const char* name,
        const char* type, const char* domain, const char* hostName, const void* address, uint16_t port, void* backend);
    void giveUp(AvahiServiceResolver* resolver, const FoundNetService& service);
    // From the mDNS thread: runs `work` on the main thread unless this backend is gone by then.
    void onMainThread(std::function<void(const Events&)> work);

    Events events_;
    AvahiThreadedPoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
    AvahiServiceBrowser* browser_ = nullptr;
    // Resolves still waiting; touched only with the poll's lock held.
    std::set<AvahiServiceResolver*> resolving_;
    LifetimeGuard lifetime_;
};
