// Feeds arbitrary requests and uploads to the paired file server's protocol, paired with the
// sending address so that every request kind is reached, in a home folder of its own.
#include "platform/foundation/UserDefaults.h"
#include "sharing/PairedFileServerSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
constexpr char kPeer[] = "127.0.0.1";

struct Home {
    Home()
    {
        qputenv("OSTRELLA_HOME", dir.path().toUtf8());
        for (const char* folder : {"Documents/Ostrella", "Library/Application Support/Ostrella/Fixtures"})
            QDir(dir.path()).mkpath(folder);
    }
    QTemporaryDir dir;
};

QByteArray pairing(const QString& code)
{
    return PairedFileServerSession::encode({{"Message", ArchiveValue::fromString("RequestConnection")},
        {"ClientHostName", ArchiveValue::fromString("Fuzzer")}, {"Passcode", ArchiveValue::fromString(code)}});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static Home home;
    static PairedFileServerSession session(SharedFolders(home.dir.path()), {});
    if (!session.isPaired())
        session.answer(pairing(session.passcode()), kPeer);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    session.answer(input, kPeer);
    session.receiveUpload(input, kPeer);
    return 0;
}
