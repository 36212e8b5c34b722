/*
 * Stamps a file with its identity, size and modification time from stat, and checks it by taking a
 * new stamp.
 */
#include "platform/foundation/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::of(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.path_ = path;
    stamp.device_ = status.st_dev;
    stamp.inode_ = status.st_ino;
    stamp.size_ = status.st_size;
    stamp.modifiedSeconds_ = status.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = status.st_mtim.tv_nsec;
    return stamp;
}

bool FileStamp::stillMatches() const
{
    // A removed file gives an empty optional, which never equals a stamp.
    return of(path_) == *this;
}
