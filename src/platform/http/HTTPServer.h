#pragma once

#include "platform/http/DigestNonces.h"
#include "platform/http/HTTPConnection.h"
#include "platform/http/HTTPConnectionTable.h"
#include "platform/http/HTTPRequestWorkers.h"
#include "platform/http/ListenFailure.h"
#include "platform/http/LoginThrottle.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>

struct DigestCredentials;
struct MHD_Connection;
struct MHD_Daemon;

// An HTTP/1.1 server (libmicrohttpd) bound to one address. Every accepted TCP connection gets a
// connection object from the factory, which answers the requests of that connection one at a
// time; the factory is called on any thread of the server. A few polling threads move the bytes
// of all connections and a few workers work out the answers, so outside clients cost no threads
// of their own. The server checks digest credentials (MD5, qop "auth", its own nonces) from the
// request headers before it accepts any body (a refused request's body, due by the head's
// deadline, is read and dropped, so that the client still sending it hears the refusal), turns
// away clients whose logins keep failing, refuses side effects from other sites, gives each
// request head a deadline, and serves files with byte ranges. The addresses that logged in can
// be kept in a setting, so that the devices of the house stay known across runs.
class HTTPServer {
public:
    using ConnectionFactory = std::function<std::unique_ptr<HTTPConnection>()>;
    // A connection idle this long is closed.
    static constexpr unsigned kConnectionTimeoutSeconds = 10;

    // `loggedInSetting`: the settings key the addresses that logged in are kept under; none,
    // they are kept for this server's life only.
    explicit HTTPServer(ConnectionFactory factory, QString loggedInSetting = {});
    ~HTTPServer();
    HTTPServer(const HTTPServer&) = delete;
    HTTPServer& operator=(const HTTPServer&) = delete;

    // Listens on `address` (port 0: any free port). False, with a reason, when it cannot.
    bool start(const sockaddr_in& address, ListenFailure* failure = nullptr);
    void stop();
    bool isRunning() const { return daemon_ != nullptr; }
    // The port listened on, 0 when stopped.
    quint16 port() const;

private:
    friend struct HTTPServerCallbacks;
    struct Request;
    enum class LoginOutcome { Missing, NotChecked, Accepted, Stale, Failed };
    // Queues the answer to a refused request.
    using Refusal = std::function<void(MHD_Connection*)>;

    // The first call for a request, with its headers only: the refusal, or nothing when the
    // request is accepted and its body (if any) may come.
    Refusal refusalBeforeBody(MHD_Connection* connection, HTTPConnection& handler, const QByteArray& method,
        const QByteArray& version, const QByteArray& uri);
    Refusal refusalUnauthenticated(
        MHD_Connection* connection, HTTPConnection& handler, const QByteArray& method, const QByteArray& uri);
    LoginOutcome checkLogin(const QString& client, const DigestCredentials& credentials, const QByteArray& method,
        const std::optional<QString>& password);
    // What is left of the client's own delay after failed logins, whole seconds rounded up.
    std::chrono::seconds loginDelayLeft(const QString& client);
    // Hands the answer to a worker; the connection waits, suspended, until it is worked out.
    void answerLater(MHD_Connection* connection, HTTPConnection& handler, Request& request, const char* method);
    void respond(MHD_Connection* connection, const HTTPResponse& response);
    void respondWithFile(MHD_Connection* connection, const QString& path);

    void keepLoggedIn(const QStringList& addresses) const;

    ConnectionFactory factory_;
    const QString loggedInSetting_;
    MHD_Daemon* daemon_ = nullptr;
    QByteArray opaque_;
    std::mutex loginMutex_; // the throttle and the nonces
    LoginThrottle throttle_;
    std::optional<DigestNonces> nonces_;
    HTTPConnectionTable connections_;
    HTTPRequestWorkers workers_;
};
