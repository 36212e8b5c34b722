/*
 * Lets a test drive a ServiceBrowser through its backend interface. A search reaches
 * Backend::browse, which stores the browser's callbacks and leaves their address in browsing_;
 * announce, remove and resolve then call them directly on the test's thread. These three need a
 * running search, since browsing_ is null without one. Resolve requests are only recorded, and the
 * test answers them when it chooses.
 */
#pragma once

#include "platform/net/ServiceBrowser.h"

#include <arpa/inet.h>
#include <cstring>

// Stands in for the mDNS daemon: the test announces, resolves and removes services by hand.
// Installed as the browsers' backend while it lives.
class FakeServiceNetwork {
public:
    // Without an answering daemon the factory still makes backends, but their browse returns
    // false.
    explicit FakeServiceNetwork(bool daemonAnswers = true)
        : daemonAnswers_(daemonAnswers)
        , previousFactory_(ServiceBrowser::setBackendFactory([this] { return std::make_unique<Backend>(*this); }))
    {
    }
    // The network must outlive its browsers: their backends refer to it and write to it when
    // destroyed. Declare it before them.
    ~FakeServiceNetwork() { ServiceBrowser::setBackendFactory(previousFactory_); }

    bool isBrowsing() const { return browsing_ != nullptr; }
    const QString& browsedType() const { return browsedType_; }
    const std::vector<QString>& resolveRequests() const { return resolveRequests_; }

    void announce(const QString& name, bool moreComing = false) { browsing_->didFind(service(name), moreComing); }
    void remove(const QString& name, bool moreComing = false) { browsing_->didRemove(service(name), moreComing); }
    // A resolve answer with one address per entry: "a.b.c.d" is IPv4, anything else IPv6.
    void resolve(const QString& name, const QString& hostName, const std::vector<QString>& addresses, quint16 port)
    {
        ResolvedNetService resolved{service(name), hostName, {}};
        for (const QString& text : addresses)
            resolved.addresses.push_back(socketAddress(text, port));
        browsing_->didResolve(resolved);
    }

private:
    class Backend : public ServiceBrowserBackend {
    public:
        explicit Backend(FakeServiceNetwork& network)
            : network_(network)
        {
        }
        ~Backend() override
        {
            // Another backend may have started a search since; its pointer must survive the end of
            // this one.
            if (network_.browsing_ == &events_)
                network_.browsing_ = nullptr;
        }
        bool browse(const QString& type, Events events) override
        {
            if (!network_.daemonAnswers_)
                return false;
            // Stored first, so that the published address is that of a member living as long as
            // the backend and not of the parameter.
            events_ = std::move(events);
            network_.browsing_ = &events_;
            network_.browsedType_ = type;
            return true;
        }
        void resolve(const FoundNetService& service, std::chrono::milliseconds) override
        {
            // The timeout is ignored: a request without an answer simply stays open.
            network_.resolveRequests_.push_back(service.name);
        }

    private:
        FakeServiceNetwork& network_;
        Events events_;
    };

    static FoundNetService service(const QString& name)
    {
        // The type is fixed, whatever was searched for, so tests should browse for this one.
        return {name, QStringLiteral("_osc._udp"), QStringLiteral("local"), 1, 0};
    }
    static sockaddr_storage socketAddress(const QString& text, quint16 port)
    {
        sockaddr_storage storage{};
        sockaddr_in ipv4{};
        // The result is 1 only for valid dotted IPv4 text; anything else falls through to IPv6.
        if (inet_pton(AF_INET, text.toLatin1().constData(), &ipv4.sin_addr) == 1) {
            ipv4.sin_family = AF_INET;
            ipv4.sin_port = htons(port);
            std::memcpy(&storage, &ipv4, sizeof ipv4);
            return storage;
        }
        // The text isn't parsed here and the address stays all zero. That is enough for tests that
        // only need an entry of the IPv6 family.
        sockaddr_in6 ipv6{};
        ipv6.sin6_family = AF_INET6;
        ipv6.sin6_port = htons(port);
        std::memcpy(&storage, &ipv6, sizeof ipv6);
        return storage;
    }

    const bool daemonAnswers_;
    const ServiceBrowser::BackendFactory previousFactory_;
    // Not owned: points into the backend that last began a search, and is null once that one is
    // gone.
    ServiceBrowserBackend::Events* browsing_ = nullptr;
    QString browsedType_;
    std::vector<QString> resolveRequests_;
};
