#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// Which file lies at a path, and as it was written: a file replaced (a new file renamed into its
// place), rewritten or removed since the stamp was taken no longer matches it.
class FileStamp {
public:
    // Nothing when no file is there.
    static std::optional<FileStamp> of(const QString& path);
    // Whether the same, unchanged file still lies at the stamped path.
    bool stillMatches() const;

    bool operator==(const FileStamp&) const = default;

private:
    QString path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    off_t size_ = 0;
    long long modifiedSeconds_ = 0;
    long modifiedNanoseconds_ = 0;
};
