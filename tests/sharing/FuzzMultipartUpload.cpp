// Feeds arbitrary bodies to the multipart upload parser, cut into pieces of a size the input
// chooses, with a destination folder of its own.
#include "sharing/MultipartUpload.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    if (size == 0)
        return 0;
    const qsizetype pieceSize = qsizetype(data[0]) + 1;
    const QByteArray body(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    MultipartUpload upload([](const QString& name, QString* refusal) -> std::optional<QString> {
        if (name.isEmpty() || name.contains('/') || name == "." || name == "..") {
            *refusal = QStringLiteral("refused");
            return std::nullopt;
        }
        return folder.path() + "/" + name;
    });
    for (qsizetype at = 0; at < body.size(); at += pieceSize)
        upload.append(body.mid(at, pieceSize));
    upload.finish();
    return 0;
}
