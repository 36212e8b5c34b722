#include "platform/http/HTTPServer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/ByteRange.h"
#include "platform/http/DigestCredentials.h"
#include "platform/http/HTTPBodySource.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <microhttpd.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr auto kNonceLifetime = std::chrono::seconds(300);
// No one address may hold more than a browser's handful of connections, while the server
// holds far more than many addresses' worth: with the idle timeout, slow clients cannot crowd
// everyone else out.
constexpr unsigned kMaxConnectionsPerAddress = 8;
constexpr unsigned kMaxConnections = 512;
// libmicrohttpd turns an address away at its own limit before the table sees the connection:
// up to this many more get to the table, which makes room for them among the address's idle
// connections, so that two browsers on one computer both get in.
constexpr unsigned kAddressMargin = kMaxConnectionsPerAddress;
// A browser sends a request head in one piece as soon as it has connected. A head still
// unfinished after as long as the idle timeout is treated as idle, however many bytes of it
// trickle in; and a full table makes the longest-waiting head give way to a new connection.
constexpr auto kRequestHeadDeadline = std::chrono::seconds(HTTPServer::kConnectionTimeoutSeconds);
// libmicrohttpd turns connections away at its own limit before the table sees them: this
// margin lets a new connection in while the heads it displaced are still closing.
constexpr unsigned kConnectionMargin = 64;
// The polling threads only move bytes, check logins and write upload pieces, which epoll lets
// one thread do for every connection; a second keeps accepting while one writes to a slow disk.
constexpr unsigned kPollingThreads = 2;
// The file page sends one upload at a time: four workers leave three for lists and downloads
// while an upload waits for the main thread or its archive is unpacked.
constexpr unsigned kRequestWorkers = 4;
// How late at most a head past its deadline is dropped when no new connection comes.
constexpr auto kHousekeepingTick = std::chrono::milliseconds(1000);
constexpr size_t kConnectionMemoryLimit = 64 * 1024;
constexpr qsizetype kSecretBytes = 32;
constexpr unsigned kStatusTooManyRequests = 429;
constexpr char kHttp11[] = "HTTP/1.1";
constexpr size_t kStreamBlockBytes = 64 * 1024;

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, '\0');
    qsizetype filled = 0;
    while (filled < count) {
        const ssize_t got = getrandom(bytes.data() + filled, size_t(count - filled), 0);
        if (got > 0)
            filled += got;
    }
    return bytes;
}

QByteArray header(MHD_Connection* connection, const char* name)
{
    return QByteArray(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name));
}

QString clientAddress(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr || info->client_addr->sa_family != AF_INET)
        return QString();
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(info->client_addr);
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

// The "host[:port]" a URL names, or nothing for a URL that names none ("null" origins).
QByteArray authorityOf(const QByteArray& url)
{
    const QUrl parsed(QString::fromUtf8(url));
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QByteArray();
    QByteArray authority = parsed.host(QUrl::FullyEncoded).toLatin1();
    if (parsed.port() >= 0)
        authority += ":" + QByteArray::number(parsed.port());
    return authority.toLower();
}

// A request that changes files must come from the server's own pages (or from a program,
// which sends neither header).
bool isCrossSite(MHD_Connection* connection)
{
    const QByteArray host = header(connection, MHD_HTTP_HEADER_HOST).toLower();
    const QByteArray origin = header(connection, "Origin");
    if (!origin.isEmpty())
        return authorityOf(origin) != host;
    const QByteArray referer = header(connection, MHD_HTTP_HEADER_REFERER);
    return !referer.isEmpty() && authorityOf(referer) != host;
}

// The file name of a download as a quoted header parameter: no control characters, quotes
// or backslashes can break out of it.
QByteArray attachmentHeader(const QString& path)
{
    QByteArray name = QFileInfo(path).fileName().toUtf8();
    for (char& c : name)
        if (uchar(c) < 0x20 || c == 0x7f || c == '"' || c == '\\')
            c = '_';
    return "attachment; filename=\"" + name + "\"";
}

// The server's listener shares its port with its own kind only; a plain socket finds the port
// taken by any other program.
bool isAddressInUse(const sockaddr_in& address)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool inUse
        = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(probe);
    return inUse;
}

void queueEmpty(MHD_Connection* connection, unsigned status)
{
    MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
}

