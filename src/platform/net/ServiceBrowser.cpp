/*
 * Turns the events of a backend into reports about hosts. search() makes a backend and connects
 * its events; each service found is sent back to be resolved, and a result with an IPv4 address
 * reaches the delegate. Host names are remembered on the way, so that a removal can name the host.
 */
#include "platform/net/ServiceBrowser.h"

#include "platform/foundation/Log.h"
#include "platform/net/AvahiServiceBrowserBackend.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <utility>

namespace {
ServiceBrowser::BackendFactory& backendFactory()
{
    // The factory is a function-local static, so it exists by its first use, whatever the order of
    // static initialisation.
    static ServiceBrowser::BackendFactory factory = [] { return std::make_unique<AvahiServiceBrowserBackend>(); };
    return factory;
}
} // namespace

ServiceBrowser::ServiceBrowser(Delegate delegate)
    : delegate_(std::move(delegate))
{
}

ServiceBrowser::BackendFactory ServiceBrowser::setBackendFactory(BackendFactory factory)
{
    return std::exchange(backendFactory(), std::move(factory));
}

bool ServiceBrowser::search(const QString& type)
{
    // Replacing the backend ends any earlier search of this browser.
    backend_ = backendFactory()();
    ServiceBrowserBackend::Events events;
    // Capturing `this` relies on the browser owning the backend, which sends no event once
    // destroyed.
    events.didFind = [this](const FoundNetService& service, bool moreComing) { found(service, moreComing); };
    events.didRemove = [this](const FoundNetService& service, bool moreComing) { removed(service, moreComing); };
    events.didResolve = [this](const ResolvedNetService& service) { resolved(service); };
    events.didNotResolve = [](const FoundNetService&) {};
    if (backend_ && backend_->browse(type, std::move(events)))
        return true;
    backend_.reset();
    // Shared by all browsers, so the warning names just the first type that failed.
    static bool logged = false;
    if (!logged)
        Log::warning("No service browsing: no mDNS daemon answers, so no %s hosts are found", qPrintable(type));
    logged = true;
    return false;
}

std::optional<ServiceBrowser::Host> ServiceBrowser::hostFromResolved(const ResolvedNetService& resolved)
{
    for (const sockaddr_storage& address : resolved.addresses) {
        if (address.ss_family != AF_INET)
            continue;
        sockaddr_in ipv4{};
        std::memcpy(&ipv4, &address, sizeof ipv4);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text);
        return Host{resolved.service.name, resolved.hostName, QString::fromLatin1(text), ntohs(ipv4.sin_port)};
    }
    // A service with IPv6 addresses alone ends here, and resolved() then reports nothing.
    return std::nullopt;
}

void ServiceBrowser::found(const FoundNetService& service, bool moreComing)
{
    backend_->resolve(service, kResolveTimeout);
    // Marks the end of a batch of finds, not of their resolving: those results arrive later.
    if (!moreComing && delegate_.didFindAll)
        delegate_.didFindAll();
}

void ServiceBrowser::resolved(const ResolvedNetService& resolved)
{
    const std::optional<Host> host = hostFromResolved(resolved);
    if (!host)
        return;
    hostNames_[host->name] = host->hostName;
    if (delegate_.didResolve)
        delegate_.didResolve(*host);
}

void ServiceBrowser::removed(const FoundNetService& service, bool moreComing)
{
    const auto known = hostNames_.find(service.name);
    // Entries stay in the map after a removal, so a name that is removed again still has its host
    // name.
    const QString hostName = known == hostNames_.end() ? QString() : known->second;
    if (delegate_.didRemove)
        delegate_.didRemove(service.name, hostName, moreComing);
}
