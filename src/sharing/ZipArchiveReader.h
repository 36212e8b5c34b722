#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Reads the files of a zip archive, one whole entry in memory at a time, trusting nothing in
// it: folder entries and names that are empty, "." or "..", or hold control characters are
// skipped; "\" counts as a folder separator and only the last component is given; entries
// larger than a cap and entries whose bytes do not match their recorded size and checksum are
// left out; an archive whose directory promises more entries or bytes than the caps (or the
// disk) allow, or that holds a file name the caller refuses, is refused whole before anything
// is read.
class ZipArchiveReader {
public:
    static constexpr int kMaxEntries = 4096;
    static constexpr qint64 kMaxEntryBytes = 256LL * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 512LL * 1024 * 1024;
    static constexpr int kMaxNameBytes = 1024;

    struct Entry {
        QString storedName;
        QString fileName; // the last path component
        QByteArray bytes;
    };

    enum class Outcome { Read, NotAnArchive, TooLarge, Refused, Stopped };

    // Calls `accept` for every sound entry, in the order of the archive's directory, until it
    // answers false or `stopped` answers true, which is asked as each entry is read so that a
    // stop never waits for a large entry (Stopped). `bytesAvailable` bounds the unpacked total
    // further; `refuses`, asked for every entry's file name first, refuses the whole archive
    // (Refused).
    static Outcome readEntries(QIODevice& device, const std::function<bool(const Entry&)>& accept,
        qint64 bytesAvailable = kMaxTotalBytes, const std::function<bool(const QString&)>& refuses = {},
        const std::function<bool()>& stopped = {});
    // The last component of a stored name, or nothing when the entry is a folder or the name
    // is not a plain file name.
    static QString plainFileName(const QString& storedName);
};