std::function<void(MHD_Connection*)> emptyAnswer(unsigned status)
{
    return [status](MHD_Connection* connection) { queueEmpty(connection, status); };
}

// `wait`: what is left of the address's own delay, whole seconds rounded up; zero when the
// login waits for the shared budget only, which refills within a second or two.
void queueTooManyLogins(MHD_Connection* connection, std::chrono::seconds wait)
{
    const QByteArray when = wait.count() == 0
        ? QByteArray("in a few seconds")
        : "in " + QByteArray::number(qint64(wait.count())) + (wait.count() == 1 ? " second" : " seconds");
    const QByteArray page = "Too many failed logins: this one was not checked. Try again " + when + ".\n";
    MHD_Response* response = MHD_create_response_from_buffer(
        size_t(page.size()), const_cast<char*>(page.constData()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
    MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER,
        QByteArray::number(qint64(std::max<std::chrono::seconds::rep>(wait.count(), 1))).constData());
    MHD_queue_response(connection, kStatusTooManyRequests, response);
    MHD_destroy_response(response);
}

bool waitsForLeaveToSend(MHD_Connection* connection)
{
    return header(connection, MHD_HTTP_HEADER_EXPECT).toLower() == "100-continue";
}

// A quoted-string parameter of a header: quotes and backslashes escaped.
QByteArray quoted(const QByteArray& value)
{
    QByteArray escaped = value;
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

void queueChallenge(
    MHD_Connection* connection, const QByteArray& realm, const QByteArray& nonce, const QByteArray& opaque, bool stale)
{
    QByteArray challenge = "Digest realm=" + quoted(realm) + ", qop=\"auth\", nonce=" + quoted(nonce)
        + ", opaque=" + quoted(opaque) + ", algorithm=MD5";
    if (stale)
        challenge += ", stale=true";
    MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(response, MHD_HTTP_HEADER_WWW_AUTHENTICATE, challenge.constData());
    MHD_queue_response(connection, MHD_HTTP_UNAUTHORIZED, response);
    MHD_destroy_response(response);
}

QStringList storedLoggedIn(const QString& key)
{
    QStringList addresses;
    if (!key.isEmpty())
        for (const QVariant& address : UserDefaults::standard().arrayForKey(key).value_or(QVariantList()))
            if (address.typeId() == QMetaType::QString)
                addresses.append(address.toString());
    return addresses;
}

ssize_t readStream(void* cls, uint64_t, char* buffer, size_t max)
{
    HTTPBodySource& source = **static_cast<std::shared_ptr<HTTPBodySource>*>(cls);
    const qint64 got = source.read(buffer, qint64(max));
    if (got < 0)
        return MHD_CONTENT_READER_END_WITH_ERROR;
    return got == 0 ? MHD_CONTENT_READER_END_OF_STREAM : ssize_t(got);
}

void freeStream(void* cls)
{
    delete static_cast<std::shared_ptr<HTTPBodySource>*>(cls);
}

// Sent chunked as the source makes it; the source lives as long as the response.
void queueStream(MHD_Connection* connection, const HTTPResponse& answer)
{
    auto* source = new std::shared_ptr<HTTPBodySource>(answer.source);
    MHD_Response* response
        = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, kStreamBlockBytes, &readStream, source, &freeStream);
    MHD_add_response_header(
        response, MHD_HTTP_HEADER_CONTENT_DISPOSITION, attachmentHeader(answer.filePath).constData());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/octet-stream");
    MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
}
} // namespace

struct HTTPServer::Request {
    QByteArray uri;
    bool accepted = false;
    // Sent once the body is in: queued while the client still sends it, the answer would end
    // the reading, and the client, cut off mid-body, would see a broken connection instead.
    HTTPServer::Refusal refusal;
    bool hadBody = false;
    bool handedOver = false;
    std::mutex answerMutex; // hands the answer, and what working it out changed, back from a worker
    std::optional<HTTPResponse> answer;
};

