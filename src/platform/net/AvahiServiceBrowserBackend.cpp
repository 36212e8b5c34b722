/*
 * Runs an Avahi client on its own thread and turns its callbacks into events on the main thread. A
 * successful browse() must come before resolve(), which otherwise does nothing. The static
 * callbacks get the backend as their user pointer, copy what Avahi hands them and queue it through
 * onMainThread(). A resolve ends by its callback or its timeout; both go through resolving_ under
 * the poll's lock, and the one that erases the resolver frees it.
 */
#include "platform/net/AvahiServiceBrowserBackend.h"

#include "platform/net/AvahiClientRelease.h"

#include <QTimer>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/thread-watch.h>
#include <cstring>
#include <netinet/in.h>

namespace {
// Copies Avahi's strings, so the result can outlive the callback on its way to the main thread.
FoundNetService foundService(int interfaceIndex, int protocol, const char* name, const char* type, const char* domain)
{
    return FoundNetService{
        QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(domain), interfaceIndex, protocol};
}

sockaddr_storage socketAddress(const AvahiAddress& address, uint16_t port)
{
    sockaddr_storage storage{};
    // Only IPv4 is converted; another protocol gives an all-zero address.
    if (address.proto != AVAHI_PROTO_INET)
        return storage;
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    // Avahi gives the port in host byte order but the address already in network order, so only
    // the port is swapped.
    ipv4.sin_port = htons(port);
    ipv4.sin_addr.s_addr = address.data.ipv4.address;
    std::memcpy(&storage, &ipv4, sizeof ipv4);
    return storage;
}
} // namespace

AvahiServiceBrowserBackend::~AvahiServiceBrowserBackend()
{
    if (!poll_)
        return;
    // Joins the mDNS thread first; freeing the client frees its browser and resolvers.
    avahi_threaded_poll_stop(poll_);
    releaseAvahiClient(client_, poll_);
}

bool AvahiServiceBrowserBackend::browse(const QString& type, Events events)
{
    // After one success poll_ stays set and further calls are refused; a failed call clears it, so
    // browsing can be tried again.
    if (poll_)
        return false;
    events_ = std::move(events);
    poll_ = avahi_threaded_poll_new();
    int error = 0;
    // Without flags, creating the client fails when the Avahi daemon is not running, and browse()
    // then returns false.
    if (poll_)
        client_ = avahi_client_new(avahi_threaded_poll_get(poll_), AvahiClientFlags(0), nullptr, nullptr, &error);
    if (client_) {
        // The poll's thread has not started yet, so no lock is needed and no callback can come
        // before setup is done.
        browser_ = avahi_service_browser_new(
            client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, type.toUtf8().constData(), nullptr, AvahiLookupFlags(0),
            [](AvahiServiceBrowser* browser, AvahiIfIndex interfaceIndex, AvahiProtocol protocol,
                AvahiBrowserEvent event, const char* name, const char* type, const char* domain, AvahiLookupResultFlags,
                void* backend) { browsed(browser, interfaceIndex, protocol, event, name, type, domain, backend); },
            this);
    }
    if (!browser_ || avahi_threaded_poll_start(poll_) < 0) {
        // The thread is not running here, so there is nothing to stop. Freeing the client frees
        // the browser too, which leaves only the pointer to clear.
        releaseAvahiClient(client_, poll_);
        browser_ = nullptr;
        return false;
    }
    return true;
}

void AvahiServiceBrowserBackend::resolve(const FoundNetService& service, std::chrono::milliseconds timeout)
{
    if (!client_)
        return;
    avahi_threaded_poll_lock(poll_);
    // AVAHI_PROTO_INET asks for an IPv4 address even when the service was found over IPv6, as
    // socketAddress() converts nothing else.
    AvahiServiceResolver* resolver = avahi_service_resolver_new(
        client_, service.interfaceIndex, service.protocol, service.name.toUtf8().constData(),
        service.type.toUtf8().constData(), service.domain.toUtf8().constData(), AVAHI_PROTO_INET, AvahiLookupFlags(0),
        [](AvahiServiceResolver* resolver, AvahiIfIndex interfaceIndex, AvahiProtocol protocol,
            AvahiResolverEvent event, const char* name, const char* type, const char* domain, const char* hostName,
            const AvahiAddress* address, uint16_t port, AvahiStringList*, AvahiLookupResultFlags, void* backend) {
            resolved(resolver, interfaceIndex, protocol, event, name, type, domain, hostName, address, port, backend);
        },
        this);
    // Added before the lock is released, so resolved() cannot run first and miss it.
    if (resolver)
        resolving_.insert(resolver);
    avahi_threaded_poll_unlock(poll_);
    if (!resolver) {
        onMainThread([service](const Events& events) { events.didNotResolve(service); });
        return;
    }
    // With this as the timer's context, the timeout does not fire once the backend is destroyed.
    QTimer::singleShot(timeout, this, [this, resolver, service] { giveUp(resolver, service); });
}

void AvahiServiceBrowserBackend::giveUp(AvahiServiceResolver* resolver, const FoundNetService& service)
{
    avahi_threaded_poll_lock(poll_);
    const bool pending = resolving_.erase(resolver) > 0;
    if (pending)
        avahi_service_resolver_free(resolver);
    avahi_threaded_poll_unlock(poll_);
    // Reported after unlocking, since the handler may call resolve(), which takes the lock itself.
    if (pending)
        events_.didNotResolve(service);
}

// Runs on the mDNS thread with the poll's lock held.
void AvahiServiceBrowserBackend::browsed(AvahiServiceBrowser*, int interfaceIndex, int protocol, int event,
    const char* name, const char* type, const char* domain, void* backend)
{
    auto* self = static_cast<AvahiServiceBrowserBackend*>(backend);
    // Avahi's other browser events, such as the end of the cached entries, carry no service to
    // report.
    if (event != AVAHI_BROWSER_NEW && event != AVAHI_BROWSER_REMOVE)
        return;
    const FoundNetService service = foundService(interfaceIndex, protocol, name, type, domain);
    // Each service is reported as the last of its batch, so the list refreshes with every one.
    const bool found = event == AVAHI_BROWSER_NEW;
    self->onMainThread([service, found](const Events& events) {
        if (found)
            events.didFind(service, false);
        else
            events.didRemove(service, false);
    });
}

// Runs on the mDNS thread with the poll's lock held.
void AvahiServiceBrowserBackend::resolved(AvahiServiceResolver* resolver, int interfaceIndex, int protocol, int event,
    const char* name, const char* type, const char* domain, const char* hostName, const void* address, uint16_t port,
    void* backend)
{
    auto* self = static_cast<AvahiServiceBrowserBackend*>(backend);
    // A resolver that is no longer in the set has been ended already and is not touched.
    if (self->resolving_.erase(resolver) == 0)
        return;
    // The first answer ends the resolve, so a result carries one address.
    avahi_service_resolver_free(resolver);
    const FoundNetService service = foundService(interfaceIndex, protocol, name, type, domain);
    if (event != AVAHI_RESOLVER_FOUND || !address) {
        self->onMainThread([service](const Events& events) { events.didNotResolve(service); });
        return;
    }
    const ResolvedNetService result{
        service, QString::fromUtf8(hostName), {socketAddress(*static_cast<const AvahiAddress*>(address), port)}};
    self->onMainThread([result](const Events& events) { events.didResolve(result); });
}

void AvahiServiceBrowserBackend::onMainThread(std::function<void(const Events&)> work)
{
    // events_ is read inside the queued call, so the mDNS thread does not touch it.
    lifetime_.performOnMainThread([this, work = std::move(work)] { work(events_); });
}
