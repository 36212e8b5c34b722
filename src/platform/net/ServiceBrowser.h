#pragma once

#include "platform/net/ServiceBrowserBackend.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// Finds the services of one type on the local network and resolves each to its first IPv4
// address. Runs from search() until it is destroyed; reports on the main thread.
class ServiceBrowser {
public:
    struct Host {
        QString name;
        QString hostName;
        QString ip;
        int port = 0;
    };
    struct Delegate {
        // A service resolved to an IPv4 address; one that resolves twice is reported twice.
        std::function<void(const Host&)> didResolve;
        // `hostName` is the one the service resolved to, empty when it never did.
        std::function<void(const QString& name, const QString& hostName, bool moreComing)> didRemove;
        // Services were found and no more are coming for now.
        std::function<void()> didFindAll;
    };
    using BackendFactory = std::function<std::unique_ptr<ServiceBrowserBackend>()>;

    static constexpr std::chrono::milliseconds kResolveTimeout{5000};

    explicit ServiceBrowser(Delegate delegate);
    // Browsers made after this use `factory` (the mDNS daemon's client by default); answers
    // the factory it replaces.
    static BackendFactory setBackendFactory(BackendFactory factory);

    // False when no mDNS daemon answers: the browser stays off; logged once per run.
    bool search(const QString& type);

    // Dotted text of the first IPv4 address, with its port; nothing without one.
    static std::optional<Host> hostFromResolved(const ResolvedNetService& resolved);

private:
    void found(const FoundNetService& service, bool moreComing);
    void resolved(const ResolvedNetService& resolved);
    void removed(const FoundNetService& service, bool moreComing);

    const Delegate delegate_;
    std::unique_ptr<ServiceBrowserBackend> backend_;
    // Host names of the services resolved so far, by service name: a removal carries only the name.
    std::map<QString, QString> hostNames_;
};
