#include "sharing/MultipartUpload.h"

#include <QDir>

namespace {
constexpr char kFileNameMarker[] = "; filename=";
constexpr qint64 kSearchChunk = 64 * 1024;
const QByteArray kLineEnd("\r\n");
} // namespace

void MultipartUpload::append(const QByteArray& piece)
{
    if (failed_)
        return;
    if (headerDone_) {
        if (file_->write(piece) != piece.size())
            failed_ = true;
        return;
    }
    scanHeader(piece);
}

void MultipartUpload::scanHeader(const QByteArray& piece)
{
    QByteArray bytes = pendingLine_ + piece;
    pendingLine_.clear();
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf(kLineEnd); end >= 0; end = bytes.indexOf(kLineEnd, start)) {
        const QByteArray line = bytes.mid(start, end - start);
        start = end + kLineEnd.size();
        if (line.isEmpty() && !headerLines_.isEmpty()) {
            startFile(bytes.mid(start));
            return;
        }
        if (!line.isEmpty())
            headerLines_ << line;
        if (headerLines_.size() > kMaxHeaderLines) {
            failed_ = true;
            return;
        }
    }
    pendingLine_ = bytes.mid(start);
    if (pendingLine_.size() > kMaxHeaderBytes)
        failed_ = true;
}

void MultipartUpload::startFile(const QByteArray& firstBytes)
{
    headerDone_ = true;
    file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/ostrella-upload-XXXXXX");
    if (!file_->open() || file_->write(firstBytes) != firstBytes.size())
        failed_ = true;
}

QString MultipartUpload::fileName() const
{
    return headerLines_.size() < 2 ? QString() : fileNameFromDisposition(headerLines_.at(1));
}

QString MultipartUpload::fileNameFromDisposition(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line);
    const qsizetype marker = text.lastIndexOf(QLatin1String(kFileNameMarker));
    if (marker < 0)
        return QString();
    const QString quoted = text.mid(marker + qsizetype(sizeof(kFileNameMarker)) - 1).section('"', 1, 1);
    return quoted.section('\\', -1);
}

std::unique_ptr<QTemporaryFile> MultipartUpload::takeFile()
{
    if (failed_ || !file_)
        return nullptr;
    cutTrailingDelimiters();
    return std::move(file_);
}

// The closing delimiter goes first, then the part after the file (the form's button).
void MultipartUpload::cutTrailingDelimiters()
{
    file_->flush();
    const QByteArray pattern = kLineEnd + headerLines_.first();
    qint64 end = file_->size();
    for (int cut = 0; cut < 2; ++cut) {
        const qint64 match = lastMatchBefore(*file_, pattern, end);
        if (match < 0)
            return;
        file_->resize(match);
        end = match;
    }
}

qint64 MultipartUpload::lastMatchBefore(QFile& file, const QByteArray& pattern, qint64 end)
{
    const qint64 length = pattern.size();
    qint64 chunkEnd = end;
    while (chunkEnd >= length) {
        const qint64 chunkStart = std::max<qint64>(0, chunkEnd - kSearchChunk);
        if (!file.seek(chunkStart))
            return -1;
        const QByteArray chunk = file.read(chunkEnd - chunkStart);
        const qsizetype found = chunk.lastIndexOf(pattern);
        if (found >= 0)
            return chunkStart + found;
        if (chunkStart == 0)
            return -1;
        chunkEnd = chunkStart + length - 1;
    }
    return -1;
}
