// Feeds arbitrary request targets and bodies to the file server's connection, and arbitrary
// bytes to the zip reader, in a home folder of its own.
#include "sharing/FileServerHTTPConnection.h"
#include "sharing/ZipArchiveReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
struct Home {
    Home()
    {
        for (const char* folder : {"Documents/Ostrella", "Library/Application Support/Ostrella/Images",
                 "Library/Application Support/Ostrella/Fixtures", "Library/Application Support/Ostrella/WYSIWYG/Gig"})
            QDir(dir.path()).mkpath(folder);
    }
    QTemporaryDir dir;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static Home home;
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const char mode = input.at(0);
    const QByteArray rest = input.mid(1);
    if (mode % 2 == 0) {
        QByteArray zip = rest;
        QBuffer buffer(&zip);
        buffer.open(QIODevice::ReadOnly);
        ZipArchiveReader::readEntries(buffer, [](const ZipArchiveReader::Entry&) { return true; });
        return 0;
    }
    // A target line, then a body that is posted to it.
    const qsizetype lineEnd = rest.indexOf('\n');
    const QByteArray uri = lineEnd < 0 ? rest : rest.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : rest.mid(lineEnd + 1);
    FileServerHTTPConnection connection(
        {home.dir.path(), [] { return std::optional<QString>("x"); }, "Fuzz", "127.0.0.1"});
    if (!body.isEmpty()) {
        connection.prepareForBodyWithSize(quint64(body.size()), uri);
        connection.processBodyData(body);
    }
    connection.httpResponse(mode % 4 == 1 ? "GET" : "POST", uri, !body.isEmpty());
    QCoreApplication::processEvents();
    return 0;
}
