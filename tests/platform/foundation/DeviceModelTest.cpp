#include "platform/foundation/DeviceModel.h"

#include <QProcess>

#include <gtest/gtest.h>

// A desktop has no pad idiom; its model is the machine the kernel reports.
TEST(DeviceModelTest, ADesktopIsNoPadAndNamesItsMachineAsUnameDoes)
{
    EXPECT_FALSE(DeviceModel::isiPad());

    QProcess uname;
    uname.start(QStringLiteral("uname"), {QStringLiteral("-m")});
    ASSERT_TRUE(uname.waitForFinished());
    const QString reported = QString::fromUtf8(uname.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(DeviceModel::machine(), reported);
}
