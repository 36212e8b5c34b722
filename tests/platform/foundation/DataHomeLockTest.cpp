/*
 * Checks that a data home has one holder at a time, that the lock file carries the holder's
 * process id, and that a refusal gives its reason through the string passed in. The lock lives as
 * long as the value acquire returns, while the file stays behind afterwards; the stale-file and
 * read-only tests rest on that difference.
 */
#include "platform/foundation/DataHomeLock.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QString lockFileText(const QString& home)
{
    // Gives an empty string when the file cannot be opened, so a missing lock file fails the
    // comparison with a pid.
    QFile file(QDir(home).filePath(DataHomeLock::kLockFileName));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}
} // namespace

TEST(DataHomeLockTest, OneHolderAtATimeNamedByItsPid)
{
    const QString home = TestHome::path() + "/locked";
    QString refusal;
    auto first = DataHomeLock::acquire(home, &refusal);
    ASSERT_TRUE(first) << refusal.toStdString();
    EXPECT_EQ(lockFileText(home), QString::number(::getpid()));

    // The second attempt comes from the same process, so the lock must also hold between two
    // callers that share a pid.
    EXPECT_FALSE(DataHomeLock::acquire(home, &refusal));
    EXPECT_TRUE(refusal.contains(QStringLiteral("process %1").arg(::getpid()))) << refusal.toStdString();

    // Released when the holder goes, however it goes.
    first.reset();
    EXPECT_TRUE(DataHomeLock::acquire(home, &refusal));
}

TEST(DataHomeLockTest, ALockFileLeftByAnEndedConsoleIsTakenOver)
{
    const QString home = TestHome::path() + "/stale";
    QDir().mkpath(home);
    QFile stale(QDir(home).filePath(DataHomeLock::kLockFileName));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Linux gives out no pid this high (its limit is 4194304), so the file names a process that
    // cannot be running.
    stale.write("999999999\n");
    stale.close();

    QString refusal;
    EXPECT_TRUE(DataHomeLock::acquire(home, &refusal)) << refusal.toStdString();
    EXPECT_EQ(lockFileText(home), QString::number(::getpid()));
}

TEST(DataHomeLockTest, AHomeThatCannotHoldTheLockFileIsRefusedWithTheReason)
{
    QString refusal;
    EXPECT_FALSE(DataHomeLock::acquire(QStringLiteral("/proc/ostrella-no-such-home"), &refusal));
    EXPECT_TRUE(refusal.contains(QStringLiteral("cannot be opened"))) << refusal.toStdString();
}

// A file system remounted read-only under the home: the lock file an earlier run left there
// still locks it, one console at a time, where the console refused to start at all. The
// read-only mount is made in a child with a mount namespace of its own, which takes root.
TEST(DataHomeLockTest, AReadOnlyHomeIsLockedThroughTheLockFileItHolds)
{
    constexpr int kLockedOnce = 0;
    constexpr int kNotLocked = 1;
    constexpr int kCannotMount = 2;
    const QString home = TestHome::path() + "/read-only";
    QString refusal;
    // The returned lock is a temporary that ends with this check: the file stays, but nobody holds
    // it when the child starts.
    ASSERT_TRUE(DataHomeLock::acquire(home, &refusal)) << "an earlier run leaves the lock file";
    const QByteArray folder = QFile::encodeName(home);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Private propagation comes first, so the mounts below stay out of the parent's namespace.
        // The folder is bound onto itself to become a mount of its own, which the last call can
        // then turn read-only without touching the rest of the file system.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(kCannotMount);
        QString reason;
        const auto first = DataHomeLock::acquire(home, &reason);
        // Asked for while first is still alive; the child then leaves through _exit, so it runs
        // none of the test program's exit handlers.
        const bool second = DataHomeLock::acquire(home, &reason).has_value();
        ::_exit(first && !second ? kLockedOnce : kNotLocked);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount)
        GTEST_SKIP() << "no right to make a read-only mount";
    EXPECT_EQ(WEXITSTATUS(status), kLockedOnce) << "locked by the first console, refused to the second";
}
