// Prints the CPU time the file server spends on one large upload through its connection: the
// body handed over in the server's 32 KiB pieces, the file stored in its shared folder. The
// floor beside it is the CPU time of writing the same bytes to a file in the same pieces.
// Then the same file is uploaded by curl over loopback, with digest login, to the file server
// and to a small Python upload server: the CPU time and wall time of each server and their
// ratios, with the load average.
#include "platform/http/HTTPServer.h"
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace {
constexpr qint64 kFileBytes = 200LL * 1024 * 1024;
constexpr qsizetype kPieceBytes = 32 * 1024;
constexpr char kBoundary[] = "----OstrellaBenchmarkBoundary";
constexpr char kPassword[] = "bench";

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The body in pieces: the file part (a one-part form, as a client program sends it) whose
// bytes are `piece` over and over, then the closing delimiter.
QList<QByteArray> bodyPieces(const QByteArray& piece)
{
    const QByteArray delimiter = QByteArray("--") + kBoundary;
    QList<QByteArray> pieces{delimiter
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.pdf\"\r\n"
          "Content-Type: application/pdf\r\n\r\n"};
    for (qint64 sent = 0; sent < kFileBytes; sent += piece.size())
        pieces << piece;
    pieces << "\r\n" + delimiter + "--\r\n";
    return pieces;
}
// A process's CPU seconds from /proc (its user and system ticks).
double processSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis, from the third (state) on.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

struct Run {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    bool stored = false;
};

// Uploads the file as a browser's form, the way curl sends it; the answer's status and the
// wall time.
bool curlUpload(const QString& path, const QString& url, const QStringList& login, double* wallSeconds)
{
    QProcess curl;
    QElapsedTimer wall;
    wall.start();
    curl.start(QStringLiteral("curl"),
        login
            + QStringList{"-s", "-o", "/dev/null", "-w", "%{http_code}", "-H", "Expect:", "-F",
                "file=@" + path + ";type=application/pdf", url});
    curl.waitForFinished(-1);
    *wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    return curl.readAllStandardOutput() == "200";
}

// The file server in this process: its CPU time is this process's, the client being curl.
Run uploadToFileServer(const QString& home, const QString& path)
{
    FileServerHTTPConnection::Settings settings{
        home, [] { return std::optional<QString>(kPassword); }, "Bench", "127.0.0.1"};
    HTTPServer server([settings] { return std::make_unique<FileServerHTTPConnection>(settings); });
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Run run;
    if (!server.start(loopback))
        return run;
    const double start = processSeconds();
    // The stored file is renamed into place on the main thread, which runs its loop meanwhile.
    std::thread client([&] {
        run.stored = curlUpload(path, QStringLiteral("http://127.0.0.1:%1/Documents/").arg(server.port()),
            {"--digest", "-u", QString::fromLatin1(FileServerHTTPConnection::kUserName) + ":" + kPassword},
            &run.wallSeconds);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    client.join();
    run.cpuSeconds = processSeconds() - start;
    settings.changes->stop();
    server.stop();
    run.stored = run.stored && QFileInfo(home + "/Documents/" + QFileInfo(path).fileName()).size() == kFileBytes;
    return run;
}

Run uploadToPythonServer(const QString& folder, const QString& path)
{
    QProcess python;
    python.start(
        QStringLiteral("python3"), {QStringLiteral(OSTRELLA_BENCHMARK_SOURCE_DIR "/python_upload_server.py"), folder});
    Run run;
    if (!python.waitForReadyRead(10000))
        return run;
    const QByteArray port = python.readLine().trimmed();
    const double start = processSeconds(python.processId());
    run.stored = curlUpload(path, "http://127.0.0.1:" + port + "/", {}, &run.wallSeconds);
    run.cpuSeconds = processSeconds(python.processId()) - start;
    python.kill();
    python.waitForFinished();
    run.stored = run.stored && QFileInfo(folder + "/upload.bin").size() == kFileBytes;
    return run;
}

void compareWithPython(const QString& home, const QByteArray& piece)
{
    const QString path = home + "/source/big.pdf";
    QDir(home).mkpath("source");
    QFile source(path);
    source.open(QIODevice::WriteOnly);
    for (qint64 written = 0; written < kFileBytes; written += piece.size())
        source.write(piece);
    source.close();
    QFile::remove(home + "/Documents/big.pdf");
    QDir(home).mkpath("python");

    const Run ours = uploadToFileServer(home, path);
    const Run python = uploadToPythonServer(home + "/python", path);
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("upload of %lld MiB by curl over loopback:\n", kFileBytes >> 20);
    std::printf("  file server:          %.3f s CPU, %.3f s wall (%s)\n", ours.cpuSeconds, ours.wallSeconds,
        ours.stored ? "stored whole" : "NOT STORED WHOLE");
    std::printf("  Python upload server: %.3f s CPU, %.3f s wall (%s)\n", python.cpuSeconds, python.wallSeconds,
        python.stored ? "stored whole" : "NOT STORED WHOLE");
    std::printf("  file server over Python: %.2f x the CPU, %.2f x the wall time\n",
        ours.cpuSeconds / std::max(python.cpuSeconds, 1e-9), ours.wallSeconds / std::max(python.wallSeconds, 1e-9));
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    QDir(home.path()).mkpath("Documents/Ostrella");
    const QByteArray piece(kPieceBytes, 'p');
    const QList<QByteArray> pieces = bodyPieces(piece);

    double start = processSeconds();
    {
        QFile plain(home.path() + "/plain");
        plain.open(QIODevice::WriteOnly);
        for (qint64 written = 0; written < kFileBytes; written += piece.size())
            plain.write(piece);
    }
    const double floorSeconds = processSeconds() - start;
    QFile::remove(home.path() + "/plain");

    FileServerHTTPConnection connection(
        {home.path(), [] { return std::optional<QString>("x"); }, "Bench", "127.0.0.1"});
    start = processSeconds();
    connection.prepareForBodyWithSize(quint64(kFileBytes), "/");
    for (const QByteArray& bodyPiece : pieces)
        connection.processBodyData(bodyPiece);
    connection.httpResponse("POST", "/", true);
    const double uploadSeconds = processSeconds() - start;

    const bool stored = QFileInfo(home.path() + "/Documents/big.pdf").size() == kFileBytes;
    std::printf("upload of %lld MiB in %lld KiB pieces: %.3f s CPU (%s)\n", kFileBytes >> 20, qint64(kPieceBytes) >> 10,
        uploadSeconds, stored ? "stored whole" : "NOT STORED WHOLE");
    std::printf("writing the same bytes to a file:   %.3f s CPU (%.1f x)\n", floorSeconds,
        uploadSeconds / std::max(floorSeconds, 1e-9));
    compareWithPython(home.path(), piece);
    return stored ? 0 : 1;
}
