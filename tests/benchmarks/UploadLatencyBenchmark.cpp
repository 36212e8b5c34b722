// Prints how long a 1 kB download from the file server takes while another client uploads a
// zip archive of documents, beside the same downloads with no upload running: median and
// maximum, with the load average. Every request logs in with digest credentials as a browser
// does. The server's changes (each unpacked entry) are made on this program's main thread,
// which is kept as busy as a console window repainting.
#include "LoopbackConnection.h"
#include "UploadTestBytes.h"
#include "platform/http/HTTPServer.h"
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Used twice: the server's settings hand it out as the expected password, and Login hashes it into
// its credentials. Both must agree, or each download counts as failed.
constexpr char kPassword[] = "bench";
constexpr char kBoundary[] = "----OstrellaBenchmarkBoundary";
constexpr int kArchiveEntries = 100;
constexpr qsizetype kEntryBytes = 1024 * 1024;
constexpr auto kFramePeriod = std::chrono::milliseconds(33);
// The main thread is held for 12 of every 33 ms, about 36 % of the time, so work queued to it can
// wait up to 12 ms behind one frame.
constexpr auto kFrameWork = std::chrono::milliseconds(12);
constexpr qsizetype kSendPiece = 64 * 1024;
constexpr int kIdleDownloads = 200;
constexpr auto kDownloadGap = std::chrono::milliseconds(10);
const QByteArray kDownloadTarget = "/Documents/small.pdf";
const QByteArray kUploadTarget = "/Documents/";

