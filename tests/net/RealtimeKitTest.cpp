#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <unistd.h>

// The sender threads of a console run by a normal user, beside a RealtimeKit of the test's own
// (a private system bus, polkit and rtkit-daemon in a mount namespace), and with none.
namespace {
const QString kRealtimeKit = QStringLiteral("/usr/libexec/rtkit-daemon");
constexpr int kPatienceMs = 60000;

struct ProbeRun {
    QString output;
    QString log;
};

ProbeRun runProbe(const QString& mode)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The probe's own leaks are not what this test looks at.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral("unshare"),
        {"--mount", "--", QStringLiteral(REALTIMEKIT_RUN), mode, QStringLiteral(REALTIME_SENDER_PROBE)});
    EXPECT_TRUE(probe.waitForFinished(kPatienceMs));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return {QString::fromUtf8(probe.readAllStandardOutput()), QString::fromUtf8(probe.readAllStandardError())};
}

class RealtimeKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(kRealtimeKit))
            GTEST_SKIP() << "rtkit-daemon is not installed (Debian package rtkit): " << kRealtimeKit.toStdString();
        if (getuid() != 0)
            GTEST_SKIP() << "starting a private system bus and dropping to a normal user needs root";
    }
};

TEST_F(RealtimeKitTest, ANormalUsersSenderAndPlaybackThreadsAreGrantedSCHED_FIFO)
{
    const ProbeRun run = runProbe(QStringLiteral("with"));
    EXPECT_TRUE(run.output.contains("WAY by-realtimekit")) << run.output.toStdString() << run.log.toStdString();
    EXPECT_TRUE(run.output.contains("REALTIME-THREADS 2")) << run.output.toStdString();
    EXPECT_EQ(run.log.count("granted by RealtimeKit"), 1) << run.log.toStdString();
}

TEST_F(RealtimeKitTest, WithoutRealtimeKitTheSenderRunsAtNormalPriorityAndSaysWhyOnce)
{
    const ProbeRun run = runProbe(QStringLiteral("without"));
    EXPECT_TRUE(run.output.contains("WAY without")) << run.output.toStdString() << run.log.toStdString();
    EXPECT_TRUE(run.output.contains("REALTIME-THREADS 0")) << run.output.toStdString();
    EXPECT_EQ(run.log.count("normal priority"), 1) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains("no system bus")) << run.log.toStdString();
}
} // namespace
