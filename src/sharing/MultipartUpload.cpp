#include "sharing/MultipartUpload.h"

#include <QFileInfo>

#include <cerrno>

namespace {
constexpr char kFileNameMarker[] = "; filename=";
const QByteArray kLineEnd("\r\n");
const QByteArray kDispositionName("content-disposition:");
const QByteArray kClosingMark("--");
const QString kTemporaryPattern = QStringLiteral("/.ostrella-upload-XXXXXX");
const QString kNoFile = QStringLiteral("The form holds no file.");
const QString kUnreadable = QStringLiteral("The form's part header cannot be read.");
const QString kNotWritten = QStringLiteral("The file could not be written.");
const QString kDiskFull = QStringLiteral("The disk is full.");
const QString kCut = QStringLiteral("The upload ended before the form's closing delimiter; nothing was stored.");
// The file's bytes go to the disk in writes of this size rather than one a piece of the body (a
// few kilobytes each); larger writes copy from memory that has left the processor's cache.
constexpr qsizetype kFileWriteBytes = 64 * 1024;

// The disposition line among a part's header lines, whatever their order.
QByteArray dispositionOf(const QList<QByteArray>& lines)
{
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith(kDispositionName))
            return line;
    }
    for (const QByteArray& line : lines) {
        if (line.contains(kFileNameMarker))
            return line;
    }
    return QByteArray();
}
} // namespace

MultipartUpload::MultipartUpload(Destination destination)
    : destination_(std::move(destination))
{
}

void MultipartUpload::append(QByteArrayView piece)
{
    if (state_ == State::Done || state_ == State::Failed)
        return;
    if (state_ == State::Body && takeBodyInPlace(piece))
        return;
    buffer_ += piece;
    while (step()) {}
}

// One step of the parse; false when it needs more bytes (or has ended).
bool MultipartUpload::step()
{
    QByteArray line;
    switch (state_) {
    case State::Delimiter:
        if (!readLine(&line))
            return false;
        if (!line.isEmpty()) {
            boundary_ = kLineEnd + line;
            state_ = State::Headers;
        }
        return true;
    case State::Headers:
        if (!readLine(&line))
            return false;
        readHeaderLine(line);
        return true;
    case State::Body:
        return readBody();
    case State::AfterDelimiter:
        if (buffer_.size() < kClosingMark.size())
            return false;
        if (buffer_.startsWith(kClosingMark)) {
            state_ = State::Done;
            buffer_.clear();
            return false;
        }
        // Transport padding and the line end after a delimiter come before the next header.
        if (!readLine(&line))
            return false;
        partLines_.clear();
        state_ = State::Headers;
        return true;
    case State::Done:
    case State::Failed:
        return false;
    }
    return false;
}

bool MultipartUpload::readLine(QByteArray* line)
{
    const qsizetype end = buffer_.indexOf(kLineEnd);
    if (end < 0) {
        if (buffer_.size() > kMaxHeaderBytes)
            state_ = State::Failed;
        return false;
    }
    *line = buffer_.left(end);
    buffer_.remove(0, end + kLineEnd.size());
    return true;
}

void MultipartUpload::readHeaderLine(const QByteArray& line)
{
    if (line.isEmpty()) {
        beginPart();
        return;
    }
    partLines_ << line;
    hasPartHeader_ = true;
    if (partLines_.size() > kMaxHeaderLines)
        state_ = State::Failed;
}

void MultipartUpload::beginPart()
{
    state_ = State::Body;
    inFilePart_ = false;
    const QByteArray disposition = dispositionOf(partLines_);
    if (fileTaken_ || !disposition.contains(kFileNameMarker))
        return;
    fileTaken_ = true;
    inFilePart_ = true;
    fileName_ = fileNameFromDisposition(disposition);
    const std::optional<QString> destination = destination_(fileName_, &refusal_);
    if (!destination)
        return;
    fileDestination_ = *destination;
    file_ = std::make_unique<QTemporaryFile>(QFileInfo(*destination).absolutePath() + kTemporaryPattern);
    errno = 0;
    if (!file_->open())
        dropFile();
}

// Every byte that cannot be the start of the delimiter goes to the file at once; only a
// delimiter's length less one is held back for the next piece.
bool MultipartUpload::readBody()
{
    const qsizetype found = buffer_.indexOf(boundary_);
    if (found < 0) {
        const qsizetype safe = buffer_.size() - (boundary_.size() - 1);
        if (safe > 0) {
            write(QByteArrayView(buffer_).first(safe));
            buffer_.remove(0, safe);
        }
        return false;
    }
    write(QByteArrayView(buffer_).first(found));
    buffer_.remove(0, found + boundary_.size());
    partLines_.clear();
    state_ = State::AfterDelimiter;
    return true;
}

// A piece of a body in which no delimiter begins goes to the file from where it lies, after
// the bytes held back from the piece before: only its last bytes are copied, to be held back
// in turn. False, nothing taken, when a delimiter may begin there (the piece is then parsed
// from the buffer).
bool MultipartUpload::takeBodyInPlace(QByteArrayView piece)
{
    const qsizetype heldBack = boundary_.size() - 1;
    if (piece.size() <= heldBack || piece.indexOf(boundary_) >= 0)
        return false;
    // A delimiter that begins among the held bytes ends within the piece's first bytes.
    const qsizetype held = buffer_.size();
    buffer_ += piece.first(heldBack);
    const bool straddles = buffer_.indexOf(boundary_) >= 0;
    buffer_.truncate(held);
    if (straddles)
        return false;
    write(buffer_);
    write(piece.first(piece.size() - heldBack));
    buffer_.truncate(0);
    buffer_ += piece.last(heldBack);
    return true;
}

void MultipartUpload::write(QByteArrayView bytes)
{
    if (!inFilePart_ || !file_ || writeFailed_ || bytes.isEmpty())
        return;
    fileBytes_ += bytes;
    if (fileBytes_.size() >= kFileWriteBytes)
        writeHeldBytes();
}

void MultipartUpload::writeHeldBytes()
{
    if (!file_ || writeFailed_ || fileBytes_.isEmpty())
        return;
    errno = 0;
    if (file_->write(fileBytes_) != fileBytes_.size())
        dropFile();
    // Emptied, its memory kept for the next bytes.
    fileBytes_.truncate(0);
}

// The part written so far goes at once: a disk it filled would otherwise stay full, with the
// console's own saves failing, for as long as the rest of the body keeps coming.
void MultipartUpload::dropFile()
{
    writeFailed_ = true;
    diskFull_ = diskFull_ || errno == ENOSPC;
    file_.reset();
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

MultipartUpload::Result MultipartUpload::finish()
{
    buffer_.clear();
    writeHeldBytes();
    if (file_ && !file_->flush())
        dropFile();
    Result result;
    result.destination = fileDestination_;
    if (writeFailed_) {
        result.problem = diskFull_ ? Problem::DiskFull : Problem::WriteFailed;
        result.refusal = diskFull_ ? kDiskFull : kNotWritten;
    } else if (!fileTaken_ || !file_) {
        result.problem = Problem::Refused;
        result.refusal = !fileTaken_ ? (state_ == State::Failed ? kUnreadable : kNoFile) : refusal_;
    } else if (state_ != State::Done) {
        result.problem = Problem::Refused;
        result.refusal = kCut;
    } else {
        result.file = std::move(file_);
    }
    file_.reset();
    return result;
}
