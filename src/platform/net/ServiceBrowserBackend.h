#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <sys/socket.h>
#include <vector>

// A service announced on the network, as a browse reports it.
struct FoundNetService {
    QString name;
    QString type;
    QString domain;
    // Where it was seen; a resolve asks there again.
    int interfaceIndex = -1;
    int protocol = -1;
};

// What resolving a service gave: its host and the addresses it listens on.
struct ResolvedNetService {
    FoundNetService service;
    QString hostName;
    std::vector<sockaddr_storage> addresses;
};

// The mDNS library under ServiceBrowser. Every event arrives on the main thread, after the
// call that caused it has returned; none arrives once the backend is destroyed.
class ServiceBrowserBackend {
public:
    struct Events {
        std::function<void(const FoundNetService&, bool moreComing)> didFind;
        std::function<void(const FoundNetService&, bool moreComing)> didRemove;
        std::function<void(const ResolvedNetService&)> didResolve;
        // Not resolved within the time-out, or the daemon refused.
        std::function<void(const FoundNetService&)> didNotResolve;
    };

    virtual ~ServiceBrowserBackend() = default;
    // Starts a search in the default domains. False when no mDNS daemon answers.
    virtual bool browse(const QString& type, Events events) = 0;
    virtual void resolve(const FoundNetService& service, std::chrono::milliseconds timeout) = 0;
};
