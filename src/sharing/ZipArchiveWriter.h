#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QIODevice;

// Writes a zip archive of plain entries (deflated, level 1, names stored as UTF-8).
class ZipArchiveWriter {
public:
    // `device` open for writing and seekable.
    explicit ZipArchiveWriter(QIODevice& device);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    bool addEntry(const QString& name, const QByteArray& bytes, const QDateTime& localTime);
    // Writes the directory; false when the archive is not whole.
    bool close();

private:
    void* archive_ = nullptr;
};
