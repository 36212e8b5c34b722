#include "sharing/FileStore.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>

namespace {
constexpr qint64 kCopyChunk = 64 * 1024;
constexpr QFileDevice::Permissions kStoredPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

bool store(const QString& destination, const std::function<bool(QFile&)>& write)
{
    QTemporaryFile temporary(QFileInfo(destination).absolutePath() + "/.ostrella-store-XXXXXX");
    if (!temporary.open() || !write(temporary) || !temporary.flush() || !temporary.setPermissions(kStoredPermissions))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(destination).constData())
        != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}
} // namespace

bool FileStore::storeFrom(QFile& source, const QString& destination)
{
    return store(destination, [&source](QFile& target) {
        if (!source.seek(0))
            return false;
        while (!source.atEnd()) {
            const QByteArray chunk = source.read(kCopyChunk);
            if (chunk.isEmpty() || target.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
}

bool FileStore::storeBytes(const QByteArray& bytes, const QString& destination)
{
    return store(destination, [&bytes](QFile& target) { return target.write(bytes) == bytes.size(); });
}
