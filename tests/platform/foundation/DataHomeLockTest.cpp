#include "platform/foundation/DataHomeLock.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {
QString lockFileText(const QString& home)
{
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
