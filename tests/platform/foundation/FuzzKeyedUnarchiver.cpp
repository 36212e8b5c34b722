#include "TestNode.h"

#include <cstddef>
#include <cstdint>

// Any bytes handed to the unarchiver give a value or nothing: never a crash, never a hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ArchiveClassRegistry classes = TestNode::classes();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    KeyedUnarchiver::unarchiveValue(bytes, classes);
    return 0;
}
