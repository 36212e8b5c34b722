#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>

#include <memory>

// The file part of a multipart form body, received piece by piece: the part-header lines are
// collected until the empty line, and every byte after it streams into a private temporary
// file (0600, a name of its own), which is removed when the upload is dropped.
class MultipartUpload {
public:
    // Bounds on the part header, so that a body without line ends cannot fill memory.
    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype kMaxHeaderLines = 32;

    void append(const QByteArray& piece);

    // The delimiter line and the disposition line have arrived.
    bool hasPartHeader() const { return headerLines_.size() >= 2; }
    const QList<QByteArray>& headerLines() const { return headerLines_; }
    // The uploaded file's name from the disposition line: after the last "; filename=", between
    // the first two double quotes, after the last backslash.
    QString fileName() const;
    static QString fileNameFromDisposition(const QByteArray& line);

    // Cuts the closing delimiter and the part that follows the file off the temporary file and
    // hands it over (still open); nothing when no file was received.
    std::unique_ptr<QTemporaryFile> takeFile();

    // The offset where the last `pattern` ends at or before `end` starts, or -1.
    static qint64 lastMatchBefore(QFile& file, const QByteArray& pattern, qint64 end);

private:
    void scanHeader(const QByteArray& piece);
    void startFile(const QByteArray& firstBytes);
    void cutTrailingDelimiters();

    QByteArray pendingLine_;
    QList<QByteArray> headerLines_;
    bool headerDone_ = false;
    bool failed_ = false;
    std::unique_ptr<QTemporaryFile> file_;
};
