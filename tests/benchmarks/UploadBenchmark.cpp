// Prints the CPU time the file server spends on one large upload through its connection: the
// body handed over in the server's 32 KiB pieces, the file stored in its shared folder. The
// floor beside it is the CPU time of writing the same bytes to a file in the same pieces.
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {
constexpr qint64 kFileBytes = 200LL * 1024 * 1024;
constexpr qsizetype kPieceBytes = 32 * 1024;
constexpr char kBoundary[] = "----OstrellaBenchmarkBoundary";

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
    return stored ? 0 : 1;
}
