/*
 * Unpacks a zip archive from a Qt device through minizip in two passes over its directory. The
 * first pass adds up the recorded sizes and asks about names without unpacking anything; only when
 * it accepts the archive does the second read each entry and hand it to the caller. Recorded sizes
 * are claims, so the read holds every entry to its own, which keeps the total of the first pass
 * valid.
 */
#include "sharing/ZipArchiveReader.h"

#include "sharing/ZipDeviceFunctions.h"

#include <QIODevice>

#include <minizip/unzip.h>

namespace {
constexpr qint64 kReadChunk = 64 * 1024;

// The current entry's bytes, when they are exactly its recorded size, within `limit`, and
// pass the checksum. `stopped` is asked between pieces: a stop ends the read at once.
std::optional<QByteArray> readCurrentEntry(
    unzFile archive, ZPOS64_T recordedSize, qint64 limit, const std::function<bool()>& stopped)
{
    // The limit is tested first because the recorded size decides how much memory is reserved
    // below.
    if (recordedSize > ZPOS64_T(limit) || unzOpenCurrentFile(archive) != UNZ_OK)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(recordedSize));
    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    bool sound = true;
    for (;;) {
        if (stopped && stopped()) {
            sound = false;
            break;
        }
        const int got = unzReadCurrentFile(archive, chunk.data(), unsigned(chunk.size()));
        if (got < 0)
            sound = false;
        if (got <= 0)
            break;
        // Unpacking stops as soon as an entry yields more than it recorded, so a false small size
        // cannot fill the memory.
        if (bytes.size() + got > qint64(recordedSize)) {
            sound = false;
            break;
        }
        bytes.append(chunk.constData(), got);
    }
    // minizip compares the checksum on closing, and only for an entry read to its end; the size
    // test below catches the shorter ones.
    const bool checksumOk = unzCloseCurrentFile(archive) == UNZ_OK;
    if (!sound || !checksumOk || bytes.size() != qint64(recordedSize))
        return std::nullopt;
    return bytes;
}

// The current entry's directory record and stored name (empty when longer than the bound).
bool readCurrentInfo(unzFile archive, unz_file_info64* info, QString* storedName)
{
    // The extra zeroed byte ends a name of exactly kMaxNameBytes, for which minizip writes no
    // terminator of its own.
    char name[ZipArchiveReader::kMaxNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(archive, info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    *storedName = info->size_filename > ZipArchiveReader::kMaxNameBytes ? QString() : QString::fromUtf8(name);
    return true;
}

// The directory's entry count and recorded sizes within the caps, and no name refused; the
// entries' real sizes are checked against the recorded ones as they are read.
ZipArchiveReader::Outcome checkDirectory(
    unzFile archive, qint64 maxTotal, const std::function<bool(const QString&)>& refuses)
{
    qint64 total = 0;
    int count = 0;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        QString storedName;
        if (!readCurrentInfo(archive, &info, &storedName))
            continue;
        // Each size is cut to one byte above the cap: with a cap of 512 MiB, a recorded 2^63 bytes
        // counts as 512 MiB + 1. That still fails the test below, yet neither turns negative in
        // the cast nor overflows the sum.
        total += qint64(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(maxTotal) + 1));
        if (++count > ZipArchiveReader::kMaxEntries || total > maxTotal)
            return ZipArchiveReader::Outcome::TooLarge;
        const QString fileName = ZipArchiveReader::plainFileName(storedName);
        // The caller is asked about the last component only, so "a/b.txt" is judged as "b.txt".
        if (refuses && !fileName.isEmpty() && refuses(fileName))
            return ZipArchiveReader::Outcome::Refused;
    }
    return ZipArchiveReader::Outcome::Read;
}
} // namespace

ZipArchiveReader::Outcome ZipArchiveReader::readEntries(QIODevice& device,
    const std::function<bool(const Entry&)>& accept, qint64 bytesAvailable,
    const std::function<bool(const QString&)>& refuses, const std::function<bool()>& stopped)
{
    zlib_filefunc64_def functions{};
    ZipDeviceFunctions::fill(&functions, &device);
    unzFile archive = unzOpen2_64("", &functions);
    if (!archive)
        return Outcome::NotAnArchive;
    Outcome outcome = checkDirectory(archive, std::min(kMaxTotalBytes, bytesAvailable), refuses);
    // Starts again at the first entry, since the check has moved the archive's position. Any
    // outcome other than Read keeps the loop from running or ends it.
    for (int status = unzGoToFirstFile(archive); outcome == Outcome::Read && status == UNZ_OK;
         status = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        QString storedName;
        if (!readCurrentInfo(archive, &info, &storedName))
            continue;
        const QString fileName = plainFileName(storedName);
        if (fileName.isEmpty())
            continue;
        const std::optional<QByteArray> bytes
            = readCurrentEntry(archive, info.uncompressed_size, kMaxEntryBytes, stopped);
        // A damaged entry and a stopped read both come back without bytes, so `stopped` is asked
        // again to tell them apart: damage passes on to the next entry, a stop ends the walk.
        if ((bytes && !accept({storedName, fileName, *bytes})) || (stopped && stopped()))
            outcome = Outcome::Stopped;
    }
    unzClose(archive);
    return outcome;
}

QString ZipArchiveReader::plainFileName(const QString& storedName)
{
    QString normalized = storedName;
    normalized.replace('\\', '/');
    // "pics/" is a folder entry; "pics\a.png" has become "pics/a.png" and gives "a.png".
    if (normalized.endsWith('/'))
        return QString();
    const QString last = normalized.section('/', -1);
    const bool plain = !last.isEmpty() && last != "." && last != ".."
        && std::none_of(last.begin(), last.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return plain ? last : QString();
}
