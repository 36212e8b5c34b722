#include "core/ShowDataClasses.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <cstddef>
#include <cstdint>

// Any bytes handed to the unarchiver, with every show-data class allowed, give a value or
// nothing: never a crash, never a hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ArchiveClassRegistry classes = ShowDataClasses::all();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    KeyedUnarchiver::unarchiveValue(bytes, classes);
    return 0;
}
