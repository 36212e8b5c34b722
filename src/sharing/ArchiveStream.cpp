#include "sharing/ArchiveStream.h"

#include "sharing/FileStore.h"

#include <QFileInfo>

#include <cstring>

namespace {
constexpr qint64 kReadChunk = 64 * 1024;
const QString kCopyPattern = QStringLiteral("/.ostrella-archive-XXXXXX");
} // namespace

ArchiveStream::ArchiveStream(QStringList paths, QDateTime localTime, const QString& archivePath)
    : paths_(std::move(paths))
    , localTime_(std::move(localTime))
    , archivePath_(archivePath)
    , copy_(QFileInfo(archivePath).absolutePath() + kCopyPattern)
{
    copy_.open();
}

qint64 ArchiveStream::read(char* buffer, qint64 max)
{
    while (pendingSent_ >= pending_.size()) {
        pending_.clear();
        pendingSent_ = 0;
        if (!makeMore())
            return 0;
    }
    const qint64 count = std::min(max, qint64(pending_.size() - pendingSent_));
    std::memcpy(buffer, pending_.constData() + pendingSent_, size_t(count));
    pendingSent_ += count;
    return count;
}

// The next piece of the archive into pending_ (possibly empty while deflate gathers input);
// false once the archive has ended.
bool ArchiveStream::makeMore()
{
    if (finished_)
        return false;
    if (current_.isOpen()) {
        const QByteArray chunk = current_.read(std::min(kReadChunk, currentLeft_));
        if (chunk.isEmpty()) {
            // Its end, or a file that shrank or cannot be read: the entry ends with what came.
            current_.close();
            keep(writer_.endEntry());
        } else {
            currentLeft_ -= chunk.size();
            keep(writer_.add(chunk.constData(), chunk.size()));
        }
        return true;
    }
    if (openNextFile()) {
        keep(writer_.beginEntry(QFileInfo(current_).fileName(), localTime_, currentLeft_));
        return true;
    }
    finished_ = true;
    keep(writer_.finish());
    if (!copyFailed_)
        FileStore::replaceWith(copy_, archivePath_);
    return true;
}

bool ArchiveStream::openNextFile()
{
    while (nextPath_ < paths_.size()) {
        current_.setFileName(paths_.at(nextPath_++));
        if (current_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            currentLeft_ = current_.size();
            return true;
        }
    }
    return false;
}

void ArchiveStream::keep(const QByteArray& bytes)
{
    pending_ = bytes;
    if (copyFailed_ || bytes.isEmpty())
        return;
    copyFailed_ = copy_.write(bytes) != bytes.size();
    // A copy the disk has no room for goes at once, not when the download ends: until then
    // the disk would stay full and the console's own saves fail.
    if (copyFailed_)
        copy_.remove();
}
