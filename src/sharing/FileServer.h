#pragma once

#include "platform/http/ListenFailure.h"

#include <QString>

#include <memory>
#include <netinet/in.h>

class HTTPServer;
class MainThreadChanges;
class ServiceAdvertiser;

// The running file server: the HTTP server on the console's network interface, serving the
// home folder with the file-sharing connection, its password from the password store, and
// advertised over mDNS where a daemon answers.
class FileServer {
public:
    static constexpr quint16 kPort = 8080;
    static constexpr char kServiceType[] = "_qtxhttp._tcp";
    static constexpr char kPadServiceType[] = "_qtxostrellaipadhttp._tcp";
    // The password store item the server's password lives in.
    static constexpr char kPasswordService[] = "Ostrella";
    static constexpr char kPasswordAccount[] = "Ostrella";
    // The setting that keeps the addresses that logged in (no secret), so that they stay known
    // to the login throttle after a restart.
    static constexpr char kLoggedInSetting[] = "FileServerLoggedInAddresses";

    explicit FileServer(QString home);
    ~FileServer();

    // Listens on the console's interface ("en0") at `port`. False, with a reason, when there
    // is no such interface or the port cannot be had.
    bool start(quint16 port = kPort, ListenFailure* failure = nullptr);
    // Listens on exactly this address (tests use loopback and any free port).
    bool startOn(const sockaddr_in& address, ListenFailure* failure = nullptr);
    // Releases a request waiting for the main thread and ends an unpack at its next entry
    // before the server's threads are joined.
    void stop();
    bool isRunning() const;
    // The type the server is advertised under, which tells browsers a pad from a desktop.
    static QString serviceType(bool onAPad);
    quint16 port() const;

private:
    const QString home_;
    std::unique_ptr<HTTPServer> server_;
    std::unique_ptr<ServiceAdvertiser> advertiser_;
    std::shared_ptr<MainThreadChanges> changes_;
};