struct HTTPServerCallbacks {
    static MHD_Result access(void* cls, MHD_Connection* connection, const char*, const char* method,
        const char* version, const char* uploadData, size_t* uploadDataSize, void** requestContext)
    {
        auto& server = *static_cast<HTTPServer*>(cls);
        auto* request = static_cast<HTTPServer::Request*>(*requestContext);
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* handler = info ? static_cast<HTTPConnection*>(info->socket_context) : nullptr;
        if (!request || !handler)
            return MHD_NO;
        if (!request->accepted) {
            request->refusal = server.refusalBeforeBody(connection, *handler, method, version, request->uri);
            request->accepted = true;
            // A refused request's body is part of its head, due by the head's deadline: clients
            // without the password cannot hold a connection by trickling a body.
            if (!request->refusal)
                server.connections_.headArrived(connection);
            // A client that waits for leave to send its body hears the refusal instead.
            else if (waitsForLeaveToSend(connection))
                request->refusal(connection);
            return MHD_YES;
        }
        if (request->refusal) {
            if (*uploadDataSize == 0)
                request->refusal(connection);
            *uploadDataSize = 0;
            return MHD_YES;
        }
        if (*uploadDataSize > 0) {
            // A chunked body announces no length; its first piece starts it all the same.
            if (!request->hadBody)
                handler->prepareForBodyWithSize(
                    header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH).toULongLong(), request->uri);
            request->hadBody = true;
            handler->processBodyData(QByteArrayView(uploadData, qsizetype(*uploadDataSize)));
            *uploadDataSize = 0;
            return MHD_YES;
        }
        std::optional<HTTPResponse> answer;
        {
            std::lock_guard lock(request->answerMutex);
            answer.swap(request->answer);
        }
        if (answer)
            server.respond(connection, *answer);
        else if (!request->handedOver)
            server.answerLater(connection, *handler, *request, method);
        return MHD_YES;
    }

    static void* uriLogged(void*, const char* uri, MHD_Connection*)
    {
        auto* request = new HTTPServer::Request;
        request->uri = QByteArray(uri);
        return request;
    }

    static void completed(void* cls, MHD_Connection* connection, void** requestContext, MHD_RequestTerminationCode)
    {
        static_cast<HTTPServer*>(cls)->connections_.requestEnded(connection, HTTPConnectionTable::Clock::now());
        delete static_cast<HTTPServer::Request*>(*requestContext);
        *requestContext = nullptr;
    }

    static void connectionChanged(
        void* cls, MHD_Connection* connection, void** socketContext, MHD_ConnectionNotificationCode change)
    {
        auto& server = *static_cast<HTTPServer*>(cls);
        if (change == MHD_CONNECTION_NOTIFY_STARTED) {
            *socketContext = server.factory_().release();
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            if (info)
                server.connections_.opened(
                    connection, info->connect_fd, clientAddress(connection), HTTPConnectionTable::Clock::now());
        } else {
            server.connections_.closed(connection);
            delete static_cast<HTTPConnection*>(*socketContext);
            *socketContext = nullptr;
        }
    }
};

HTTPServer::HTTPServer(ConnectionFactory factory, QString loggedInSetting)
    : factory_(std::move(factory))
    , loggedInSetting_(std::move(loggedInSetting))
    , throttle_(storedLoggedIn(loggedInSetting_))
    , connections_(kMaxConnections, kMaxConnectionsPerAddress, kRequestHeadDeadline,
          [](int socket) { ::shutdown(socket, SHUT_RDWR); })
    , workers_(kHousekeepingTick, [this] { connections_.dropOverdue(HTTPConnectionTable::Clock::now()); })
{
}

HTTPServer::~HTTPServer()
{
    stop();
}

