/*
 * Mounts a tiny tmpfs over a temporary folder, tells whether that worked, and detaches it again at
 * destruction.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A 1 MiB file system of this thread's own (a tmpfs in a mount namespace, so root only).
class SmallDisk {
public:
    SmallDisk()
    {
        // The chain stops at the first failure. Making the mounts private before adding the tmpfs
        // keeps it from spreading to the rest of the system.
        mounted_ = geteuid() == 0 && unshare(CLONE_NEWNS) == 0
            && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    bool isMounted() const { return mounted_; }
    QString path() const { return folder_.path(); }
    qint64 freeBytes() const
    {
        struct statvfs status {};
        statvfs(QFile::encodeName(folder_.path()).constData(), &status);
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

private:
    // Destroyed after the destructor body, so the folder is removed once the mount is detached.
    QTemporaryDir folder_;
    bool mounted_ = false;
};
