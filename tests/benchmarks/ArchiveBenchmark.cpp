// Prints the file server's resident memory while it sends the archive of two 250 MiB documents
// over loopback, against its idle figure, and how long requests made meanwhile on other
// connections wait. The archive kept in Documents is checked whole with Python's zipfile.
// With the argument "zip64" a sparse document of 4.5 GiB joins them, so that the archive
// needs zip64 sizes and offsets.
#include "LoopbackConnection.h"
#include "platform/http/HTTPServer.h"
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// A whole number of blocks, as writeDocument writes only full ones: 250 blocks of 1 MiB.
constexpr qint64 kDocumentBytes = 250LL * 1024 * 1024;
constexpr qsizetype kBlockBytes = 1024 * 1024;
constexpr char kPassword[] = "benchmark";
// These run one after another, each alongside the download.
constexpr int kParallelRequests = 5;
// 4,831,838,208 bytes, above the 4,294,967,295 that a 32-bit size field can hold.
constexpr qint64 kZip64DocumentBytes = 4608LL * 1024 * 1024;

// Server and client share this process, so the figure includes the client's buffers as well.
// Answers 0 when the line is not found.
qint64 residentKiB()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    const QRegularExpressionMatch match
        = QRegularExpression(R"(VmRSS:\s+(\d+) kB)").match(QString::fromLatin1(status.readAll()));
    return match.captured(1).toLongLong();
}

// Random bytes, so that deflate finds nothing to shrink (as in most PDFs' streams).
void writeDocument(const QString& path)
{
    // One random block is repeated through the file. The copies lie 1 MiB apart, far outside
    // deflate's 32 KiB window, so the repetition does not make the file shrink. The block size
    // must be a multiple of 4, as it is filled in 32-bit words.
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (qint64 written = 0; written < kDocumentBytes; written += block.size())
        file.write(block);
}