bool HTTPServer::start(const sockaddr_in& address, ListenFailure* failure)
{
    stop();
    if (!workers_.start(kRequestWorkers)) {
        if (failure)
            failure->reason = QStringLiteral("cannot start its threads");
        return false;
    }
    nonces_.emplace(randomBytes(kSecretBytes), kNonceLifetime);
    opaque_ = randomBytes(kSecretBytes / 2).toHex();
    // A fixed few threads whatever the number of clients; an answer that may wait (an upload
    // waiting for the main thread) is worked out by a worker while its connection is suspended,
    // so it holds up no one else's.
    daemon_ = MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
        &HTTPServerCallbacks::access, this, MHD_OPTION_THREAD_POOL_SIZE, kPollingThreads, MHD_OPTION_SOCK_ADDR,
        &address, MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u, MHD_OPTION_URI_LOG_CALLBACK, &HTTPServerCallbacks::uriLogged,
        this, MHD_OPTION_NOTIFY_COMPLETED, &HTTPServerCallbacks::completed, this, MHD_OPTION_NOTIFY_CONNECTION,
        &HTTPServerCallbacks::connectionChanged, this, MHD_OPTION_CONNECTION_TIMEOUT, kConnectionTimeoutSeconds,
        MHD_OPTION_CONNECTION_LIMIT, kMaxConnections + kConnectionMargin, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        kMaxConnectionsPerAddress + kAddressMargin, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemoryLimit,
        MHD_OPTION_END);
    if (!daemon_)
        workers_.stop();
    if (!daemon_ && failure) {
        failure->portInUse = isAddressInUse(address);
        failure->reason = QStringLiteral("cannot listen on %1:%2%3")
                              .arg(QString::fromLatin1(inet_ntoa(address.sin_addr)))
                              .arg(ntohs(address.sin_port))
                              .arg(failure->portInUse ? QStringLiteral(", the port is in use") : QString());
    }
    return daemon_ != nullptr;
}

