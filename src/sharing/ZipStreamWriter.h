#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// Writes a zip archive front to back without ever going back, so that it can be sent while it
// is made: each entry's checksum and sizes follow its data in a data descriptor. Entries are
// deflated (level 1), names stored as UTF-8; zip64 records are written where a size or an
// offset needs them. The caller passes the bytes on in the order they are given.
class ZipStreamWriter {
public:
    ZipStreamWriter();
    ~ZipStreamWriter();
    ZipStreamWriter(const ZipStreamWriter&) = delete;
    ZipStreamWriter& operator=(const ZipStreamWriter&) = delete;

    // The local header of the next entry. `sizeAtMost` bounds the bytes it will be given; an
    // entry that may not fit 32-bit sizes is written with zip64 sizes.
    QByteArray beginEntry(const QString& name, const QDateTime& localTime, qint64 sizeAtMost);
    // The deflated bytes ready after these of the entry's data (often none).
    QByteArray add(const char* bytes, qint64 size);
    // The rest of the entry's deflated data and its data descriptor.
    QByteArray endEntry();
    // The central directory and the end records.
    QByteArray finish();

private:
    struct Entry;
    struct Deflater;

    QByteArray deflate(const char* bytes, qint64 size, bool last);
    QByteArray centralRecord(const Entry& entry) const;
    QByteArray endRecords(qint64 directoryOffset, qint64 directorySize) const;

    std::unique_ptr<Deflater> deflater_;
    std::vector<Entry> entries_;
    qint64 written_ = 0;
};
