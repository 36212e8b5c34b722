/*
 * Stores files by way of a temporary one, which storeBytes fills and replaceWith moves into place.
 */
#include "sharing/FileStore.h"

#include "sharing/ProtectedFileName.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {
// QTemporaryFile grants access to its owner alone, so the stored file needs these wider rights.
constexpr QFileDevice::Permissions kStoredPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

bool isProtected(const QString& destination)
{
    return ProtectedFileName::refusal(QFileInfo(destination).fileName()).has_value();
}
} // namespace

bool FileStore::storeBytes(const QByteArray& bytes, const QString& destination)
{
    if (isProtected(destination))
        return false;
    QTemporaryFile temporary(QFileInfo(destination).absolutePath() + "/.ostrella-store-XXXXXX");
    return temporary.open() && temporary.write(bytes) == bytes.size() && replaceWith(temporary, destination);
}

bool FileStore::replaceWith(QTemporaryFile& temporary, const QString& destination)
{
    // Flushing before the rename lets a failed write surface while the destination is untouched.
    if (isProtected(destination) || !temporary.flush() || !temporary.setPermissions(kStoredPermissions))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(destination).constData())
        != 0)
        return false;
    // Earlier returns leave auto-removal on, so a failure deletes the temporary file.
    temporary.setAutoRemove(false);
    return true;
}