// The hash as lower-case hex text, because digest authentication hashes the hex form of its inner
// hashes and not their raw bytes.
QByteArray md5(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

bool sendAll(int socket, const char* bytes, qsizetype size)
{
    while (size > 0) {
        // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a connection
        // closed by the server an error return; without it SIGPIPE would end the whole benchmark.
        const ssize_t sent = ::send(socket, bytes, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= sent;
    }
    return true;
}

// The whole answer: the server closes the connection after it (the request asks it to).
QByteArray readAll(int socket)
{
    QByteArray answer;
    char buffer[16384];
    ssize_t got = 0;
    // A closed connection (0) and an error (-1) both end the loop, so callers get whatever arrived
    // and judge it by its status line.
    while ((got = ::recv(socket, buffer, sizeof buffer, 0)) > 0)
        answer.append(buffer, got);
    return answer;
}

// Digest credentials for one method and target (the server's nonces are bound to them), each
// request with the next nonce count.
class Login {
public:
    // Draws the server's challenge with a request that carries no credentials, then keeps the
    // nonce, opaque and realm for the headers built later. Content-Length 0 lets the same request
    // serve for POST without a body.
    Login(quint16 port, const QByteArray& method, const QByteArray& uri)
        : method_(method)
        , uri_(uri)
    {
        const int socket = connectToLoopback(port);
        const QByteArray request
            = method + " " + uri + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        sendAll(socket, request.constData(), request.size());
        const QString answer = QString::fromLatin1(readAll(socket));
        ::close(socket);
        nonce_ = field(answer, "nonce");
        opaque_ = field(answer, "opaque");
        realm_ = field(answer, "realm");
    }

    // Call it once per request: each call raises the count and hashes a new response. The first
    // call gives nc 00000001 and cnonce 7919, the 17th nc 00000011 (hexadecimal) and cnonce
    // 134623.
    QByteArray header()
    {
        const QByteArray nc = QByteArray::number(++count_, 16).rightJustified(8, '0');
        const QByteArray cnonce = QByteArray::number(count_ * 7919);
        const QByteArray user = FileServerHTTPConnection::kUserName;
        const QByteArray ha1 = md5(user + ":" + realm_ + ":" + kPassword);
        const QByteArray ha2 = md5(method_ + ":" + uri_);
        // The nonce, nc, cnonce and "auth" hashed here must be the same text as in the header
        // below, since the server repeats this calculation from the header's fields.
        const QByteArray response = md5(ha1 + ":" + nonce_ + ":" + nc + ":" + cnonce + ":auth:" + ha2);
        return "Authorization: Digest username=\"" + user + "\", realm=\"" + realm_ + "\", nonce=\"" + nonce_
            + "\", uri=\"" + uri_ + "\", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce + "\", response=\"" + response
            + "\", opaque=\"" + opaque_ + "\", algorithm=MD5\r\n";
    }

private:
    static QByteArray field(const QString& answer, const char* name)
    {
        // Takes the first name="value" in the whole answer. A value without quotes doesn't match,
        // and a missing field gives an empty string.
        const QRegularExpression pattern(QString::fromLatin1(name) + "=\"([^\"]*)\"");
        return pattern.match(answer).captured(1).toLatin1();
    }

    QByteArray method_, uri_, nonce_, opaque_, realm_;
    std::atomic<int> count_ = 0;
};

// Milliseconds from connecting to the last byte of a 1 kB download; negative when it failed.
double download(quint16 port, Login& login)
{
    // Built before the clock starts, so hashing the credentials isn't part of the measured time.
    const QByteArray request
        = "GET " + kDownloadTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + login.header() + "\r\n";
    const Clock::time_point start = Clock::now();
    const int socket = connectToLoopback(port);
    if (socket < 0)
        return -1;
    sendAll(socket, request.constData(), request.size());
    const QByteArray answer = readAll(socket);
    ::close(socket);
    // A refusal can come back faster than the file, so any other status counts as a failure and
    // stays out of the median.
    if (!answer.startsWith("HTTP/1.1 200"))
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QByteArray documentsArchive()
{
    const QByteArray bytes(kEntryBytes, 'd');
    std::vector<std::pair<QString, QByteArray>> entries;
    // Entries doc0.pdf to doc99.pdf. QByteArray shares its data between copies, so the list holds
    // the 1 MiB of content once, not 100 times.
    for (int i = 0; i < kArchiveEntries; ++i)
        entries.emplace_back(QStringLiteral("doc%1.pdf").arg(i), bytes);
    return zipOf(entries);
}

bool upload(quint16 port, const QByteArray& archive)
{
    Login login(port, "POST", kUploadTarget);
    const QByteArray delimiter = QByteArray("--") + kBoundary;
    const QByteArray head = delimiter
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"docs.zip\"\r\n"
          "Content-Type: application/zip\r\n\r\n";
    // The closing delimiter: a line break, the delimiter and two more dashes. With the
    // 29-character boundary that is 2 + 31 + 4 = 37 bytes.
    const QByteArray tail = "\r\n" + delimiter + "--\r\n";
    // Content-Length covers the part's head, the archive and the tail, and must change with them.
    // The head is already body, so it follows the blank line and leaves with the first send.
    const QByteArray request = "POST " + kUploadTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        + "Content-Type: multipart/form-data; boundary=" + kBoundary + "\r\nContent-Length: "
        + QByteArray::number(head.size() + archive.size() + tail.size()) + "\r\n" + login.header() + "\r\n" + head;
    const int socket = connectToLoopback(port);
    if (socket < 0)
        return false;
    bool sent = sendAll(socket, request.constData(), request.size());
    // The last piece is cut to what remains: 150000 bytes would go as 65536, 65536 and 18928. A
    // failed send ends the loop.
    for (qsizetype at = 0; sent && at < archive.size(); at += kSendPiece)
        sent = sendAll(socket, archive.constData() + at, std::min(kSendPiece, archive.size() - at));
    sent = sent && sendAll(socket, tail.constData(), tail.size());
    const QByteArray answer = readAll(socket);
    ::close(socket);
    return sent && answer.startsWith("HTTP/1.1 200");
}

// Takes its own copy of the times because it filters and sorts them. Failures are counted before
// they are removed.
void printFigures(const char* label, std::vector<double> times)
{
    const auto failed = std::count_if(times.begin(), times.end(), [](double t) { return t < 0; });
    times.erase(std::remove_if(times.begin(), times.end(), [](double t) { return t < 0; }), times.end());
    std::sort(times.begin(), times.end());
    // For an even count this is the upper of the two middle values: with 200 times, index 100, the
    // 101st smallest.
    const double median = times.empty() ? 0 : times[times.size() / 2];
    const double most = times.empty() ? 0 : times.back();
    std::printf("%-16s %5zu downloads  median %7.2f ms  max %8.2f ms  failed %ld\n", label, times.size(), median, most,
        long(failed));
}

void measure(quint16 port)
{
    // Built before the first download, so making the archive weighs on neither set of figures.
    const QByteArray archive = documentsArchive();
    // One login serves both sets, so the challenge is fetched once and not within any timed
    // download.
    Login login(port, "GET", kDownloadTarget);
    std::vector<double> idle;
    for (int i = 0; i < kIdleDownloads; ++i) {
        idle.push_back(download(port, login));
        std::this_thread::sleep_for(kDownloadGap);
    }
    std::atomic<bool> uploading = true;
    bool stored = false;
    std::thread uploader([&] {
        // Written before the flag is cleared and read only after join(), so this plain bool needs
        // no lock.
        stored = upload(port, archive);
        uploading = false;
    });
    std::vector<double> during;
    // The flag is checked between downloads, so the last one may end after the upload has.
    while (uploading) {
        during.push_back(download(port, login));
        std::this_thread::sleep_for(kDownloadGap);
    }
    uploader.join();
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("1 kB downloads from the file server; upload of a zip of %d documents of %lld MiB%s\n", kArchiveEntries,
        qint64(kEntryBytes >> 20), stored ? "" : " (FAILED)");
    printFigures("without upload", idle);
    printFigures("during upload", during);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    QDir(home.path()).mkpath("Documents/Ostrella");
    QFile small(home.path() + "/Documents/small.pdf");
    small.open(QIODevice::WriteOnly);
    small.write(QByteArray(1024, 's'));
    // Closing writes out the buffered 1024 bytes before a download can ask for the file.
    small.close();

    FileServerHTTPConnection::Settings settings{
        home.path(), [] { return std::optional<QString>(kPassword); }, "Bench", "127.0.0.1"};
    HTTPServer server([settings] { return std::make_unique<FileServerHTTPConnection>(settings); });
    // The port stays 0, which lets the system pick a free one; the client therefore asks
    // server.port() once the server has started.
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!server.start(loopback)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, [] {
        const Clock::time_point until = Clock::now() + kFrameWork;
        // Spins instead of sleeping, so the frame both blocks the event loop and uses a processor,
        // as real painting does.
        while (Clock::now() < until) {}
    });
    frames.start(kFramePeriod);
    // The client blocks on its sockets, so it needs its own thread while the main thread runs the
    // event loop. The queued quit waits for that loop even if the client finishes first.
    std::thread client([&] {
        measure(server.port());
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    application.exec();
    // The client uses the server by reference, so it must have ended before the server is stopped.
    client.join();
    settings.changes->stop();
    server.stop();
    return 0;
}
