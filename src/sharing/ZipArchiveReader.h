#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Reads the files of a zip archive, one whole entry in memory at a time, trusting nothing in
// it: folder entries and names that are empty, "." or "..", or hold control characters are
// skipped; "\" counts as a folder separator and only the last component is given; entries
// larger than a cap, entries past a count or total-size cap, and entries whose bytes do not
// match their recorded size and checksum are left out.
class ZipArchiveReader {
public:
    static constexpr int kMaxEntries = 4096;
    static constexpr qint64 kMaxEntryBytes = 256LL * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 1024LL * 1024 * 1024;
    static constexpr int kMaxNameBytes = 1024;

    struct Entry {
        QString storedName;
        QString fileName; // the last path component
        QByteArray bytes;
    };

    // Calls `accept` for every sound entry, in the order of the archive's directory. False
    // when the device holds no readable archive.
    static bool readEntries(QIODevice& device, const std::function<void(const Entry&)>& accept);
    // The last component of a stored name, or nothing when the entry is a folder or the name
    // is not a plain file name.
    static QString plainFileName(const QString& storedName);
};
