/*
 * Streams a file's contents into a QSaveFile and commits it only when the producer reports
 * success. Failures pass through fail(), which logs the reason, hands it to the caller and returns
 * false.
 */
#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/Log.h"

#include <QSaveFile>

namespace {
bool writeAll(QSaveFile& file, const char* data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const qint64 written = file.write(data + done, size - done);
        // A write may take only part of the data, so the loop goes on from where it stopped. Zero
        // counts as failure too, or the loop might never end.
        if (written <= 0)
            return false;
        done += qsizetype(written);
    }
    return true;
}

bool fail(const QString& path, const QString& reason, QString* error)
{
    Log::warning(QStringLiteral("Failed writing %1: %2").arg(path, reason));
    if (error)
        *error = reason;
    return false;
}
} // namespace

bool AtomicFile::writeAtomically(
    const QString& path, const QByteArray& data, QString* error, std::optional<QFileDevice::Permissions> permissions)
{
    // The whole array is passed as one piece; an empty one writes nothing and still leaves an
    // empty file after the commit.
    return writeAtomically(
        path, [&data](const Chunks& chunks, QString*) { return chunks(data.constData(), data.size()); }, error,
        permissions);
}

bool AtomicFile::writeAtomically(
    const QString& path, const Producer& produce, QString* error, std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can drop the rest of a short write (a full disk, a
    // size limit) and still commit, so every write is checked here instead.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(path, file.errorString(), error);
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return fail(path, file.errorString(), error);
    }
    // Once a piece fails, later calls write nothing and return false. The flag also tells a failed
    // write from a producer that stopped for its own reason.
    bool pieceFailed = false;
    const Chunks chunks = [&file, &pieceFailed](const char* data, qsizetype size) {
        pieceFailed = pieceFailed || !writeAll(file, data, size);
        return !pieceFailed;
    };
    QString reason;
    if (!produce(chunks, &reason)) {
        // When a piece failed the file knows why, so its error replaces whatever the producer left
        // in reason.
        if (pieceFailed)
            reason = file.errorString();
        file.cancelWriting();
        return fail(path, reason, error);
    }
    if (!file.commit())
        return fail(path, file.errorString(), error);
    return true;
}
