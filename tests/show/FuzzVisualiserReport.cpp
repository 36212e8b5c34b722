#include "show/VisualiserReport.h"

#include <cstddef>
#include <cstdint>

// Every report an upload can carry: parsing must never read outside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto records
        = VisualiserReport::arrayFromTSV(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const auto& record : records)
        (void)record.value(QStringLiteral("Image"));
    return 0;
}
