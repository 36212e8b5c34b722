#pragma once

#include "platform/http/HTTPBodySource.h"
#include "sharing/ZipStreamWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

// The zip archive of some files, made while it is sent: each file is read and deflated a piece
// at a time, so memory stays small whatever the files' sizes and other requests are answered
// between the pieces. The same bytes go to a file that replaces `archivePath` once the archive
// is whole; an archive that is not sent to its end leaves the old file as it was.
class ArchiveStream : public HTTPBodySource {
public:
    ArchiveStream(QStringList paths, QDateTime localTime, const QString& archivePath);

    // False when the archive's file cannot be made; nothing is sent then.
    bool isOpen() const { return copy_.isOpen(); }
    qint64 read(char* buffer, qint64 max) override;

private:
    bool makeMore();
    bool openNextFile();
    void keep(const QByteArray& bytes);

    const QStringList paths_;
    const QDateTime localTime_;
    const QString archivePath_;
    qsizetype nextPath_ = 0;
    QFile current_;
    qint64 currentLeft_ = 0;
    ZipStreamWriter writer_;
    QByteArray pending_;
    qsizetype pendingSent_ = 0;
    QTemporaryFile copy_;
    bool copyFailed_ = false;
    bool finished_ = false;
};
