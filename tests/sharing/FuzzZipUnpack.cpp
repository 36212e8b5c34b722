// Feeds arbitrary bytes as an uploaded zip archive to the file server, which unpacks it into
// a home folder of its own.
#include "UploadTestBytes.h"
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir home;
    // The static initializer makes the folders once, at the first input. Later inputs share the
    // same home and meet whatever earlier archives left there.
    static const bool made = QDir(home.path()).mkpath("Documents/Ostrella")
        && QDir(home.path()).mkpath("Library/Application Support/Ostrella/Images")
        && QDir(home.path()).mkpath("Library/Application Support/Ostrella/Fixtures");
    Q_UNUSED(made);
    const QByteArray zip(reinterpret_cast<const char*>(data), qsizetype(size));
    FileServerHTTPConnection connection({home.path(), [] { return std::optional<QString>("x"); }, "Fuzz", "127.0.0.1"});
    // The input is wrapped in a well-formed form body, so the fuzzer's changes reach the zip
    // handling instead of breaking the form around it.
    const QByteArray body = formBody("fuzz.zip", zip);
    connection.prepareForBodyWithSize(quint64(body.size()), "/");
    connection.processBodyData(body);
    connection.httpResponse("POST", "/", true);
    QCoreApplication::processEvents();
    return 0;
}