void HTTPServer::stop()
{
    // Every answer handed over is worked out first, each resuming its connection: the daemon
    // may not stop with a connection suspended.
    workers_.stop();
    if (daemon_)
        MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

quint16 HTTPServer::port() const
{
    if (!daemon_)
        return 0;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : 0;
}

HTTPServer::Refusal HTTPServer::refusalBeforeBody(MHD_Connection* connection, HTTPConnection& handler,
    const QByteArray& method, const QByteArray& version, const QByteArray& uri)
{
    if (version != kHttp11)
        return emptyAnswer(MHD_HTTP_HTTP_VERSION_NOT_SUPPORTED);
    if (!handler.supportsMethod(method, uri))
        return emptyAnswer(MHD_HTTP_METHOD_NOT_ALLOWED);
    if (handler.isPasswordProtected(uri))
        if (Refusal refusal = refusalUnauthenticated(connection, handler, method, uri))
            return refusal;
    if (method != MHD_HTTP_METHOD_GET && method != MHD_HTTP_METHOD_HEAD && isCrossSite(connection))
        return emptyAnswer(MHD_HTTP_FORBIDDEN);
    return nullptr;
}

HTTPServer::Refusal HTTPServer::refusalUnauthenticated(
    MHD_Connection* connection, HTTPConnection& handler, const QByteArray& method, const QByteArray& uri)
{
    const QByteArray realm = handler.realm().toUtf8();
    const std::optional<DigestCredentials> credentials
        = DigestCredentials::parse(header(connection, MHD_HTTP_HEADER_AUTHORIZATION));
    LoginOutcome outcome = LoginOutcome::Missing;
    if (credentials) {
        const bool forThisRequest = credentials->realm == realm && credentials->uri == uri;
        const std::optional<QString> password
            = forThisRequest ? handler.passwordForUser(QString::fromUtf8(credentials->userName)) : std::nullopt;
        outcome = checkLogin(clientAddress(connection), *credentials, method, password);
    }
    if (outcome == LoginOutcome::Accepted)
        return nullptr;
    if (outcome == LoginOutcome::NotChecked) {
        const std::chrono::seconds wait = loginDelayLeft(clientAddress(connection));
        return [wait](MHD_Connection* connection) { queueTooManyLogins(connection, wait); };
    }
    QByteArray nonce;
    {
        std::lock_guard lock(loginMutex_);
        nonce = nonces_->issue(DigestNonces::Clock::now());
    }
    return [realm, nonce, opaque = opaque_, stale = outcome == LoginOutcome::Stale](
               MHD_Connection* connection) { queueChallenge(connection, realm, nonce, opaque, stale); };
}

// Asking the throttle, checking and recording the outcome are one step, so that parallel tries
// cannot all pass on one answer. A right password under a nonce that is no longer live is not a
// failure: the client is asked to answer a fresh nonce, which browsers do without asking anyone.
HTTPServer::LoginOutcome HTTPServer::checkLogin(const QString& client, const DigestCredentials& credentials,
    const QByteArray& method, const std::optional<QString>& password)
{
    std::lock_guard lock(loginMutex_);
    const LoginThrottle::Clock::time_point now = LoginThrottle::Clock::now();
    if (!throttle_.mayCheck(client, now))
        return LoginOutcome::NotChecked;
    if (!password || !credentials.answer(method, *password)) {
        throttle_.recordFailure(client, now);
        return LoginOutcome::Failed;
    }
    if (!nonces_->use(credentials.nonce, credentials.count, now))
        return LoginOutcome::Stale;
    if (throttle_.recordSuccess(client))
        keepLoggedIn(throttle_.loggedIn());
    return LoginOutcome::Accepted;
}

std::chrono::seconds HTTPServer::loginDelayLeft(const QString& client)
{
    std::lock_guard lock(loginMutex_);
    return std::chrono::ceil<std::chrono::seconds>(throttle_.delayLeft(client, LoginThrottle::Clock::now()));
}

// Written on the main thread, where the settings' observers expect their changes.
void HTTPServer::keepLoggedIn(const QStringList& addresses) const
{
    if (!loggedInSetting_.isEmpty())
        MainThread::perform(
            [key = loggedInSetting_, addresses] { UserDefaults::standard().setObject(key, addresses); }, false);
}

void HTTPServer::answerLater(MHD_Connection* connection, HTTPConnection& handler, Request& request, const char* method)
{
    request.handedOver = true;
    MHD_suspend_connection(connection);
    const auto deliver = [connection, &request](HTTPResponse answer) {
        {
            std::lock_guard lock(request.answerMutex);
            request.answer = std::move(answer);
        }
        MHD_resume_connection(connection);
    };
    const bool handed = workers_.post([deliver, &handler, &request, method = QByteArray(method)] {
        deliver(handler.httpResponse(method, request.uri, request.hadBody));
    });
    if (!handed)
        deliver(HTTPResponse::fromStatus(503));
}

void HTTPServer::respond(MHD_Connection* connection, const HTTPResponse& answer)
{
    if (answer.kind == HTTPResponse::Kind::Status) {
        queueEmpty(connection, answer.status);
        return;
    }
    if (answer.isNotFound()) {
        queueEmpty(connection, MHD_HTTP_NOT_FOUND);
        return;
    }
    if (answer.kind == HTTPResponse::Kind::File) {
        respondWithFile(connection, answer.filePath);
        return;
    }
    if (answer.kind == HTTPResponse::Kind::Stream) {
        queueStream(connection, answer);
        return;
    }
    MHD_Response* response = MHD_create_response_from_buffer(
        size_t(answer.data.size()), const_cast<char*>(answer.data.constData()), MHD_RESPMEM_MUST_COPY);
    if (!answer.contentType.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.constData());
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    MHD_queue_response(connection, answer.status != 0 ? answer.status : MHD_HTTP_OK, response);
    MHD_destroy_response(response);
}

void HTTPServer::respondWithFile(MHD_Connection* connection, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        queueEmpty(connection, MHD_HTTP_NOT_FOUND);
        return;
    }
    ByteRange range;
    const ByteRange::Outcome outcome
        = ByteRange::parse(header(connection, MHD_HTTP_HEADER_RANGE), status.st_size, &range);
    if (outcome == ByteRange::Outcome::Unsatisfiable) {
        ::close(fd);
        MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_RANGE,
            QByteArray("bytes */" + QByteArray::number(qint64(status.st_size))).constData());
        MHD_queue_response(connection, MHD_HTTP_RANGE_NOT_SATISFIABLE, response);
        MHD_destroy_response(response);
        return;
    }
    if (outcome == ByteRange::Outcome::WholeFile)
        range = {0, status.st_size};
    MHD_Response* response
        = MHD_create_response_from_fd_at_offset64(uint64_t(range.length), fd, uint64_t(range.offset));
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_DISPOSITION, attachmentHeader(path).constData());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/octet-stream");
    MHD_add_response_header(response, MHD_HTTP_HEADER_ACCEPT_RANGES, "bytes");
    unsigned statusCode = MHD_HTTP_OK;
    if (outcome == ByteRange::Outcome::Partial) {
        statusCode = MHD_HTTP_PARTIAL_CONTENT;
        const QByteArray contentRange = "bytes " + QByteArray::number(range.offset) + "-"
            + QByteArray::number(range.offset + range.length - 1) + "/" + QByteArray::number(qint64(status.st_size));
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_RANGE, contentRange.constData());
    }
    MHD_queue_response(connection, statusCode, response);
    MHD_destroy_response(response);
}