QByteArray md5(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// One request with a digest login on a connection of its own: the 401's challenge first, then
// the request closing the connection. Answers the bytes received (chunk framing included);
// `sent` is set once the request is out.
qint64 request(quint16 port, const QByteArray& target, std::atomic<bool>* sent = nullptr)
{
    // Left without the closing blank line, so that the second request can add its Authorization
    // header.
    const QByteArray head = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    int socket = connectToLoopback(port);
    const QByteArray bare = head + "\r\n";
    ::send(socket, bare.constData(), size_t(bare.size()), MSG_NOSIGNAL);
    // The challenge is taken from this one read of at most 4096 bytes.
    QByteArray challenge(4096, '\0');
    challenge.resize(qsizetype(::recv(socket, challenge.data(), size_t(challenge.size()), 0)));
    ::close(socket);
    // Gives the quoted value of a challenge field, or an empty text when the field is absent.
    const auto field = [&challenge](const char* name) {
        return QRegularExpression(QString::fromLatin1(name) + QStringLiteral("=\"([^\"]*)\""))
            .match(QString::fromLatin1(challenge))
            .captured(1)
            .toLatin1();
    };
    const QByteArray ha1 = md5(QByteArray("Ostrella:") + field("realm") + ":" + kPassword);
    const QByteArray cnonce = "0a4f113b";
    // The count, cnonce, qop and target hashed here must match those in the header below, or the
    // server works out another hash. The count stays 1, as each challenge is answered with a
    // single request.
    const QByteArray response
        = md5(ha1 + ":" + field("nonce") + ":00000001:" + cnonce + ":auth:" + md5("GET:" + target));
    const QByteArray authorized = head + "Authorization: Digest username=\"Ostrella\", realm=\"" + field("realm")
        + "\", nonce=\"" + field("nonce") + "\", uri=\"" + target + "\", qop=auth, nc=00000001, cnonce=\"" + cnonce
        + "\", response=\"" + response + "\", opaque=\"" + field("opaque") + "\", algorithm=MD5\r\n\r\n";
    socket = connectToLoopback(port);
    ::send(socket, authorized.constData(), size_t(authorized.size()), MSG_NOSIGNAL);
    if (sent)
        *sent = true;
    // The bytes are only counted and the buffer is reused, so the client adds little to the memory
    // being measured.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    // Ends when the server closes the connection, which "Connection: close" asks for, or on an
    // error; the total then holds what had arrived.
    for (ssize_t got = ::recv(socket, buffer.data(), size_t(buffer.size()), 0); got > 0;
         got = ::recv(socket, buffer.data(), size_t(buffer.size()), 0)) {
        total += got;
    }
    ::close(socket);
    return total;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Lies under the current directory, which needs room for the documents and for an archive
    // about as large. It is deleted at the end of main, after the archive has been checked.
    QTemporaryDir home(QDir::currentPath() + "/archive-benchmark-XXXXXX");
    QDir(home.path()).mkpath("Documents/Ostrella");
    writeDocument(home.path() + "/Documents/first.pdf");
    writeDocument(home.path() + "/Documents/second.pdf");
    if (argc > 1 && QByteArray(argv[1]) == "zip64") {
        QFile sparse(home.path() + "/Documents/large.pdf");
        sparse.open(QIODevice::WriteOnly);
        // Extends the file without writing data, so it reads as zeros and takes hardly any disk
        // space where sparse files are supported.
        sparse.resize(kZip64DocumentBytes);
    }

    const FileServerHTTPConnection::Settings settings{
        home.path(), [] { return std::optional<QString>(kPassword); }, "Bench", "127.0.0.1"};
    HTTPServer server([settings] { return std::make_unique<FileServerHTTPConnection>(settings); });
    // The port stays 0, so the system picks a free one and server.port() tells which.
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!server.start(loopback))
        return 1;
    // One login and listing first, so that what they allocate counts as idle memory and not as the
    // archive's.
    request(server.port(), "/list?type=docs");
    const qint64 idle = residentKiB();

    std::atomic<bool> started = false;
    std::atomic<bool> done = false;
    // Starts at the idle figure, so the growth printed is never negative.
    std::atomic<qint64> peak = idle;
    // Only this thread writes the peak, so loading and then storing it loses no update. Peaks
    // shorter than the 2 ms pause can go unseen.
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), residentKiB());
            usleep(2000);
        }
    });
    QElapsedTimer clock;
    clock.start();
    // Plain variables: the download thread writes them and main reads them only after join().
    qint64 received = 0;
    qint64 downloadMs = 0;
    std::thread download([&] {
        received = request(server.port(), "/getarchive", &started);
        downloadMs = clock.elapsed();
        // Set last, as it stops both the sampler and the loop of parallel requests.
        done = true;
    });
    while (!started && !done)
        usleep(1000);
    // Gives the transfer time to get going before the first parallel request.
    usleep(200000);
    qint64 slowestMs = 0;
    int answered = 0;
    // Stops early once the download is over, so fewer than five may be answered. Each wait covers
    // both connections of a login, and any received byte counts as an answer.
    for (int i = 0; i < kParallelRequests && !done; ++i) {
        QElapsedTimer waited;
        waited.start();
        answered += request(server.port(), "/list?type=docs") > 0 ? 1 : 0;
        slowestMs = std::max(slowestMs, waited.elapsed());
        usleep(100000);
    }
    // The download must be joined first: it sets the flag that lets the sampler end.
    download.join();
    sampler.join();
    server.stop();

    QProcess check;
    check.start("/usr/bin/python3",
        {"-c",
            "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
            "print(len(z.infolist()), z.testzip() is None)",
            home.path() + "/Documents/OstrellaArchive.zip"});
    // No time limit, as testzip reads every entry to check its CRC.
    check.waitForFinished(-1);
    // The format has no line end, because Python's output brings its own.
    std::printf("archive of 2 x %lld MiB%s: %lld MiB received in %.1f s; kept archive (entries, sound): %s",
        kDocumentBytes >> 20, argc > 1 ? " and a sparse 4.5 GiB" : "", received >> 20, double(downloadMs) / 1000,
        check.readAllStandardOutput().constData());
    // KiB to whole MiB, each rounded down on its own, so the growth can differ by one from the two
    // figures before it.
    std::printf("resident: idle %lld MiB, peak while sending %lld MiB (+%lld MiB)\n", idle >> 10, peak.load() >> 10,
        (peak.load() - idle) >> 10);
    std::printf("requests on other connections meanwhile: %d answered, slowest %lld ms\n", answered, slowestMs);
    return 0;
}
