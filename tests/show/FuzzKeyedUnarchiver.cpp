#include "platform/foundation/KeyedUnarchiver.h"
#include "show/ShowDataClasses.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Decoding reads settings (the strings table name); they come from a folder of the fuzzer's
// own, never from the user's data.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/ostrella-fuzz-XXXXXX"));
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
    return 0;
}

// Any bytes handed to the unarchiver, with every show-data class allowed, give a value or
// nothing: never a crash, never a hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ArchiveClassRegistry classes = ShowDataClasses::all();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    KeyedUnarchiver::unarchiveValue(bytes, classes);
    return 0;
}
