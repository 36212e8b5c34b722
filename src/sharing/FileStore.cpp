#include "sharing/FileStore.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {
constexpr QFileDevice::Permissions kStoredPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
} // namespace

bool FileStore::storeBytes(const QByteArray& bytes, const QString& destination)
{
    QTemporaryFile temporary(QFileInfo(destination).absolutePath() + "/.ostrella-store-XXXXXX");
    return temporary.open() && temporary.write(bytes) == bytes.size() && replaceWith(temporary, destination);
}

bool FileStore::replaceWith(QTemporaryFile& temporary, const QString& destination)
{
    if (!temporary.flush() || !temporary.setPermissions(kStoredPermissions))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(destination).constData())
        != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}
